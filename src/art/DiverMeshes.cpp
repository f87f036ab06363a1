/*
 * Models the diver as separate parts facing +z, which DiverArt assembles into a hierarchy under
 * the torso. Head, arm and leg are built around the joint they turn on, so rotating the part's
 * object swings it from the neck, shoulder or hip. Offsets here and the joint positions in the
 * header and DiverArt describe one figure and have to change together.
 */
#include "src/art/DiverMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {
// Sleeves share kSuit with the chest and legs share kSuitDark with the hip block, so a change here
// keeps both sides of each joint matching.
const Color kSuit = ArtKit::Hex("#2F6FD6");
const Color kSuitDark = ArtKit::Hex("#1F4C9C");
const Color kTrim = ArtKit::Hex("#FFC93C");
const Color kSkin = ArtKit::Hex("#F5C49C");
const Color kHair = ArtKit::Hex("#5A3A22");
} // namespace

// DiverArt asks for the body parts by these exact strings. One arm, one leg and one fin mesh serve
// both sides, so those three shapes must stay symmetric in x.
void DiverMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Diver Torso", 1, [](std::uint32_t) { return Torso(); }});
    entries.push_back({"Diver Head", 1, [](std::uint32_t) { return Head(); }});
    entries.push_back({"Diver Arm", 1, [](std::uint32_t) { return Arm(); }});
    entries.push_back({"Diver Leg", 1, [](std::uint32_t) { return Leg(); }});
    entries.push_back({"Diver Fin", 1, [](std::uint32_t) { return Fin(); }});
    entries.push_back({"Diver Bag", 1, [](std::uint32_t) { return Bag(); }});
    entries.push_back({"Full Marker", 1, [](std::uint32_t) { return FullMarker(); }});
}

Mesh DiverMeshes::Torso() {
    Mesh m;
    // The hip block ends at y = 0.27 and the chest begins at 0.21. This overlap closes the waist,
    // and the belt, from 0.19 to 0.25, covers the seam.
    MeshKit::Append(m, MeshKit::RoundedBox({0.42f, 0.3f, 0.26f}, 0.08f, 2, kSuitDark), ArtKit::Pose({0, 0.12f, 0}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.5f, 0.42f, 0.3f}, 0.1f, 2, kSuit), ArtKit::Pose({0, 0.42f, 0}));
    // A yellow stripe across the chest and a belt read well from above.
    MeshKit::Append(m, MeshKit::Box({0.51f, 0.07f, 0.31f}, kTrim), ArtKit::Pose({0, 0.5f, 0}));
    MeshKit::Append(m, MeshKit::Box({0.44f, 0.06f, 0.28f}, ArtKit::Hex("#333344")), ArtKit::Pose({0, 0.22f, 0}));
    // The buckle's front is at z = 0.155 against the belt's 0.14, so it stands out instead of
    // sharing the belt's surface.
    MeshKit::Append(m, MeshKit::Box({0.1f, 0.07f, 0.02f}, ArtKit::Hex("#C0C0C8")), ArtKit::Pose({0, 0.22f, 0.145f}));
    return m;
}

Mesh DiverMeshes::Head() {
    // Neck at the origin.
    Mesh m;
    // The neck runs from -0.01 to 0.09 and the skull starts at 0.04, so the head stays attached.
    MeshKit::Append(m, MeshKit::Cylinder(0.08f, 0.08f, 0.1f, 8, kSkin), ArtKit::Pose({0, 0.04f, 0}));
    MeshKit::Append(m, MeshKit::Sphere(0.21f, 12, 8, kSkin), ArtKit::Pose({0, 0.25f, 0}));
    // Hair cap, a little back.
    Mesh hair = MeshKit::Sphere(0.225f, 12, 8, kHair);
    // Points below the sloping plane y = -0.02 - 0.3z are lifted onto it, which flattens the
    // sphere's underside into a cap. Before posing, that edge is at -0.08 for z = 0.2 and at 0.04
    // for z = -0.2.
    ArtKit::Deform(hair, [](glm::vec3 p) { return glm::vec3(p.x, std::max(p.y, -0.02f + -p.z * 0.3f), p.z); });
    MeshKit::Append(m, hair, ArtKit::Pose({0, 0.28f, -0.02f}));
    // Mask on the forehead-eyes, a snorkel on the side.
    MeshKit::Append(m, MeshKit::RoundedBox({0.32f, 0.13f, 0.08f}, 0.04f, 1, ArtKit::Hex("#9FE7F5")),
                    ArtKit::Pose({0, 0.29f, 0.18f}));
    MeshKit::Append(m, MeshKit::Box({0.36f, 0.04f, 0.3f}, ArtKit::Hex("#FF5A5F")), ArtKit::Pose({0, 0.29f, 0.04f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.03f, 0.03f, 0.36f, 6, ArtKit::Hex("#FF5A5F")),
                    ArtKit::Pose({0.2f, 0.38f, 0.02f}));
    // The mask's front face is at z = 0.22; centred at 0.215 with radius 0.025, the eyes show 0.02
    // in front of it.
    for (float s : {-1.0f, 1.0f})
        MeshKit::Append(m, MeshKit::Sphere(0.025f, 5, 3, ArtKit::Hex("#2B2B3A")),
                        ArtKit::Pose({s * 0.07f, 0.28f, 0.215f}));
    MeshKit::Append(m, MeshKit::Box({0.08f, 0.02f, 0.02f}, ArtKit::Hex("#B8665A")), ArtKit::Pose({0, 0.17f, 0.2f}));
    return m;
}

Mesh DiverMeshes::Arm() {
    // Shoulder at the origin, hanging down -y.
    Mesh m;
    MeshKit::Append(m, MeshKit::Capsule(0.075f, 0.42f, 8, 2, kSuit), ArtKit::Pose({0, -0.18f, 0}));
    // The cuff is 0.16 wide against a sleeve 0.15 across, so it shows as a thin band all round.
    MeshKit::Append(m, MeshKit::Box({0.16f, 0.05f, 0.16f}, kTrim), ArtKit::Pose({0, -0.34f, 0}));
    MeshKit::Append(m, MeshKit::Sphere(0.075f, 8, 5, kSkin), ArtKit::Pose({0, -0.45f, 0}));
    return m;
}

Mesh DiverMeshes::Leg() {
    // Hip at the origin, standing on y = -hip height.
    Mesh m;
    MeshKit::Append(m, MeshKit::Capsule(0.095f, 0.72f, 8, 2, kSuitDark), ArtKit::Pose({0, -0.38f, 0}));
    // The sole is at -0.75 - 0.05 = -0.8, which is -kHipHeight; a new hip height needs a new leg
    // length. The boot is shifted toward +z for the toes.
    MeshKit::Append(m, MeshKit::RoundedBox({0.16f, 0.1f, 0.26f}, 0.04f, 1, ArtKit::Hex("#2B2B3A")),
                    ArtKit::Pose({0, -0.75f, 0.05f}));
    return m;
}

Mesh DiverMeshes::Fin() {
    // Worn on the foot; hinged at the ankle (the leg's foot).
    Mesh m;
    // Drawn with y running from heel to tip, then turned 90 degrees about x so the blade lies flat
    // and points forward, from z = 0.1 to 0.52. The drop to the foot is baked into the mesh
    // because DiverArt puts the fin at the leg's own origin.
    std::vector<glm::vec2> outline = {{-0.1f, 0.0f}, {0.1f, 0.0f},    {0.16f, 0.42f}, {0.05f, 0.36f},
                                      {0.0f, 0.4f},  {-0.05f, 0.36f}, {-0.16f, 0.42f}};
    MeshKit::Append(m, MeshKit::Extrude(outline, 0.03f, kTrim), ArtKit::Pose({0, -0.78f, 0.1f}, {90, 0, 0}));
    MeshKit::Append(m, MeshKit::Box({0.18f, 0.08f, 0.2f}, ArtKit::Hex("#2B2B3A")), ArtKit::Pose({0, -0.76f, 0.05f}));
    return m;
}

Mesh DiverMeshes::Bag() {
    // A mesh basket worn on the back; its origin is the middle of the back.
    Mesh m;
    const Color net = ArtKit::Hex("#FF8C42"), rim = ArtKit::Hex("#C8602A");
    // The basket fills z = 0 to -0.34, all behind the origin. DiverArt's "Fish Point" at z = -0.17
    // is the middle of that depth, so move both together.
    MeshKit::Append(m, MeshKit::Box({0.46f, 0.06f, 0.34f}, rim), ArtKit::Pose({0, -0.2f, -0.17f}));
    for (float sx : {-1.0f, 1.0f})
        MeshKit::Append(m, MeshKit::Box({0.04f, 0.42f, 0.34f}, net), ArtKit::Pose({sx * 0.21f, 0, -0.17f}));
    MeshKit::Append(m, MeshKit::Box({0.46f, 0.42f, 0.04f}, net), ArtKit::Pose({0, 0, -0.33f}));
    MeshKit::Append(m, MeshKit::Box({0.46f, 0.42f, 0.04f}, net), ArtKit::Pose({0, 0, -0.01f}));
    MeshKit::Append(m, MeshKit::Box({0.5f, 0.05f, 0.38f}, rim), ArtKit::Pose({0, 0.21f, -0.17f}));
    // The straps lie at z = 0.005 to 0.035, on the wearer's side of the basket. With the bag hung
    // at z = -0.16 they sink slightly into the torso's back at -0.15.
    for (float sx : {-1.0f, 1.0f})
        MeshKit::Append(m, MeshKit::Box({0.05f, 0.5f, 0.03f}, ArtKit::Hex("#333344")),
                        ArtKit::Pose({sx * 0.14f, 0.05f, 0.02f}));
    return m;
}

Mesh DiverMeshes::FullMarker() {
    // A red badge with an exclamation mark, floated over a full diver.
    Mesh m;
    MeshKit::Append(m, MeshKit::Cylinder(0.28f, 0.28f, 0.08f, 16, ArtKit::Hex("#F0544F")),
                    ArtKit::Pose({0, 0, 0}, {90, 0, 0}));
    // The mark is shifted toward -z and stands 0.02 out of the disc on that side, which makes -z
    // the side to read it from.
    MeshKit::Append(m, MeshKit::Box({0.08f, 0.26f, 0.1f}, Color::White()), ArtKit::Pose({0, 0.05f, -0.01f}));
    MeshKit::Append(m, MeshKit::Box({0.08f, 0.07f, 0.1f}, Color::White()), ArtKit::Pose({0, -0.15f, -0.01f}));
    return m;
}

} // namespace game
