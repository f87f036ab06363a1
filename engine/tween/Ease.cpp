/*
 * Maps each easing curve to its tweeny function and to the name used in content. EaseValue handles
 * the ends of the range itself and passes the rest to the chosen curve, while the name functions
 * share one table. That table is both searched by name and indexed by enum value, so its order
 * matters.
 */
#include "engine/tween/Ease.h"

#include <cstdint>
// tweeny's headers assume <cstdint> is already in.
#include <tweeny/easing.h>

#include <array>

namespace engine {
namespace {

using E = tweeny::easing;

// Rows must stay in enum order, because EaseName uses the enum value as an index. The size must
// equal the number of rows too: a spare slot would hold a null name, which ParseEase would then
// compare against.
constexpr std::array<std::pair<const char*, Ease>, 32> kNames{{
    {"Default", Ease::Default},
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

} // namespace

float EaseValue(Ease ease, float t) {
    // The exponential and elastic curves only approach their ends; pin them so a finished
    // tween lands exactly on its target.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Running each curve from 0 to 1 makes the result a plain fraction that the caller can scale
    // to its own start and target. There is no default label, so compilers can warn when a new
    // curve has no case.
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine:
        return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine:
        return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    // In curves start slowly, Out curves end slowly and InOut curves do both. At t = 0.5, InQuad
    // gives 0.25, OutQuad 0.75 and InOutQuad 0.5.
    case Ease::InQuad:
        return E::quadraticIn.run(t, 0.0f, 1.0f);
    // Default shares the OutQuad case, so changing this curve changes every tween that leaves its
    // ease unset.
    case Ease::Default:
    case Ease::OutQuad:
        return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
        return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic:
        return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
        return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
        return E::cubicInOut.run(t, 0.0f, 1.0f);
    // Higher powers hold back longer: at t = 0.5, InCubic gives 0.125, InQuart 0.0625 and InQuint
    // 0.03125.
    case Ease::InQuart:
        return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart:
        return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart:
        return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint:
        return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint:
        return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint:
        return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo:
        return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::OutExpo:
        return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::InOutExpo:
        return E::exponentialInOut.run(t, 0.0f, 1.0f);
    // The circular curves take a square root of 1 - t * t, which needs t within the range the
    // checks above ensure. InCirc at 0.6 gives 1 - 0.8 = 0.2.
    case Ease::InCirc:
        return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc:
        return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc:
        return E::circularInOut.run(t, 0.0f, 1.0f);
    // InBack dips below zero first, to about -0.088 at t = 0.5, so callers must accept fractions
    // outside 0 to 1.
    case Ease::InBack:
        return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack:
        return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack:
        return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic:
        return E::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::OutElastic:
        return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutElastic:
        return E::elasticInOut.run(t, 0.0f, 1.0f);
    // Bounce curves stay within 0 to 1 but touch an end more than once: OutBounce first reaches 1
    // near t = 0.364. A result of 1 therefore does not mean the tween has finished.
    case Ease::InBounce:
        return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
        return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce:
        return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, such as a bad cast, which then plays as linear.
    return t;
}

std::span<const std::pair<const char*, Ease>> EaseNames() {
    // The table has static lifetime, so the span and its names stay valid for the whole program.
    return kNames;
}

std::optional<Ease> ParseEase(std::string_view name) {
    // The match is exact and case-sensitive: "OutQuad" is found, "outquad" gives nullopt and
    // leaves the fallback to the caller.
    for (auto& [n, e] : kNames)
        if (name == n) return e;
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    auto i = static_cast<std::size_t>(ease);
    // The bound check keeps a value cast from outside the enum from reading past the table.
    return i < kNames.size() ? kNames[i].first : "Default";
}

} // namespace engine
