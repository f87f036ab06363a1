#include "src/art/DiverArt.h"

#include "engine/core/GameObject.h"
#include "src/art/ArtParts.h"
#include "src/art/DiverMeshes.h"

namespace game {

void DiverArt::Awake() {
    engine::GameObject& root = gameObject();
    if (root.FindChild("Body")) return;
    const bool s = castShadows;
    using D = DiverMeshes;
    auto& body = ArtParts::Add(root, "Body", "Diver Torso", {0, D::kHipHeight, 0}, {}, s);
    ArtParts::Add(body, "Head", "Diver Head", {0, D::kShoulderHeight + 0.02f, 0}, {}, s);
    ArtParts::Add(body, "LeftArm", "Diver Arm", {-D::kShoulderWidth, D::kShoulderHeight - 0.04f, 0}, {0, 0, -6}, s);
    ArtParts::Add(body, "RightArm", "Diver Arm", {D::kShoulderWidth, D::kShoulderHeight - 0.04f, 0}, {0, 0, 6}, s);
    for (const char* side : {"LeftLeg", "RightLeg"}) {
        float x = side[0] == 'L' ? -D::kHipWidth : D::kHipWidth;
        auto& leg = ArtParts::Add(body, side, "Diver Leg", {x, 0.02f, 0}, {}, s);
        ArtParts::Add(leg, "Fin", "Diver Fin", {0, 0, 0}, {}, s).SetActive(showFins);
    }
    auto& bag = ArtParts::Add(body, "Bag", "Diver Bag", {0, 0.42f, -0.16f}, {}, s);
    ArtParts::Add(bag, "Fish Point", "", {0, 0.05f, -0.17f});
    ArtParts::Add(root, "Full Marker", "Full Marker", {0, 2.3f, 0}, {}, false).SetActive(showFullMarker);
}

} // namespace game
