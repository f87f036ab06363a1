/*
 * Draws all numbers from one shared Mersenne Twister with a fixed default seed, so each call
 * shifts the results of later ones.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}

std::uint32_t Random::NextU32() {
    return static_cast<std::uint32_t>(Engine()());
}

float Random::Value() {
    // The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        // Scales the draw by its high bits: with span 10, a draw of 2^31 gives 5. The 64-bit
        // product cannot overflow.
        return static_cast<int>(min + static_cast<std::int64_t>((std::uint64_t(NextU32()) * span) >> 32));
    }
    // Reversed: (max, min]
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>((std::uint64_t(NextU32()) * span) >> 32));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    float a = Range(0.0f, 6.28318530718f);
    // The square root spreads points evenly by area; a plain Value() would crowd the centre.
    float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

glm::vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.28318530718f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

glm::vec3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

} // namespace engine
