/*
 * Assembles a visitor on waking by hanging a torso under its object and the head and limbs under
 * that torso, so moving the body carries the rest along.
 */
#include "src/art/VisitorArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/art/ArtParts.h"
#include "src/art/VisitorMeshes.h"

#include <string>

namespace game {

void VisitorArt::Awake() {
    engine::GameObject& root = gameObject();
    // A body that already draws is a built visitor (a copy): nothing to do.
    if (root.FindChild("Body")) return;
    using V = VisitorMeshes;
    // A variant outside the table, -1 included, is replaced by a random look, and built_ keeps the
    // one used.
    built_ = variant >= 0 && variant < V::kVariants ? variant : engine::Random::Range(0, V::kVariants);
    const std::string n = std::to_string(built_);
    const bool s = castShadows;
    auto& body = ArtParts::Add(root, "Body", "Visitor Torso " + n, {0, V::kHipHeight, 0}, {}, s);
    ArtParts::Add(body, "Head", "Visitor Head " + n, {0, V::kShoulderHeight + 0.04f, 0}, {}, s);
    const float sw = V::ShoulderWidth(built_);
    ArtParts::Add(body, "LeftArm", "Visitor Arm " + n, {-sw, V::kShoulderHeight - 0.02f, 0}, {0, 0, -5}, s);
    ArtParts::Add(body, "RightArm", "Visitor Arm " + n, {sw, V::kShoulderHeight - 0.02f, 0}, {0, 0, 5}, s);
    // Leg positions are relative to the body, whose origin is the hips, so their height is 0.
    ArtParts::Add(body, "LeftLeg", "Visitor Leg " + n, {-V::kHipWidth, 0.0f, 0}, {}, s);
    ArtParts::Add(body, "RightLeg", "Visitor Leg " + n, {V::kHipWidth, 0.0f, 0}, {}, s);
}

} // namespace game
