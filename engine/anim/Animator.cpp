/*
 * Runs a controller's state machine for one object and writes the resulting pose to its parts.
 * Advance moves the current state, or both states during a fade, looks for a transition when no
 * fade is running, applies the pose and last of all calls event listeners. values_ runs parallel
 * to the controller's parameters, while parts_, rest_ and the pose buffers follow its part order,
 * so one index fits them all. Changing the controller therefore has to rebuild the values and
 * force a new Bind.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The name getters return references and need something to refer to when no state is active.
const std::string kEmpty;
} // namespace

// A controller set from code before Awake wins over controllerPath. A failed load still passes
// null to SetController, after which Advance returns at once.
void Animator::Awake() {
    if (!controller_ && !controllerPath.empty()) {
        auto c = AnimatorController::Load(controllerPath);
        if (!c)
            Log::Errorf("Animator on '{}': controller '{}' could not be loaded", gameObject().Path(), controllerPath);
        SetController(std::move(c));
    }
}

void Animator::OnEnable() {
    AnimationSystem::Of(GetWorld()).Add(*this);
}

// Unless keepStateOnDisable is set, enabling again starts from the default state with default
// parameter values.
void Animator::OnDisable() {
    if (auto* system = GetWorld().GetSystem<AnimationSystem>()) system->Remove(*this);
    if (!keepStateOnDisable) ResetToDefaults();
}

// Problems found by Prepare are logged, but the controller stays in place and is run all the same.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_ && !controller_->IsPrepared()) {
        std::vector<std::string> problems;
        if (!controller_->Prepare(&problems))
            for (auto& p : problems)
                Log::Errorf("Animator on '{}': {}", gameObject().Path(), p);
    }
    // Part indices belong to one controller, so the next ApplyPose has to bind again.
    bound_ = false;
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    inTransition_ = false;
    pending_.clear();
    values_.clear();
    current_ = {};
    next_ = {};
    if (!controller_) return;
    // Fills all three members from the one float default: 2.6 gives f = 2.6, i = 3 and b = true.
    for (const AnimatorParameter& p : controller_->parameters) {
        Value v;
        v.f = p.defaultValue;
        v.i = static_cast<int>(std::lround(p.defaultValue));
        v.b = p.defaultValue != 0.0f;
        values_.push_back(v);
    }
    Enter(current_, controller_->DefaultStateIndex(), 0.0f);
}

// ---- parameters

int Animator::Find(std::string_view name) const {
    return controller_ ? controller_->ParameterIndex(name) : -1;
}

int Animator::FindHash(int hash) const {
    return controller_ ? controller_->ParameterIndexByHash(hash) : -1;
}

// Logs once per key, so a bad name set every frame does not flood the log. A reset does not clear
// the list.
void Animator::Warn(int hash, std::string_view message) const {
    if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return;
    warned_.push_back(hash);
    Log::Warningf("Animator on '{}': {}", gameObject().Path(), message);
}

// Returns null for an unknown name or a wrong type, which makes the setter do nothing. The wanted
// type is mixed into the warning key so that each mismatch is reported separately.
Animator::Value* Animator::Param(int index, AnimatorParameterType type, std::string_view what) {
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) {
        Warn(AnimatorHash(what), "parameter '" + std::string(what) + "' does not exist");
        return nullptr;
    }
    const AnimatorParameter& p = controller_->parameters[static_cast<std::size_t>(index)];
    if (p.type != type) {
        Warn(AnimatorHash(p.name) ^ (static_cast<int>(type) + 1), "parameter '" + p.name + "' is of another type");
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

static std::string HashName(int hash) {
    return "#" + std::to_string(hash);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Param(Find(name), AnimatorParameterType::Float, name)) v->f = value;
}
void Animator::SetFloat(int hash, float value) {
    if (Value* v = Param(FindHash(hash), AnimatorParameterType::Float, HashName(hash))) v->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Param(Find(name), AnimatorParameterType::Int, name)) v->i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Value* v = Param(FindHash(hash), AnimatorParameterType::Int, HashName(hash))) v->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Param(Find(name), AnimatorParameterType::Bool, name)) v->b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Value* v = Param(FindHash(hash), AnimatorParameterType::Bool, HashName(hash))) v->b = value;
}
// The flag stays up until a transition that tests it begins, ResetTrigger lowers it or the
// animator is reset. No transitions are checked during a fade, so a trigger set then waits for the
// fade to end.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Param(Find(name), AnimatorParameterType::Trigger, name)) v->b = true;
}
void Animator::SetTrigger(int hash) {
    if (Value* v = Param(FindHash(hash), AnimatorParameterType::Trigger, HashName(hash))) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Param(Find(name), AnimatorParameterType::Trigger, name)) v->b = false;
}
void Animator::ResetTrigger(int hash) {
    if (Value* v = Param(FindHash(hash), AnimatorParameterType::Trigger, HashName(hash))) v->b = false;
}

// The getters check the name but not the type. As each setter writes just its own member, GetFloat
// on an Int parameter returns the default.
float Animator::GetFloat(std::string_view name) const {
    int i = Find(name);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Find(name);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Find(name);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
bool Animator::HasParameter(std::string_view name) const {
    return Find(name) >= 0;
}

// ---- states

void Animator::Enter(Playback& p, int state, float normalizedTime) const {
    p.state = state;
    // Makes a marker placed exactly at the entry time fire on the first advance.
    p.fresh = true;
    p.time = 0.0;
    // CycleOf reads p.state, so the state has to be set first. A normalized time of 0.25 in a 2 s
    // clip starts at 0.5 s.
    if (state >= 0) p.time = normalizedTime * CycleOf(p);
}

double Animator::CycleOf(const Playback& p) const {
    if (!controller_ || p.state < 0) return 1.0;
    const AnimationClip* clip = controller_->ClipOf(controller_->states[static_cast<std::size_t>(p.state)]);
    return clip ? clip->CycleLength() : 1.0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Warn(AnimatorHash(state) ^ 0x5a5a, "state '" + std::string(state) + "' does not exist");
        return;
    }
    inTransition_ = false;
    Enter(current_, index, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    if (seconds <= 0.0f || current_.state < 0) return Play(state, normalizedTime);
    int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Warn(AnimatorHash(state) ^ 0x5a5a, "state '" + std::string(state) + "' does not exist");
        return;
    }
    // Cuts a running fade short: its target becomes the state to fade from, and the old source
    // drops out of the blend.
    if (inTransition_) current_ = next_;
    Enter(next_, index, normalizedTime);
    inTransition_ = true;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = seconds;
}

const std::string& Animator::GetCurrentStateName() const {
    if (!controller_ || current_.state < 0) return kEmpty;
    return controller_->states[static_cast<std::size_t>(current_.state)].name;
}

const std::string& Animator::GetNextStateName() const {
    if (!controller_ || !inTransition_ || next_.state < 0) return kEmpty;
    return controller_->states[static_cast<std::size_t>(next_.state)].name;
}

// Whole cycles count too, so 5 s in a 2 s clip gives 2.5. During a fade this is the outgoing
// state.
float Animator::GetNormalizedTime() const {
    return static_cast<float>(current_.time / CycleOf(current_));
}

// ---- frame

void Animator::AdvancePlayback(Playback& p, float dt) {
    if (p.state < 0) return;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(p.state)];
    const AnimationClip* clip = controller_->ClipOf(s);
    float rate = s.speed * (clip ? clip->speed : 1.0f);
    // State speed 2, clip speed 0.5 and a parameter of 1.5 give a rate of 1.5, so a 0.02 s frame
    // moves 0.03 s.
    if (s.speedParameterIndex >= 0) rate *= values_[static_cast<std::size_t>(s.speedParameterIndex)].f;
    const double from = p.time;
    const double to = from + static_cast<double>(dt) * rate;
    // Names are queued here and raised once the pose is written. Backward playback queues nothing,
    // because the clip returns early when the end lies before the start.
    if (clip)
        clip->ForEachEventBetween(from, to, p.fresh,
                                  [this](const AnimationEventMarker& e) { pending_.push_back(&e.name); });
    p.fresh = false;
    // Left unwrapped so that exit checks can count cycles; the clip wraps it when sampling.
    p.time = to;
}

// Every condition must hold, and an empty list holds at once.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex < 0) return false;
        const Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
        const bool isInt =
            controller_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorParameterType::Int;
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = x > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = x < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // An Int parameter is compared with the rounded threshold, so 2.6 matches 3.
            ok = isInt ? v.i == std::lround(c.threshold) : x == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = isInt ? v.i != std::lround(c.threshold) : x != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitReached(const AnimatorTransition& t, double fromN, double toN) const {
    if (!t.hasExitTime) return true;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(current_.state)];
    const AnimationClip* clip = controller_->ClipOf(s);
    const double e = t.exitTime;
    if (toN < e) return false;
    // A held (non-looping) state stays eligible; a looping one only as it passes the mark.
    if (!clip || !clip->loop) return true;
    if (fromN < e) return true;
    // Later cycles exit only in the frame that passes the mark. With e = 0.9, going from 1.85 to
    // 1.95 moves the floor from 0 to 1 and exits; 1.95 to 2.05 stays at 1 and does not.
    return std::floor(toN - e) > std::floor(fromN - e);
}

// The range is in cycles of the current state, before and after this frame's advance.
void Animator::CheckTransitions(double fromN, double toN) {
    for (const AnimatorTransition& t : controller_->anyStateTransitions) {
        if (t.toIndex < 0 || (t.toIndex == current_.state && !t.canTransitionToSelf)) continue;
        if (ConditionsHold(t) && ExitReached(t, fromN, toN)) return Begin(t);
    }
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(current_.state)];
    for (const AnimatorTransition& t : s.transitions) {
        if (t.toIndex < 0) continue;
        if (ConditionsHold(t) && ExitReached(t, fromN, toN)) return Begin(t);
    }
}

void Animator::Begin(const AnimatorTransition& t) {
    // Only the transition that starts uses up its triggers. ConditionsHold has already ruled out
    // negative indices.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameterIndex)].b = false;
    if (t.duration <= 0.0f) {
        // This cut shows in the same frame, since Advance applies the pose after checking
        // transitions.
        Enter(current_, t.toIndex, t.offset);
        return;
    }
    Enter(next_, t.toIndex, t.offset);
    inTransition_ = true;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = t.duration;
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || current_.state < 0) return;
    const float dt = deltaTime * speed;
    if (inTransition_) {
        AdvancePlayback(current_, dt);
        AdvancePlayback(next_, dt);
        // The absolute value lets a fade finish when speed is negative.
        fadeElapsed_ += std::abs(dt);
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            inTransition_ = false;
        }
    } else {
        const double cycle = CycleOf(current_);
        const double fromN = current_.time / cycle;
        AdvancePlayback(current_, dt);
        CheckTransitions(fromN, current_.time / cycle);
    }
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate || visible_) ApplyPose();
    Dispatch();
}

void Animator::Bind() {
    std::vector<Ref<GameObject>> parts;
    std::vector<PartPose> rest;
    for (const std::string& path : controller_->Parts()) {
        GameObject* g = path.empty() ? &gameObject() : gameObject().FindChild(path);
        PartPose pose;
        if (g) {
            // A part bound before keeps its first rest pose, not one we animated.
            auto it =
                std::find_if(parts_.begin(), parts_.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
            if (it != parts_.end()) {
                pose = rest_[static_cast<std::size_t>(it - parts_.begin())];
            } else {
                const Transform& t = g->transform();
                pose = {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
            }
        }
        // A part that was not found still takes a slot, or the indices after it would shift.
        // ApplyPose skips it.
        parts.emplace_back(g);
        rest.push_back(pose);
    }
    parts_ = std::move(parts);
    rest_ = std::move(rest);
    poseA_.resize(rest_.size());
    poseB_.resize(rest_.size());
    bound_ = true;
}

void Animator::ApplyPose() {
    if (!bound_) Bind();
    if (parts_.empty()) return;
    auto sample = [this](const Playback& p, std::vector<PartPose>& out) {
        // Starting from rest returns parts the clip does not key to their own pose, so nothing is
        // left over from an earlier state.
        std::copy(rest_.begin(), rest_.end(), out.begin());
        if (p.state < 0) return;
        if (const AnimationClip* clip = controller_->ClipOf(controller_->states[static_cast<std::size_t>(p.state)]))
            clip->Sample(p.time, out);
    };
    sample(current_, poseA_);
    if (inTransition_) {
        sample(next_, poseB_);
        // 0.1 s into a 0.4 s fade gives a weight of 0.25 for the incoming state.
        const float w = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
        for (std::size_t i = 0; i < poseA_.size(); ++i)
            poseA_[i] = PartPose::Lerp(poseA_[i], poseB_[i], w);
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        GameObject* g = parts_[i].Get();
        if (!g) continue;
        Transform& t = g->transform();
        const PartPose& p = poseA_[i];
        // Writing only changes keeps transform versions still for parts at rest.
        if (t.LocalPosition() != p.position) t.SetLocalPosition(p.position);
        if (t.LocalRotation() != p.rotation) t.SetLocalRotation(p.rotation);
        if (t.LocalScale() != p.scale) t.SetLocalScale(p.scale);
    }
}

void Animator::Dispatch() {
    if (pending_.empty()) return;
    // A listener may reset the animator, which clears pending_; looping over the other vector
    // keeps the iteration valid.
    std::swap(pending_, dispatching_);
    auto keep = controller_; // a listener may swap the controller; the names live in it
    for (const std::string* name : dispatching_)
        OnAnimationEvent.Invoke(*name);
    dispatching_.clear();
}

} // namespace engine
