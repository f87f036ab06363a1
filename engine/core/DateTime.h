#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar date and time as 100 ns ticks since midnight, 1 January of year 1, with a kind
/// telling whether the ticks count universal or local time.
struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86400;
    /// Ticks at 1970-01-01T00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((ticks / (TicksPerSecond * 3600)) % 24); }
    int Minute() const { return int((ticks / (TicksPerSecond * 60)) % 60); }
    int Second() const { return int((ticks / TicksPerSecond) % 60); }
    /// Midnight of the same day, same kind.
    DateTime Date() const { return {ticks - ticks % TicksPerDay, kind}; }
    double UnixSeconds() const { return double(ticks - UnixEpochTicks) / TicksPerSecond; }

    /// Local times are shifted by the machine's zone offset at that moment; others unchanged.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    DateTime AddSeconds(double s) const { return {ticks + std::int64_t(s * TicksPerSecond), kind}; }
    double SecondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / TicksPerSecond; }

    /// The signed 64-bit form: low 62 bits ticks, top two bits the kind; a local time is stored
    /// as its universal ticks with kind Local.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t binary);

    /// "YYYY-MM-DDTHH:MM:SS" (for logs).
    std::string ToIso() const;

    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

/// The calendar service: the local and universal "now". Tests fix it.
class Calendar {
public:
    static DateTime Now();
    static DateTime UtcNow();
    /// Fixes the clock at a universal time (null restores the system clock).
    static void SetFixedUtc(const DateTime* utc);
    /// Moves a fixed clock forward.
    static void Advance(double seconds);
};

} // namespace engine
