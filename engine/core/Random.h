#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <random>

namespace engine {

/// The game's seeded random generator. Integer ranges exclude the maximum, float ranges
/// include both ends; a reversed range is read from the other side. Same seed, same numbers.
class Random {
public:
    static void InitState(std::uint32_t seed);
    /// Uniform in [0, 1].
    static float Value();
    /// [min, max) for min < max; min when equal; (max, min] when reversed.
    static int Range(int min, int max);
    /// [min, max] (either order).
    static float Range(float min, float max);
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static std::uint32_t NextU32();

private:
    static std::mt19937& Engine();
};

} // namespace engine
