#pragma once

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSettings.h"

#include <memory>

namespace engine {

/// Voxelises a triangle soup tile by tile into tile-cache layers and builds the mesh from them.
/// Triangles steeper than the agent slope are not walked on whatever their area.
class NavMeshBuilder {
public:
    /// Null (logged) when the geometry is empty or Recast fails.
    static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry, const NavMeshSettings& settings);
};

} // namespace engine
