/*
 * Builds the tweens of a Transform from getter and setter closures over a raw pointer to it.
 * Positions and scales go through the generic Tween builders, which read the start value when the
 * tween starts. Rotations call the runner's Create directly, because they set up their start or
 * end from the rotation found at that moment. The finished tweens pass through Targeted; the
 * runner checks that target before it calls a closure, so a tween whose object is gone ends
 * without touching the pointer.
 */
#include "engine/tween/TransformTween.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// fmod keeps the sign and leaves a value between -360 and 360, so one correction by a full turn
// lands in [-180, 180]: 340 becomes -20, -340 becomes 20, and exactly 180 stays 180.
float WrapDelta(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The shortest end is expressed relative to the start and may lie outside 0 to 360: from 350 to a
// target of 10, the delta -340 wraps to 20 and the end is 370, so a plain lerp turns 20 degrees.
// Full returns 10, and the lerp goes back through 340 degrees.
glm::vec3 EulerEnd(const glm::vec3& from, const glm::vec3& target, RotateMode mode) {
    if (mode == RotateMode::Full) return target;
    return from + glm::vec3(WrapDelta(target.x - from.x), WrapDelta(target.y - from.y), WrapDelta(target.z - from.z));
}

// Keeps the index valid for a vec3 subscript: 7 is treated as z and -1 as x.
int Axis(int axis) {
    return std::clamp(axis, 0, 2);
}

Tween Targeted(Tween t, Transform& tr) {
    return t.SetTarget(&tr.gameObject());
}

} // namespace

Tween TransformTween::Move(Transform& t, const glm::vec3& end, float duration) {
    Transform* p = &t;
    return Targeted(
        Tween::To([p] { return p->Position(); }, [p](const glm::vec3& v) { p->SetPosition(v); }, end, duration), t);
}

Tween TransformTween::LocalMove(Transform& t, const glm::vec3& end, float duration) {
    Transform* p = &t;
    return Targeted(Tween::To([p] { return p->LocalPosition(); }, [p](const glm::vec3& v) { p->SetLocalPosition(v); },
                              end, duration),
                    t);
}

Tween TransformTween::LocalMoveAxis(Transform& t, int axis, float end, float duration) {
    Transform* p = &t;
    const int a = Axis(axis);
    return Targeted(Tween::To([p, a] { return p->LocalPosition()[a]; },
                              [p, a](float v) {
                                  // Reads the whole position again on each step and replaces one
                                  // coordinate, so changes made to the other two between steps
                                  // survive.
                                  glm::vec3 pos = p->LocalPosition();
                                  pos[a] = v;
                                  p->SetLocalPosition(pos);
                              },
                              end, duration),
                    t);
}

Tween TransformTween::Jump(Transform& t, const glm::vec3& end, float height, float duration) {
    Transform* p = &t;
    return Targeted(Tween::Jump([p] { return p->Position(); }, [p](const glm::vec3& v) { p->SetPosition(v); }, end,
                                height, duration),
                    t);
}

Tween TransformTween::LocalJump(Transform& t, const glm::vec3& end, float height, float duration) {
    Transform* p = &t;
    return Targeted(Tween::Jump([p] { return p->LocalPosition(); }, [p](const glm::vec3& v) { p->SetLocalPosition(v); },
                                end, height, duration),
                    t);
}

Tween TransformTween::Rotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    Transform* p = &t;
    // Runs when the tween starts, after any delay, and overwrites the end given to Create, since
    // the shortest way can only be worked out from the angles at that time.
    auto begin = [p, euler, mode](glm::vec4& from, glm::vec4& to) {
        glm::vec3 e = p->EulerAngles();
        from = glm::vec4(e, 0.0f);
        to = glm::vec4(EulerEnd(e, euler, mode), 0.0f);
    };
    auto apply = [p](const glm::vec4& a, const glm::vec4& b, float e) {
        p->SetEulerAngles(TweenValue<glm::vec3>::Lerp(a, b, e));
    };
    return Targeted(Tween(*r, r->Create(duration, glm::vec4(euler, 0.0f), std::move(begin), std::move(apply))), t);
}

Tween TransformTween::LocalRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    Transform* p = &t;
    auto begin = [p, euler, mode](glm::vec4& from, glm::vec4& to) {
        glm::vec3 e = p->LocalEulerAngles();
        from = glm::vec4(e, 0.0f);
        to = glm::vec4(EulerEnd(e, euler, mode), 0.0f);
    };
    auto apply = [p](const glm::vec4& a, const glm::vec4& b, float e) {
        p->SetLocalEulerAngles(TweenValue<glm::vec3>::Lerp(a, b, e));
    };
    return Targeted(Tween(*r, r->Create(duration, glm::vec4(euler, 0.0f), std::move(begin), std::move(apply))), t);
}

Tween TransformTween::LocalRotateAxis(Transform& t, int axis, float degrees, float duration, RotateMode mode) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    Transform* p = &t;
    const int a = Axis(axis);
    auto begin = [p, a, degrees, mode](glm::vec4& from, glm::vec4& to) {
        glm::vec3 e = p->LocalEulerAngles();
        // Copying the current angles gives the other two axes a delta of zero. The apply step
        // still writes all three, so those two are held at their start readings while the tween
        // runs.
        glm::vec3 target = e;
        target[a] = degrees;
        from = glm::vec4(e, 0.0f);
        to = glm::vec4(EulerEnd(e, target, mode), 0.0f);
    };
    auto apply = [p](const glm::vec4& from, const glm::vec4& to, float e) {
        p->SetLocalEulerAngles(TweenValue<glm::vec3>::Lerp(from, to, e));
    };
    return Targeted(Tween(*r, r->Create(duration, glm::vec4(0.0f), std::move(begin), std::move(apply))), t);
}

Tween TransformTween::RotateBy(Transform& t, const glm::vec3& eulerDelta, float duration, bool worldSpace) {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    Transform* p = &t;
    // Start rotation shared between the start step and the per-frame step.
    auto start = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
    // The end is left alone: it already holds eulerDelta from Create, and counting from zero makes
    // the lerped value the turn made so far.
    auto begin = [p, start, worldSpace](glm::vec4& from, glm::vec4&) {
        *start = worldSpace ? p->Rotation() : p->LocalRotation();
        from = glm::vec4(0.0f);
    };
    auto apply = [p, start, worldSpace](const glm::vec4& a, const glm::vec4& b, float e) {
        // Lerping angles instead of rotations lets a delta of 360 make a full turn, although its
        // start and end orientations are the same. Incremental loops shift both ends: with a delta
        // of 90, round 2 runs from 180 to 270.
        glm::quat turn = Transform::EulerToQuat(TweenValue<glm::vec3>::Lerp(a, b, e));
        // A turn multiplied on the left acts about the world axes, on the right about the
        // transform's own axes.
        if (worldSpace)
            p->SetRotation(glm::normalize(turn * *start));
        else
            p->SetLocalRotation(glm::normalize(*start * turn));
    };
    return Targeted(Tween(*r, r->Create(duration, glm::vec4(eulerDelta, 0.0f), std::move(begin), std::move(apply))), t);
}

Tween TransformTween::Scale(Transform& t, float end, float duration) {
    return Scale(t, glm::vec3(end), duration);
}

Tween TransformTween::Scale(Transform& t, const glm::vec3& end, float duration) {
    Transform* p = &t;
    return Targeted(
        Tween::To([p] { return p->LocalScale(); }, [p](const glm::vec3& v) { p->SetLocalScale(v); }, end, duration), t);
}

Tween TransformTween::ScaleAxis(Transform& t, int axis, float end, float duration) {
    Transform* p = &t;
    const int a = Axis(axis);
    return Targeted(Tween::To([p, a] { return p->LocalScale()[a]; },
                              [p, a](float v) {
                                  glm::vec3 s = p->LocalScale();
                                  s[a] = v;
                                  p->SetLocalScale(s);
                              },
                              end, duration),
                    t);
}

Tween TransformTween::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                    float randomness, bool fadeOut) {
    Transform* p = &t;
    return Targeted(Tween::Shake([p] { return p->LocalPosition(); },
                                 [p](const glm::vec3& v) { p->SetLocalPosition(v); }, duration, strength, vibrato,
                                 randomness, fadeOut),
                    t);
}

} // namespace engine
