#pragma once

#include "engine/event/Event.h"
#include "src/player/triggers/Trigger.h"

/// Reports any object entering and, after the grace time, leaving (a creature's noticing range).
class ObjectTrigger : public Trigger {
public:
    engine::Event<engine::GameObject&> OnEnter;
    engine::Event<engine::GameObject&> OnExit;

    /// The object inside (still set during the grace time after it left), or null.
    engine::GameObject* StayingObject() const { return stayingObject_.Get(); }

    /// Also forgets the staying object, without an exit event.
    void Active(bool value) override;

    /// Switched off with the object inside: it is forgotten (no exit event); a pending exit still runs.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::GameObject> stayingObject_;
};
