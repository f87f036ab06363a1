#pragma once

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"

#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class World;

/// Base of every component. Lifecycle hooks run as follows:
/// - Awake: once, when the object is first active in hierarchy inside a world (synchronously
///   inside Instantiate, AddComponent or a scene load; after every reference of a loaded file is set).
/// - OnEnable / OnDisable: each time the component becomes live or stops being live
///   (object active in hierarchy and, for a Behaviour, enabled).
/// - Start: once, before the component's first FixedUpdate/Update.
/// - FixedUpdate (after physics and trigger callbacks), Update, LateUpdate: while live.
/// - OnDestroy: when destroyed (end of frame), after OnDisable; only for awoken components.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    /// Whether this component itself is switched on (always true for plain components).
    virtual bool IsEnabledSelf() const { return true; }
    /// Object active in hierarchy and component enabled.
    bool IsActiveAndEnabled() const;
    /// Text this component shows on screen (UI text), for scene dumps; null when none.
    virtual const std::string* DisplayText() const { return nullptr; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Starts a routine hosted on this component; it runs at once up to its first wait.
    /// Refused (invalid handle, logged) when the object is not active in hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    /// Trigger callbacks from the physics module, delivered to every component of both objects.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    bool IsAwake() const { return awoken_; }
    bool IsStarted() const { return started_; }
    bool IsLive() const { return live_; }
    bool IsDestroying() const { return destroying_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroying_ = false;
    int liveIndex_ = -1;
};

/// A component that can be switched on and off; its hooks run only while enabled.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine
