#pragma once

#include "engine/render/Mesh.h"

namespace engine {

/// Whether every edge of the mesh is shared by exactly one triangle on each side, so that
/// only the faces toward a viewer can ever be seen (positions closer than 1e-4 count as one).
/// Closed meshes can skip their back faces even in the shadow map.
bool IsClosedSurface(const Mesh& mesh);

} // namespace engine
