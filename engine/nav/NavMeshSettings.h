#pragma once

namespace engine {

/// Agent size and voxel resolution of a bake. Distances in metres, slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step an agent walks up.
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    /// Tile edge in cells; obstacles rebuild only the tiles they touch.
    int tileSize = 48;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    int maxObstacles = 256;
};

} // namespace engine
