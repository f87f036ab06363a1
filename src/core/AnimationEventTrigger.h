#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"
#include "src/core/Observer.h"

namespace BrivoExtension::Animation {

/// Relays the clip events of the Animator on the same object to named callbacks.
class AnimationEventTrigger : public engine::Behaviour {
public:
    Observer trigger;

    /// Returns the id to unregister with.
    int RegisterEvent(const std::string& eventName, Observer::Callback callback) {
        return trigger.RegisterEvent(eventName, std::move(callback));
    }
    void UnregisterEvent(const std::string& eventName, int id) { trigger.UnregisterEvent(eventName, id); }
    void ClearEvents() { trigger.ClearEvents(); }
    /// Called by clips at their marked frames.
    void PatchEvent(const std::string& eventName) { trigger.PatchEvent(eventName); }

    void Awake() override;

private:
    engine::Subscription clipEvents_;
};

} // namespace BrivoExtension::Animation
