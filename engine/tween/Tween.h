#pragma once

#include "engine/event/Event.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// A value animation: the handle plus the generic builders. Builders work on the current
/// world's runner; without a world they return an inactive handle.
///
/// Any property with a getter and a setter is one line; e.g. a UI image's alpha:
///   Tween::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, 0.5f)
///       .SetTarget(img).SetEase(Ease::Linear);
/// an anchored position (vec2) or a fill amount the same way. SetTarget keeps it safe: once the
/// target is destroyed the getter and setter are never called again.
class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;

    /// From the getter's value when the tween starts (after its delay) to `end`.
    template <Tweenable T, class Get, class Set>
    static Tween To(Get&& getter, Set&& setter, const T& end, float duration) {
        TweenRunner* r = TweenRunner::Current();
        if (!r) return {};
        using V = TweenValue<T>;
        auto begin = [getter = std::forward<Get>(getter)](glm::vec4& from, glm::vec4&) {
            from = V::Pack(static_cast<T>(getter()));
        };
        auto apply = [setter = std::forward<Set>(setter)](const glm::vec4& a, const glm::vec4& b, float e) {
            setter(V::Lerp(a, b, e));
        };
        return {*r, r->Create(duration, V::Pack(end), std::move(begin), std::move(apply), V::kRotation)};
    }

    /// One arc of `height` above the straight line to `end`, horizontal travel linear in the
    /// eased time: y = lerp(y0, y1, e) + height * 4e(1 - e). For vec2 (UI) or vec3 positions.
    template <class T, class Get, class Set>
    requires std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>
    static Tween Jump(Get&& getter, Set&& setter, const T& end, float height, float duration) {
        TweenRunner* r = TweenRunner::Current();
        if (!r) return {};
        using V = TweenValue<T>;
        auto begin = [getter = std::forward<Get>(getter)](glm::vec4& from, glm::vec4&) {
            from = V::Pack(static_cast<T>(getter()));
        };
        auto apply = [setter = std::forward<Set>(setter), height](const glm::vec4& a, const glm::vec4& b, float e) {
            T v = V::Lerp(a, b, e);
            v.y += height * 4.0f * e * (1.0f - e);
            setter(v);
        };
        return {*r, r->Create(duration, V::Pack(end), std::move(begin), std::move(apply))};
    }

    /// Shakes a position around its value at the start and returns there. `vibrato` shakes
    /// per second, `randomness` the largest turn (degrees) between one shake's direction and
    /// the reverse of the previous one. vec2 shakes stay in their plane.
    template <class T, class Get, class Set>
    requires std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>
    static Tween Shake(Get&& getter, Set&& setter, float duration, const T& strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true) {
        TweenRunner* r = TweenRunner::Current();
        if (!r) return {};
        using V = TweenValue<T>;
        constexpr bool planar = std::is_same_v<T, glm::vec2>;
        auto path = std::make_shared<ShakePath>();
        auto begin = [getter = std::forward<Get>(getter), path, duration, s = glm::vec3(V::Pack(strength)), vibrato,
                      randomness, fadeOut](glm::vec4& from, glm::vec4& to) {
            from = V::Pack(static_cast<T>(getter()));
            to = from;
            *path = ShakePath(duration, s, vibrato, randomness, fadeOut, planar);
        };
        auto apply = [setter = std::forward<Set>(setter), path](const glm::vec4& a, const glm::vec4&, float e) {
            const glm::vec4 p = a + glm::vec4(path->Offset(e), 0.0f);
            setter(V::Lerp(p, p, 0.0f));
        };
        Tween t{*r, r->Create(duration, glm::vec4(0.0f), std::move(begin), std::move(apply))};
        return t.SetEase(Ease::Linear);
    }

    /// Runs `fn` after `seconds` (game time, or real time when `unscaled`); a handle like any tween.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
    /// Kills the free-standing tweens and sequences of `target`; returns how many.
    static int KillTarget(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    /// Raised at the start of `KillAll`: owners of running tweens that must not be cut short
    /// (a screen half open, money still flying) finish them here.
    static inline Event<> OnBeforeKillAll;
};

} // namespace engine
