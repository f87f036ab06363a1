#pragma once

#include <string>

namespace BrivoExtension {

/// Clock texts of a whole number of seconds (0 or more).
class TimeExtension {
public:
    /// "hh:mm:ss"; hours keep all their digits past 99.
    static std::string GetHourFormat(int second);
    /// "mm:ss"; minutes are not capped at 59.
    static std::string GetMinuteFormat(int second);
    /// The number, two digits at least.
    static std::string GetSecondFormat(int second);
};

} // namespace BrivoExtension
