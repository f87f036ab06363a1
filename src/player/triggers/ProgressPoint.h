#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace engine {
class Collider;
}
class Progress;

/// A volume where a progress runs while something stands in it; leaving cancels it.
/// Scene layers keep everything but the player out.
class ProgressPoint : public engine::Behaviour {
public:
    engine::Ref<Progress> progress;
    bool isActiving = true;

    /// The progress completed; carries the object that entered (null when it is gone).
    engine::Event<engine::GameObject*> OnCompleteProgress;

    /// Switches the point and its collider on or off; switching off cancels a running progress.
    void Active(bool value);

    void Awake() override;
    /// A point switched off mid-way never completes.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Cancel();

    engine::Ref<engine::Collider> _mCollider;
    bool running_ = false;
};
