/*
 * Assembles a named child completely, with layer, local pose and optional renderer, before
 * attaching it to its parent.
 */
#include "src/art/ArtParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

engine::GameObject& ArtParts::Add(engine::GameObject& parent, const std::string& name, const std::string& mesh,
                                  glm::vec3 position, glm::vec3 euler, bool castShadows) {
    auto child = std::make_unique<engine::GameObject>(name);
    child->SetLayer(parent.Layer());
    child->transform().SetLocalPosition(position);
    child->transform().SetLocalEulerAngles(euler);
    if (!mesh.empty()) {
        auto* r = child->AddComponent<engine::MeshRenderer>();
        r->mesh.shape = mesh;
        r->material.castShadows = castShadows;
    }
    // Ownership moves to the parent here, so the returned reference must not be used after the
    // child is destroyed.
    engine::GameObject* raw = parent.AddChild(std::move(child));
    return *raw;
}

} // namespace game
