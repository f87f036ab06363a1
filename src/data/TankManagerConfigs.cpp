/*
 * Picks one of the configured waiting times by random index, with a fixed fallback.
 */
#include "src/data/TankManagerConfigs.h"

#include "engine/core/Random.h"

float TankManagerConfigs::DrawBreakTime() const {
    if (RandomTimes.empty()) return 300.0f;
    return RandomTimes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(RandomTimes.size())))];
}
