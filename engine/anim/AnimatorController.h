#pragma once

#include "engine/anim/AnimationClip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Stable 32-bit hash of a parameter or state name (FNV-1a), for lookups without strings.
int AnimatorHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Start value for every type (ints round, bools and triggers are set when non-zero).
    float defaultValue = 0.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// `If`/`IfNot` test a bool or trigger; the others compare a float or int with `threshold`.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1; ///< set when the controller is prepared
};

struct AnimatorTransition {
    std::string to;
    /// All must hold; triggers among them are consumed when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    /// Waits until the source state reaches `exitTime` (normalized; every cycle when it loops).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Seconds of cross-fade; 0 switches at once.
    float duration = 0.0f;
    /// Normalized time the destination starts at.
    float offset = 0.0f;
    /// Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
    int toIndex = -1; ///< set when the controller is prepared
};

struct AnimatorState {
    std::string name;
    /// Name of a clip of the controller; empty plays nothing for a second per cycle.
    std::string clip;
    float speed = 1.0f;
    /// A float parameter that multiplies the speed (empty = none).
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;
    int clipIndex = -1;
    int speedParameterIndex = -1;
};

/// A state machine asset shared by every animator that plays it. Content is a data asset
/// ("$type": "AnimatorController"); `Prepare` resolves names to indices once, before use.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    /// Checked before the current state's own transitions.
    std::vector<AnimatorTransition> anyStateTransitions;
    /// Entry state; the first state when empty.
    std::string defaultState;

    /// Resolves references and sorts events; returns false (with messages) on unknown names.
    /// Idempotent; called by the animator on first use.
    bool Prepare(std::vector<std::string>* errors = nullptr);
    bool IsPrepared() const { return prepared_; }

    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    /// Parameter by `Animator::StringToHash` of its name, or -1.
    int ParameterIndexByHash(int hash) const;
    int StateIndexByHash(int hash) const;
    int DefaultStateIndex() const { return defaultIndex_; }
    const AnimationClip* ClipOf(const AnimatorState& s) const {
        return s.clipIndex >= 0 ? &clips[static_cast<std::size_t>(s.clipIndex)] : nullptr;
    }
    /// Every part path any clip moves; the animator binds these to child objects.
    const std::vector<std::string>& Parts() const { return parts_; }

    using Loader = std::function<std::shared_ptr<AnimatorController>(const std::string& path)>;
    /// Controller by content path ("anim/Character"), cached and prepared; null (logged) on failure.
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    /// Replaces how paths become controllers (e.g. by the asset store); empty restores the default.
    static void SetLoader(Loader loader);
    /// Folder the default loader reads "<root>/<path>.json" from.
    static void SetContentRoot(std::string root);
    static void ClearCache();
    /// Reads a controller from its JSON; null with `error` filled on failure.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& text, const std::string& file,
                                                        std::string* error);

private:
    bool prepared_ = false;
    int defaultIndex_ = -1;
    std::vector<std::string> parts_;
    std::unordered_map<int, int> parameterByHash_;
    std::unordered_map<int, int> stateByHash_;
};

} // namespace engine
