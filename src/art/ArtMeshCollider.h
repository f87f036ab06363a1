#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// Gives the MeshCollider on its object the triangles of a named art mesh (by default the one
/// its MeshRenderer draws), so walkable terrain collides exactly where it is drawn.
class ArtMeshCollider : public engine::Component {
public:
    /// Art mesh name; empty takes the MeshRenderer's shape.
    std::string mesh;

    void Awake() override;
};

} // namespace game
