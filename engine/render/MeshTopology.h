#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Whether every edge of the mesh is shared by exactly one triangle on each side, so that
/// only the faces toward a viewer can ever be seen (positions closer than 1e-4 count as one).
/// Closed meshes can skip their back faces even in the shadow map.
bool IsClosedSurface(const Mesh& mesh);

/// The mesh's triangles over positions alone, each distinct position once (flat-shaded meshes
/// repeat every corner per face). Depth-only passes shade far fewer vertices this way.
struct PositionMesh {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
};
PositionMesh SharePositions(const Mesh& mesh);

} // namespace engine
