#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorCullingMode {
    AlwaysAnimate,  ///< pose written even when not visible
    CullTransforms, ///< while not visible, time and events run but parts are not moved
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Plays an AnimatorController on this object's parts (children found by path).
/// Updated by the AnimationSystem once per frame in the Agents stage, after navigation
/// agents and before LateUpdate, so parameters set in Update take effect the same frame.
/// Events are raised after the frame's state changes, whether visible or not.
class Animator : public Behaviour {
public:
    /// Content path of the controller ("anim/Character"), loaded on Awake.
    std::string controllerPath;
    /// Playback speed of the whole animator.
    float speed = 1.0f;
    /// When set, deactivation keeps state, time and parameters; otherwise they reset.
    bool keepStateOnDisable = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Raised with each clip event's name as playback crosses it; relays that hand events on by
    /// name subscribe here.
    Event<const std::string&> OnAnimationEvent;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    /// Starts the controller at its default state with default parameters.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    /// Stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    /// Bools and triggers.
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Jumps to a state at once (cancelling any cross-fade).
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// Cross-fades to a state over `seconds`.
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0.0f);

    /// Empty without a controller.
    const std::string& GetCurrentStateName() const;
    const std::string& GetNextStateName() const;
    bool IsInState(std::string_view state) const { return GetCurrentStateName() == state; }
    /// Playback of the current state in cycles (keeps growing past 1; loops wrap the pose).
    float GetNormalizedTime() const;
    bool IsInTransition() const { return inTransition_; }

    /// Told by whoever knows (renderer, visibility test); only matters for CullTransforms.
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    /// Looks the parts up again (after a model's children changed).
    void Rebind() { bound_ = false; }

    /// One frame of `deltaTime` seconds (before `speed`); the animation system calls it.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playback {
        int state = -1;
        double time = 0.0; ///< clip seconds since entering the state
        bool fresh = true; ///< events at the very start are still due
    };

    int Find(std::string_view name) const;
    int FindHash(int hash) const;
    Value* Param(int index, AnimatorParameterType type, std::string_view what);
    void Warn(int hash, std::string_view message) const;
    void ResetToDefaults();
    void Enter(Playback& p, int state, float normalizedTime) const;
    double CycleOf(const Playback& p) const;
    void AdvancePlayback(Playback& p, float dt);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitReached(const AnimatorTransition& t, double fromN, double toN) const;
    void CheckTransitions(double fromN, double toN);
    void Begin(const AnimatorTransition& t);
    void Bind();
    void ApplyPose();
    void Dispatch();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Value> values_;
    Playback current_, next_;
    bool inTransition_ = false;
    float fadeElapsed_ = 0.0f, fadeDuration_ = 0.0f;
    bool visible_ = true;
    bool bound_ = false;
    std::vector<Ref<GameObject>> parts_;
    std::vector<PartPose> rest_, poseA_, poseB_;
    std::vector<const std::string*> pending_, dispatching_;
    mutable std::vector<int> warned_;
    bool registered_ = false;
    friend class AnimationSystem;
};

} // namespace engine
