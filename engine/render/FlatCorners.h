#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// A faceted mesh with its corners shared between faces. Each triangle's last corner (the one
/// GL takes flat attributes from) carries that face's normal and colour and is shared only with
/// faces whose normal and colour are the same; its other two corners are any vertex at the same
/// position and uv. Drawn with the face's light taken flat, it shows what the faceted mesh
/// shows with about a third of the vertices.
struct FlatCornerMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Nothing when some triangle's corners differ in normal or colour (it needs them blended), or
/// an index is out of range. Triangles keep their order and winding (corners may turn round).
std::optional<FlatCornerMesh> ShareFlatCorners(const Mesh& mesh);

} // namespace engine
