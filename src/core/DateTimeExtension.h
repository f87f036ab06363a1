#pragma once

#include "engine/core/DateTime.h"

namespace BrivoExtension {

class DateTimeExtension {
public:
    /// True when the calendar date of `current` is later than that of `compare` (time of day ignored).
    static bool IsDayAfter(const engine::DateTime& current, const engine::DateTime& compare);
};

} // namespace BrivoExtension
