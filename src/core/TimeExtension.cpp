/*
 * Splits a count of seconds into padded clock fields by integer division and remainder.
 */
#include "src/core/TimeExtension.h"

#include <fmt/format.h>

namespace BrivoExtension {

std::string TimeExtension::GetHourFormat(int second) {
    // 3725 gives h = 1, m = 125 / 60 = 2 and s = 5: \"01:02:05\".
    const int h = second / 3600, m = (second % 3600) / 60, s = second % 60;
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

std::string TimeExtension::GetMinuteFormat(int second) {
    return fmt::format("{:02}:{:02}", second / 60, second % 60);
}

std::string TimeExtension::GetSecondFormat(int second) {
    return fmt::format("{:02}", second);
}

} // namespace BrivoExtension
