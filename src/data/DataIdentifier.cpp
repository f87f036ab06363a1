#include "src/data/DataIdentifier.h"

#include <fmt/format.h>

#include <random>

void DataIdentifier::ResetID() {
    UniqueID = NewID();
}

std::string DataIdentifier::NewID() {
    // Not the game's seeded generator: ids must differ across runs.
    static std::random_device device;
    static std::mt19937_64 gen(((std::uint64_t)device() << 32) ^ device());
    return fmt::format("{:016x}{:016x}", gen(), gen());
}
