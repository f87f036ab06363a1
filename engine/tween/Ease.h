#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

/// Easing curves by their content names. `Default` (and an unset ease) plays as OutQuad.
enum class Ease : std::uint8_t {
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased fraction of `t` in [0, 1]; exactly 0 at 0 and 1 at 1 for every curve
/// (Back and Elastic overshoot in between).
float EaseValue(Ease ease, float t);

/// Every curve with its content name, in enum order.
std::span<const std::pair<const char*, Ease>> EaseNames();
std::optional<Ease> ParseEase(std::string_view name);
const char* EaseName(Ease ease);

} // namespace engine
