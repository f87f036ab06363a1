#pragma once

#include "engine/nav/NavGeometry.h"

#include <cstdint>

namespace engine {

class World;

/// Which scene objects a bake takes and as what area, by layer bits (1 << layer).
struct NavGatherSettings {
    std::uint32_t walkableLayers = 1u << 13;
    std::uint32_t seaLayers = 1u << 11;
    /// Solid geometry that blocks but is never walked on.
    std::uint32_t obstacleLayers = 0;

    /// Area for an object on `layer`, or false when the bake ignores that layer.
    bool AreaForLayer(int layer, std::uint8_t& area) const {
        std::uint32_t bit = (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
        if (walkableLayers & bit)
            area = NavArea::Walkable;
        else if (seaLayers & bit)
            area = NavArea::Sea;
        else if (obstacleLayers & bit)
            area = NavArea::NotWalkable;
        else
            return false;
        return true;
    }
};

/// Supplies world-space triangles to a bake (colliders, meshes, or fixed geometry in tests).
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    virtual void Gather(World& world, const NavGatherSettings& settings, NavGeometry& out) = 0;
};

} // namespace engine
