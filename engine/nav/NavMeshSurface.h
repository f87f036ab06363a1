#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavGeometrySource.h"
#include "engine/nav/NavMeshSettings.h"

#include <cstdint>

namespace engine {

/// Bakes the world's navigation mesh from the scene once the scene has loaded (at Start),
/// gathering the geometry of the world's sources by layer.
class NavMeshSurface : public Behaviour {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 48;
    /// Layer bits baked as walkable ground, as sea surface and as solid blockers.
    std::uint32_t walkableLayers = 1u << 13;
    std::uint32_t seaLayers = 1u << 11;
    std::uint32_t obstacleLayers = 0;
    bool bakeOnStart = true;

    NavMeshSettings Settings() const;
    NavGatherSettings Gather() const;

    /// Gathers and bakes now; false (the old mesh stays) when nothing could be built.
    bool Bake();

protected:
    void Start() override;
};

} // namespace engine
