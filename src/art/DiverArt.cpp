#include "src/art/DiverArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "src/art/ArtParts.h"
#include "src/art/BadgeArt.h"
#include "src/art/DiverMeshes.h"

namespace game {

namespace {

/// The part `name` under `parent`, added when missing; one already there (named by the file
/// for its references) gets the same pose and mesh an added one would.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, const std::string& mesh,
                         glm::vec3 position, glm::vec3 euler, bool castShadows) {
    engine::GameObject* part = parent.FindChild(name);
    if (!part) return ArtParts::Add(parent, name, mesh, position, euler, castShadows);
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalEulerAngles(euler);
    if (!mesh.empty() && !part->GetComponent<engine::MeshRenderer>()) {
        auto* r = part->AddComponent<engine::MeshRenderer>();
        r->material.castShadows = castShadows;
        // The part is live: the renderer has already read its (empty) shape.
        engine::MeshShape shape;
        shape.shape = mesh;
        r->SetShape(shape);
    }
    return *part;
}

} // namespace

void DiverArt::Awake() {
    engine::GameObject& root = gameObject();
    // A body that already draws is a built diver (a copy): nothing to do.
    if (engine::GameObject* b = root.FindChild("Body"); b && b->GetComponent<engine::MeshRenderer>()) return;
    const bool s = castShadows;
    using D = DiverMeshes;
    auto& body = Part(root, "Body", "Diver Torso", {0, D::kHipHeight, 0}, {}, s);
    Part(body, "Head", "Diver Head", {0, D::kShoulderHeight + 0.02f, 0}, {}, s);
    Part(body, "LeftArm", "Diver Arm", {-D::kShoulderWidth, D::kShoulderHeight - 0.04f, 0}, {0, 0, -6}, s);
    Part(body, "RightArm", "Diver Arm", {D::kShoulderWidth, D::kShoulderHeight - 0.04f, 0}, {0, 0, 6}, s);
    for (const char* side : {"LeftLeg", "RightLeg"}) {
        float x = side[0] == 'L' ? -D::kHipWidth : D::kHipWidth;
        auto& leg = Part(body, side, "Diver Leg", {x, 0.02f, 0}, {}, s);
        Part(leg, "Fin", "Diver Fin", {0, 0, 0}, {}, s).SetActive(showFins);
    }
    auto& bag = Part(body, "Bag", "Diver Bag", {0, 0.42f, -0.16f}, {}, s);
    Part(bag, "Fish Point", "", {0, 0.05f, -0.17f}, {}, s);
    // A camera-facing word reads at any angle, where a disc seen edge-on vanishes.
    auto& full = Part(root, "Full Marker", "", {0, 2.45f, 0}, {}, false);
    BadgeArt::Dress(full, "badges/full", 0.85f);
    full.SetActive(showFullMarker);
}

} // namespace game
