#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/TweenHandle.h"
#include "src/marine/IMarinerDiver.h"

namespace BrivoExtension::Animation {
class AnimationEventTrigger;
}
class MarinerData;
class Player;
class StaticMariner;

/// The player's scripted dive to a sea-floor creature: the dive animation picks the creature
/// ("DeepDivePick") into the collection store and ends the dive ("EndDiving"). Sits on the
/// player's object.
class DeepDive : public engine::Behaviour, public IMarinerDiver {
public:
    static constexpr const char* PICK_EVENT = "DeepDivePick";
    static constexpr const char* END_EVENT = "EndDiving";
    static constexpr float kSlideTime = 0.2f;
    /// Slack after the clip before the dive is ended without its end event.
    static constexpr float kWatchdogSlack = 1.0f;

    /// Seconds of the dive clip when the model's controller has no clip carrying the end event.
    float diveClipLength = 3.0f;

    /// A dive picked a creature.
    static inline engine::Event<const MarinerData&> OnDivePickMariner;

    static DeepDive* Of(const engine::GameObject& player);

    StaticMariner* CollectingMariner() const { return collectingMariner.Get(); }
    bool IsDeepDiving() const;
    /// Seconds after which a dive whose end event never came is ended anyway.
    float WatchdogSeconds() const;

    void Dive(StaticMariner* seaObject) override;
    /// Adds the remembered creature once; a second pick in the same dive finds none.
    void DeepDivePick();
    void FinishDeepDive();

    void Awake() override;
    void OnDestroy() override;

private:
    Player* Owner() const { return owner_.Get(); }
    void Splash();
    float ClipLength() const;

    engine::Ref<Player> owner_;
    engine::Ref<StaticMariner> collectingMariner;
    engine::Ref<BrivoExtension::Animation::AnimationEventTrigger> events_;
    engine::TweenHandle watchdog_;
    int pickId_ = -1, endId_ = -1;
    bool diving_ = false;
};
