#pragma once

#include <cstdint>

namespace engine {

/// Names one started routine; a default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    explicit operator bool() const { return Valid(); }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
