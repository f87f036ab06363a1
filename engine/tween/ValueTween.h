#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Tweens of plain values handed to a callback: counters and typed-out text.
class ValueTween {
public:
    /// `onValue` gets the value after every step.
    static Tween Count(float from, float to, float duration, std::function<void(float)> onValue);
    /// Rounded to the nearest integer; `onValue` runs on the first step and whenever the number changes.
    static Tween CountInt(int from, int to, float duration, std::function<void(int)> onValue);
    /// Reveals `text` one character (UTF-8 code point) at a time; inline `<...>` tags appear
    /// whole and take no time, closing tags come with the character they close. `setter` runs
    /// whenever the visible part changes.
    static Tween TypeText(std::string text, float duration, std::function<void(const std::string&)> setter);

    /// Byte length of the text showing the first k characters, for k = 0..count.
    static std::vector<std::size_t> TypingCuts(std::string_view text);
};

} // namespace engine
