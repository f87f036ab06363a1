#pragma once

#include "src/core/BaseState.h"
#include "src/core/StateFactory.h"
#include "src/core/TypeName.h"

#include <memory>
#include <string>

namespace BrivoExtension::Common {

/// A small state machine for a character of type T; starts in an idle base state.
/// Not copyable or movable: its states keep a pointer to it.
template <class T> class StateMachine {
public:
    explicit StateMachine(T* owner)
        : prevIdle_(std::make_unique<BaseState<T>>()), currentIdle_(std::make_unique<BaseState<T>>()),
          factory_(owner, this) {
        PrevState = prevIdle_.get();
        CurrentState = currentIdle_.get();
        CurrentState->Enter();
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    BaseState<T>* CurrentState = nullptr;
    BaseState<T>* PrevState = nullptr;
    /// Full type name of the state last entered through ChangeState (for inspection).
    std::string CurrentStateName;

    template <class TState> void ChangeState() {
        CurrentStateName = FullTypeName(typeid(TState));
        CurrentState->Exit();
        TState* next = factory_.template GetState<TState>();
        PrevState = CurrentState;
        CurrentState = next;
        CurrentState->Enter();
    }

    /// Exits the current state, enters the previous one, then makes it current.
    void BackToPrevState() {
        CurrentState->Exit();
        PrevState->Enter();
        CurrentState = PrevState;
    }

    StateFactory<T>& Factory() { return factory_; }

private:
    std::unique_ptr<BaseState<T>> prevIdle_;
    std::unique_ptr<BaseState<T>> currentIdle_;
    StateFactory<T> factory_;
};

} // namespace BrivoExtension::Common
