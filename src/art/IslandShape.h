#pragma once

namespace game {

/// The first map's island as a height field: a flat plateau (y = 0) ringed by a sandy beach that
/// runs down into the sea. Terrain, colouring and tests of the map layout all read it.
class IslandShape {
public:
    /// Half extents of the plateau ellipse (world units, centred on the origin).
    static constexpr float kRadiusX = 24.0f;
    static constexpr float kRadiusZ = 18.0f;
    /// Height of the drawn water surface and of the solid sea surface the diver floats on.
    static constexpr float kWaterLevel = -0.25f;
    static constexpr float kSeaSurface = -1.0f;
    static constexpr float kSeaFloor = -5.0f;

    /// Signed distance in from the plateau edge (positive on the plateau), wobbled a little.
    static float Inland(float x, float z);
    /// Ground height at a point.
    static float Height(float x, float z);
    /// 0 on sand, 1 on grass, blended over a short band.
    static float Grass(float x, float z);
};

} // namespace game
