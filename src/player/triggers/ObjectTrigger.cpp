/*
 * Tracks a single object and turns raw trigger contacts into enter and delayed exit events. The
 * grace time is handled by the inherited exit scheduling, and the object stays remembered until
 * the delayed exit has run.
 */
#include "src/player/triggers/ObjectTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void ObjectTrigger::Active(bool value) {
    Trigger::Active(value);
    CancelExit();
    stayingObject_.Reset();
}

void ObjectTrigger::OnDisable() {
    if (!HasPendingExit()) stayingObject_.Reset();
}

void ObjectTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    // An object coming back within the grace time cancels its exit and is still the staying one,
    // so neither event is sent.
    CancelExit();
    if (StayingObject() == &g) return;
    stayingObject_.Reset(&g);
    OnEnter(g);
}

void ObjectTrigger::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (StayingObject() != &g) return;
    engine::Ref<engine::GameObject> leaving(&g);
    ScheduleExit([this, leaving] {
        // An object destroyed meanwhile has nothing left to report.
        if (engine::GameObject* o = leaving.Get()) OnExit(*o);
        // Cleared after the event, and only if a listener has not changed the staying object
        // meanwhile.
        if (stayingObject_ == leaving) stayingObject_.Reset();
    });
}
