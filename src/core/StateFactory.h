/*
 * Builds states on first request and owns them from then on, keyed by full type name. A state
 * therefore keeps its member data between visits, and Enter has to reset whatever should start
 * afresh.
 */
#pragma once

#include "src/core/BaseState.h"
#include "src/core/TypeName.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace BrivoExtension::Common {

/// Makes each state class once per machine and hands out that instance on every later visit.
template <class T> class StateFactory {
public:
    StateFactory(T* owner, StateMachine<T>* machine) : owner_(owner), stateMachine_(machine) {}

    template <class TState> TState* GetState() {
        const std::string key = FullTypeName(typeid(TState));
        auto it = states_.find(key);
        if (it == states_.end()) {
            // TState needs a default constructor; owner and machine are set before anyone receives
            // the state.
            auto state = std::make_unique<TState>();
            state->SetOwner(owner_);
            state->SetStateMachine(stateMachine_);
            it = states_.emplace(key, std::move(state)).first;
        }
        // The key comes from TState itself, so the cast matches the stored type.
        return static_cast<TState*>(it->second.get());
    }

private:
    T* owner_;
    StateMachine<T>* stateMachine_;
    std::unordered_map<std::string, std::unique_ptr<BaseState<T>>> states_;
};

} // namespace BrivoExtension::Common
