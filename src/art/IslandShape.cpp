#include "src/art/IslandShape.h"

#include "src/art/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

float IslandShape::Inland(float x, float z) {
    float q = std::sqrt((x / kRadiusX) * (x / kRadiusX) + (z / kRadiusZ) * (z / kRadiusZ));
    float angle = std::atan2(z, x);
    // Noise around the outline, sampled on a circle so it closes on itself.
    float wobble = ArtKit::Noise(std::cos(angle) * 2.5f + 10.0f, std::sin(angle) * 2.5f + 10.0f, 7) - 0.5f;
    return (1.0f - q) * 20.0f + wobble * 3.0f;
}

float IslandShape::Height(float x, float z) {
    float e = Inland(x, z);
    if (e >= 0.0f) return 0.0f;
    float d = -e;
    if (d <= 7.0f) return -1.3f * Smooth(d / 7.0f);
    return std::max(kSeaFloor, -1.3f - (d - 7.0f) * 0.45f);
}

float IslandShape::Grass(float x, float z) {
    // Two rotated octaves so the edge follows no grid direction.
    float u = x * 0.17f + z * 0.09f, v = z * 0.17f - x * 0.09f;
    float jag = (ArtKit::Noise(u, v, 11) - 0.5f) * 8.0f + (ArtKit::Noise(v * 2.3f + 3.0f, u * 2.3f, 12) - 0.5f) * 2.5f;
    return Smooth((Inland(x, z) - 4.0f + jag) / 1.5f);
}

} // namespace game
