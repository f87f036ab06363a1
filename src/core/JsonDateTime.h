#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>

namespace BrivoExtension {

/// A date and time in its saved form: the signed 64-bit binary with the kind in the top bits.
struct JsonDateTime {
    std::int64_t value = 0;

    JsonDateTime() = default;
    explicit JsonDateTime(const engine::DateTime& dateTime) : value(dateTime.ToBinary()) {}

    engine::DateTime ToDateTime() const { return engine::DateTime::FromBinary(value); }
};

} // namespace BrivoExtension
