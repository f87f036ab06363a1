#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// Small helpers for art components that build child parts.
class ArtParts {
public:
    /// A child named `name` at a local pose drawing the art mesh `mesh` (none when empty).
    static engine::GameObject& Add(engine::GameObject& parent, const std::string& name, const std::string& mesh,
                                   glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), bool castShadows = true);
};

} // namespace game
