/*
 * Compares calendar dates from year down to day; the first part that differs decides, so 1 January
 * is after 31 December of the year before.
 */
#include "src/core/DateTimeExtension.h"

namespace BrivoExtension {

bool DateTimeExtension::IsDayAfter(const engine::DateTime& current, const engine::DateTime& compare) {
    if (current.Year() != compare.Year()) return current.Year() > compare.Year();
    if (current.Month() != compare.Month()) return current.Month() > compare.Month();
    return current.Day() > compare.Day();
}

} // namespace BrivoExtension
