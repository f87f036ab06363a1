#pragma once

namespace BrivoExtension::Common {

template <class T> class StateMachine;

/// A state of an owner of type T. One instance per state class per machine, kept between visits.
template <class T> class BaseState {
public:
    virtual ~BaseState() = default;
    virtual void SetOwner(T* target) { owner = target; }
    virtual void Enter() {}
    virtual void HandleLogic() {}
    virtual void FrameUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void Exit() {}
    void SetStateMachine(StateMachine<T>* machine) { stateMachine = machine; }

protected:
    T* owner = nullptr;
    StateMachine<T>* stateMachine = nullptr;
};

} // namespace BrivoExtension::Common
