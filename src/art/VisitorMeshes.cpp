/*
 * Models the parts of a hall visitor in four looks. A table holds the colours and build of each
 * look, and the part builders read their row from it and assemble simple solids around the joint
 * where the part hinges. AddTo publishes the builders under names ending in the look's number,
 * which VisitorArt puts together again when it assembles a body. The joint heights in the header
 * are shared by both sides, so part shapes and part placement have to agree with them.
 */
#include "src/art/VisitorMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

// Colours are kept as hex text and parsed when a part is built, which lets the table be constexpr.
struct Look {
    const char* shirt;
    const char* trousers;
    const char* skin;
    const char* hair;
    const char* shoes;
    float build; ///< width of the torso
    bool longHair;
    bool cap;
};

// A tourist in a red tee, a woman in teal, an older man in a striped shirt, a kid-sized look in a cap.
constexpr Look kLooks[VisitorMeshes::kVariants] = {
    {"#E4572E", "#3B5BA5", "#F1C27D", "#3A2A1E", "#FFFFFF", 1.0f, false, false},
    {"#17BEBB", "#2E2E3A", "#8D5524", "#1B1B1B", "#D94F70", 0.9f, true, false},
    {"#F4E04D", "#6B4E3D", "#FFDBAC", "#B8B8B8", "#5B3A29", 1.12f, false, false},
    {"#7A4FBF", "#4A7C59", "#C68642", "#2B1B0F", "#F2F2F2", 0.95f, false, true},
};

// Out-of-range numbers are pulled to the nearest row, so -1 gives look 0 and 9 gives look 3, and
// the table is never read outside its bounds.
const Look& L(int v) {
    return kLooks[std::clamp(v, 0, VisitorMeshes::kVariants - 1)];
}

} // namespace

// The torso's width scales by the same build factor, so the arms stay at its sides: look 2 gets
// 0.27 * 1.12, about 0.302.
float VisitorMeshes::ShoulderWidth(int variant) {
    return 0.27f * L(variant).build;
}

void VisitorMeshes::AddTo(std::vector<ArtEntry>& entries) {
    for (int v = 0; v < kVariants; ++v) {
        const std::string n = std::to_string(v);
        // v is captured by value because the builder may run after the loop has ended.
        entries.push_back({"Visitor Torso " + n, 1, [v](std::uint32_t) { return Torso(v); }});
        entries.push_back({"Visitor Head " + n, 1, [v](std::uint32_t) { return Head(v); }});
        entries.push_back({"Visitor Arm " + n, 1, [v](std::uint32_t) { return Arm(v); }});
        entries.push_back({"Visitor Leg " + n, 1, [v](std::uint32_t) { return Leg(v); }});
    }
}

Mesh VisitorMeshes::Torso(int v) {
    const Look& l = L(v);
    const Color shirt = ArtKit::Hex(l.shirt);
    Mesh m;
    // The trousers reach up to 0.19 and the shirt starts at 0.17, so the overlap closes the waist.
    MeshKit::Append(m, MeshKit::RoundedBox({0.38f * l.build, 0.22f, 0.24f}, 0.07f, 2, ArtKit::Hex(l.trousers)),
                    ArtKit::Pose({0, 0.08f, 0}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.46f * l.build, 0.46f, 0.27f}, 0.1f, 2, shirt),
                    ArtKit::Pose({0, 0.4f, 0}));
    // The stripes are tied to row 2 of kLooks by its index, so reordering the table would put them
    // on another shirt. They are 0.01 larger than the shirt in depth, which leaves them 0.005
    // proud at the front.
    if (v == 2) // stripes
        for (float y : {0.3f, 0.42f, 0.54f})
            MeshKit::Append(m, MeshKit::Box({0.47f * l.build, 0.035f, 0.28f}, ArtKit::Shade(shirt, 0.7f)),
                            ArtKit::Pose({0, y, 0}));
    // A collar and a little chest pocket or print so the front reads from above.
    MeshKit::Append(m, MeshKit::Box({0.18f, 0.04f, 0.05f}, ArtKit::Shade(shirt, 0.8f)),
                    ArtKit::Pose({0, 0.62f, 0.11f}));
    MeshKit::Append(m, MeshKit::Box({0.09f, 0.08f, 0.02f}, ArtKit::Shade(shirt, 1.25f)),
                    ArtKit::Pose({0.1f, 0.48f, 0.14f}));
    return m;
}

Mesh VisitorMeshes::Head(int v) {
    const Look& l = L(v);
    const Color skin = ArtKit::Hex(l.skin), hairC = ArtKit::Hex(l.hair);
    Mesh m;
    MeshKit::Append(m, MeshKit::Cylinder(0.07f, 0.07f, 0.1f, 8, skin), ArtKit::Pose({0, 0.04f, 0}));
    MeshKit::Append(m, MeshKit::Sphere(0.19f, 12, 8, skin), ArtKit::Pose({0, 0.24f, 0}));
    Mesh hair = MeshKit::Sphere(0.2f, 12, 8, hairC);
    // Vertices below a sloping cut are raised onto it, not removed, so the sphere keeps its
    // triangles and becomes a cap of hair.
    ArtKit::Deform(hair, [](glm::vec3 p) { return glm::vec3(p.x, std::max(p.y, -0.01f + -p.z * 0.35f), p.z); });
    MeshKit::Append(m, hair, ArtKit::Pose({0, 0.27f, -0.02f}));
    if (l.longHair)
        MeshKit::Append(m, MeshKit::RoundedBox({0.34f, 0.3f, 0.1f}, 0.04f, 1, hairC), ArtKit::Pose({0, 0.16f, -0.14f}));
    if (l.cap) {
        MeshKit::Append(m, MeshKit::Cylinder(0.2f, 0.19f, 0.08f, 12, ArtKit::Hex("#F0544F")),
                        ArtKit::Pose({0, 0.38f, 0}));
        MeshKit::Append(m, MeshKit::Box({0.26f, 0.02f, 0.16f}, ArtKit::Hex("#F0544F")), ArtKit::Pose({0, 0.35f, 0.2f}));
    }
    for (float s : {-1.0f, 1.0f})
        MeshKit::Append(m, MeshKit::Sphere(0.024f, 5, 3, ArtKit::Hex("#2B2B3A")),
                        ArtKit::Pose({s * 0.065f, 0.26f, 0.175f}));
    MeshKit::Append(m, MeshKit::Box({0.07f, 0.018f, 0.02f}, ArtKit::Hex("#B8665A")), ArtKit::Pose({0, 0.16f, 0.175f}));
    return m;
}

// The sleeve is thicker than the bare arm, 0.075 against 0.062, so the skin disappears inside it
// without a visible seam.
Mesh VisitorMeshes::Arm(int v) {
    const Look& l = L(v);
    Mesh m;
    MeshKit::Append(m, MeshKit::Capsule(0.075f, 0.2f, 8, 2, ArtKit::Hex(l.shirt)), ArtKit::Pose({0, -0.08f, 0}));
    MeshKit::Append(m, MeshKit::Capsule(0.062f, 0.34f, 8, 2, ArtKit::Hex(l.skin)), ArtKit::Pose({0, -0.27f, 0}));
    return m;
}

Mesh VisitorMeshes::Leg(int v) {
    // Hip at the origin, the sole at -kHipHeight.
    const Look& l = L(v);
    Mesh m;
    MeshKit::Append(m, MeshKit::Capsule(0.09f, 0.74f, 8, 2, ArtKit::Hex(l.trousers)), ArtKit::Pose({0, -0.38f, 0}));
    // Raising the shoe by half its 0.09 height puts the sole exactly at -kHipHeight. With the hips
    // placed at that height, the feet meet the floor.
    MeshKit::Append(m, MeshKit::RoundedBox({0.15f, 0.09f, 0.26f}, 0.04f, 1, ArtKit::Hex(l.shoes)),
                    ArtKit::Pose({0, -kHipHeight + 0.045f, 0.05f}));
    return m;
}

} // namespace game
