#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
namespace BrivoExtension::Animation {
class AnimationEventTrigger;
}

enum class CustomerAnimState { Idle = 0, Run = 1 };
enum class CarryingState { None = 0, Fish = 1 };

/// The adapter to a customer body model's animation controller. A watch ends with the clip's
/// "Watched" event, or, for a model that never raises it, when the clip's length plus a second
/// has passed.
class CustomerAnimator : public engine::Behaviour {
public:
    static constexpr const char* kWatchedEvent = "Watched";
    static constexpr float kWatchGrace = 1.0f;
    /// Watch length when the controller has no watch clip to measure.
    static constexpr float kDefaultWatchSeconds = 3.0f;

    engine::Ref<engine::Animator> animator;

    int CurrentState() const { return currentState; }
    /// True while a watch plays; false once "Watched" arrived or the watch timed out.
    bool IsWatching();
    void ChangeAnimation(CustomerAnimState state);
    void ChangeCarryingState(CarryingState carrying);
    void Watch();
    /// Walk cycles follow the walking speed (0..1 of the bot's target speed).
    void SetMoveSpeed(float percent);
    /// The seconds a watch waits for "Watched" before it ends by itself.
    float WatchTimeout() const { return watchTimeout_; }

    void Awake() override;
    void OnDestroy() override;

private:
    float ClipSeconds(int watchType) const;

    int currentState = 0;
    bool isWatching_ = false;
    double watchEndsAt_ = 0.0;
    float watchTimeout_ = 0.0f;
    engine::Ref<BrivoExtension::Animation::AnimationEventTrigger> events_;
    int watchedId_ = -1;
};
