/*
 * Converts between tick counts, civil dates, Unix time and a packed 64-bit form, and supplies the
 * current time. Dates pass through a whole-day count in both directions, while zone shifts go
 * through Unix seconds and the platform's localtime_r. Calendar reads the system clock unless a
 * fixed time is set, and that fixed time is shared by the whole process. Now derives from UtcNow,
 * so fixing one fixes both.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    static const int cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // Counts the whole years before y with their leap days. For 2000-03-01, yy is 1999: 729635 +
    // 499 - 19 + 4 = 730119, and the next step adds 59 + 1 + 0 for 730179.
    std::int64_t yy = y - 1;
    std::int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    // The month indexes the table directly, so it must be 1 to 12; a day past the month's end runs
    // on into the next month.
    days += cumulative[m - 1] + (leap && m > 2 ? 1 : 0) + (d - 1);
    return days;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    // Shift to the algorithm's 0000-03-01 epoch: 0001-01-01 is day 306 of year 0 counted from March.
    std::int64_t z = days + 306;
    // A 400-year cycle has 146097 days. Starting the year in March puts the leap day last, so one
    // formula covers the month lengths. Day 0 gives z = 306, yoe 0, doy 306 and mp 10, hence 1
    // January, and the year rises to 1.
    std::int64_t era = z / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t yr = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yr + (m <= 2 ? 1 : 0));
}

std::int64_t ZoneOffsetSeconds(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

std::optional<DateTime>& Fixed() {
    static std::optional<DateTime> fixed;
    return fixed;
}

constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;

} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    std::int64_t t = DaysFromCivil(year, month, day) * TicksPerDay;
    t += (std::int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
    return {t, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return {UnixEpochTicks + std::int64_t(seconds * TicksPerSecond), kind};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / TicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / TicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / TicksPerDay, y, m, d);
    return d;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind != DateTimeKind::Local) return {ticks, kind == DateTimeKind::Unspecified ? DateTimeKind::Utc : kind};
    // Guess with the offset at the local reading, then correct once around zone changes.
    auto asUtc = std::time_t((ticks - UnixEpochTicks) / TicksPerSecond);
    // In a zone two hours ahead, 12:00 local is first read as 12:00 UTC; taking off two hours
    // gives 10:00, and the offset at that moment is the one used.
    std::int64_t off = ZoneOffsetSeconds(asUtc - ZoneOffsetSeconds(asUtc));
    return {ticks - off * TicksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    auto at = std::time_t((ticks - UnixEpochTicks) / TicksPerSecond);
    return {ticks + ZoneOffsetSeconds(at) * TicksPerSecond, DateTimeKind::Local};
}

std::int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        std::int64_t utc = ToUniversalTime().ticks;
        // Kind 2 sets the top bit, so a stored local time is a negative number.
        return static_cast<std::int64_t>((std::uint64_t(utc) & std::uint64_t(kTicksMask)) | (std::uint64_t(2) << 62));
    }
    return static_cast<std::int64_t>((std::uint64_t(ticks) & std::uint64_t(kTicksMask)) | (std::uint64_t(kind) << 62));
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    auto u = std::uint64_t(binary);
    auto kind = static_cast<DateTimeKind>(u >> 62);
    std::int64_t t = std::int64_t(u & std::uint64_t(kTicksMask));
    // The shift uses this machine's zone, so a value saved in another zone keeps its moment but
    // shows a different local reading.
    if (kind == DateTimeKind::Local) return DateTime{t, DateTimeKind::Utc}.ToLocalTime();
    if (int(kind) == 3) kind = DateTimeKind::Local; // never written; read as local
    return {t, kind};
}

std::string DateTime::ToIso() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

DateTime Calendar::UtcNow() {
    if (Fixed()) return *Fixed();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // One microsecond is ten ticks of 100 ns.
    auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10;
    return {DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc};
}

DateTime Calendar::Now() {
    return UtcNow().ToLocalTime();
}

void Calendar::SetFixedUtc(const DateTime* utc) {
    // The ticks are copied and labelled Utc, whatever kind came in.
    if (utc)
        Fixed() = DateTime{utc->ticks, DateTimeKind::Utc};
    else
        Fixed().reset();
}

void Calendar::Advance(double seconds) {
    if (Fixed()) Fixed() = Fixed()->AddSeconds(seconds);
}

} // namespace engine
