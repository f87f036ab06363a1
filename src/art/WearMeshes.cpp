/*
 * Builds the hats and bags a character wears, and the statues on their plinths. AddTo registers a
 * builder for each under a fixed name. Hats are modelled around their own origin, while bags are
 * shifted toward negative z, behind the straps. The statues share one builder that takes its
 * figure from ModelMeshes and adds the stonework.
 */
#include "src/art/WearMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"
#include "src/art/ModelMeshes.h"

#include <cmath>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

void WearMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Hat Cap", 1, [](std::uint32_t) { return Cap(); }});
    entries.push_back({"Hat Pirate", 1, [](std::uint32_t) { return PirateHat(); }});
    entries.push_back({"Hat Crown", 1, [](std::uint32_t) { return Crown(); }});
    entries.push_back({"Bag Basket", 1, [](std::uint32_t) { return Basket(); }});
    entries.push_back({"Bag Barrel", 1, [](std::uint32_t) { return Barrel(); }});
    // The statues differ only in the id passed to Statue, which must be one that Keepsake knows;
    // otherwise the mesh may come back empty.
    entries.push_back({"Statue Anchor", 1, [](std::uint32_t) { return Statue("statue_anchor"); }});
    entries.push_back({"Statue Dolphin", 1, [](std::uint32_t) { return Statue("statue_dolphin"); }});
    entries.push_back({"Statue Whale", 1, [](std::uint32_t) { return Statue("statue_whale"); }});
}

Mesh WearMeshes::Cap() {
    // A white sailor's cap with a blue band and a dark peak over the mask.
    Mesh m;
    // The scale flattens the ball into a dome 0.23 in radius and 0.11 high, so the band of radius
    // 0.235 fits just outside it.
    MeshKit::Append(m, MeshKit::Sphere(0.2f, 12, 6, ArtKit::Hex("#FAFAFA")),
                    ArtKit::Pose({0, -0.02f, 0}, {}, {1.15f, 0.55f, 1.15f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.235f, 0.235f, 0.07f, 16, ArtKit::Hex("#1565C0")),
                    ArtKit::Pose({0, -0.06f, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.15f, 0.15f, 0.025f, 12, ArtKit::Hex("#263238")),
                    ArtKit::Pose({0, -0.07f, 0.2f}, {-8, 0, 0}, {1.1f, 1.0f, 0.7f}));
    MeshKit::Append(m, MeshKit::Sphere(0.03f, 6, 4, ArtKit::Hex("#FFC107")), ArtKit::Pose({0, -0.05f, 0.235f}));
    return m;
}

Mesh WearMeshes::PirateHat() {
    // A black tricorn: a low crown and a wide brim turned up, a white skull badge in front.
    const Color black = ArtKit::Hex("#212121"), trim = ArtKit::Hex("#FFC107");
    Mesh m;
    MeshKit::Append(m, MeshKit::Sphere(0.21f, 12, 6, black), ArtKit::Pose({0, 0.0f, 0}, {}, {1.05f, 0.75f, 1.0f}));
    // Three sides turn the cylinder into a triangular slab, which gives the brim its three
    // corners. The gold slab that follows is 0.01 larger in radius and sits 0.02 lower, so it
    // shows as an edging.
    MeshKit::Append(m, MeshKit::Cylinder(0.36f, 0.36f, 0.04f, 3, black),
                    ArtKit::Pose({0, -0.05f, 0.02f}, {0, 90, 0}, {1.0f, 1.0f, 0.9f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.37f, 0.37f, 0.02f, 3, trim),
                    ArtKit::Pose({0, -0.07f, 0.02f}, {0, 90, 0}, {1.0f, 1.0f, 0.9f}));
    for (float side : {-1.0f, 1.0f})
        MeshKit::Append(m, MeshKit::Box({0.36f, 0.14f, 0.03f}, black),
                        ArtKit::Pose({side * 0.13f, 0.02f, 0.08f}, {-20, side * -55.0f, 0}));
    MeshKit::Append(m, MeshKit::Sphere(0.045f, 8, 6, ArtKit::Hex("#FFFFFF")), ArtKit::Pose({0, 0.03f, 0.2f}));
    return m;
}

Mesh WearMeshes::Crown() {
    // A gold band with points and red jewels.
    const Color gold = ArtKit::Hex("#FFC107"), jewel = ArtKit::Hex("#E53935");
    Mesh m;
    MeshKit::Append(m, MeshKit::Cylinder(0.17f, 0.19f, 0.12f, 16, gold), ArtKit::Pose({0, -0.01f, 0}));
    // The step of 1.0472 radians is a sixth of a turn, so six points go evenly round the band, the
    // first at the front (+z). Jewels are pushed out to 1.08 times the rim radius, about 0.184, so
    // they stand out from the band.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 1.0472f;
        const glm::vec3 rim(std::sin(a) * 0.17f, 0, std::cos(a) * 0.17f);
        MeshKit::Append(m, MeshKit::Cone(0.045f, 0.12f, 6, gold), ArtKit::Pose(rim + glm::vec3(0, 0.1f, 0)));
        MeshKit::Append(m, MeshKit::Sphere(0.03f, 6, 4, jewel), ArtKit::Pose(rim * 1.08f + glm::vec3(0, -0.01f, 0)));
    }
    return m;
}

Mesh WearMeshes::Basket() {
    // A wicker basket on two straps, open at the top so the catch shows.
    const Color wicker = ArtKit::Hex("#D7A86E"), dark = ArtKit::Hex("#A1672E");
    Mesh m;
    MeshKit::Append(m, MeshKit::Cylinder(0.2f, 0.25f, 0.48f, 12, wicker),
                    ArtKit::Pose({0, -0.02f, -0.2f}, {}, {1.0f, 1.0f, 0.8f}));
    for (float y : {-0.16f, 0.02f})
        MeshKit::Append(m, MeshKit::Cylinder(0.235f - y * 0.1f, 0.235f - y * 0.1f, 0.03f, 12, dark),
                        ArtKit::Pose({0, y, -0.2f}, {}, {1.0f, 1.0f, 0.8f}));
    // The basket's top edge is at 0.22 (-0.02 plus half of 0.48), and the rim is centred on it. It
    // takes the same 0.8 depth scale as the basket, or the two outlines would not match.
    MeshKit::Append(m, MeshKit::Cylinder(0.26f, 0.26f, 0.05f, 12, dark),
                    ArtKit::Pose({0, 0.22f, -0.2f}, {}, {1.0f, 1.0f, 0.8f}));
    for (float sx : {-1.0f, 1.0f})
        MeshKit::Append(m, MeshKit::Box({0.05f, 0.5f, 0.03f}, ArtKit::Hex("#5D4037")),
                        ArtKit::Pose({sx * 0.14f, 0.05f, 0.02f}));
    return m;
}

Mesh WearMeshes::Barrel() {
    // A small wooden barrel with iron hoops, carried upright and open so the catch shows.
    const Color wood = ArtKit::Hex("#A0522D"), band = ArtKit::Hex("#455A64");
    Mesh m;
    Mesh staves = MeshKit::Cylinder(0.22f, 0.22f, 0.52f, 14, wood);
    // Bulge the middle like a real barrel.
    ArtKit::Deform(staves, [](glm::vec3 p) {
        // The factor is 1 at both ends and 1.18 halfway up. At the hoops' height of 0.18 it is
        // about 1.094, a radius of 0.241, so hoops of 0.245 sit just outside the wood. The 0.52
        // has to match the cylinder's height, and the bulge acts only where the mesh has vertices
        // between its ends.
        const float k = 1.0f + 0.18f * (1.0f - 4.0f * p.y * p.y / (0.52f * 0.52f));
        return glm::vec3(p.x * k, p.y, p.z * k);
    });
    MeshKit::Append(m, staves, ArtKit::Pose({0, 0, -0.24f}));
    for (float y : {-0.18f, 0.18f})
        MeshKit::Append(m, MeshKit::Cylinder(0.245f, 0.245f, 0.035f, 14, band), ArtKit::Pose({0, y, -0.24f}));
    for (float sx : {-1.0f, 1.0f})
        MeshKit::Append(m, MeshKit::Box({0.05f, 0.5f, 0.03f}, ArtKit::Hex("#333344")),
                        ArtKit::Pose({sx * 0.14f, 0.05f, 0.02f}));
    return m;
}

Mesh WearMeshes::Statue(const char* id) {
    Mesh figure = ModelMeshes::Keepsake(id);
    // Without a figure the empty mesh is returned as it is, so no bare plinth appears.
    if (figure.vertices.empty()) return figure;
    // The shop's likeness, doubled, on a tall stone plinth with steps.
    const Color stone = ArtKit::Hex("#CFD8DC"), edge = ArtKit::Hex("#90A4AE");
    Mesh m;
    MeshKit::Append(m, MeshKit::Box({2.2f, 0.2f, 2.2f}, edge), ArtKit::Pose({0, 0.1f, 0}));
    MeshKit::Append(m, MeshKit::Box({1.8f, 0.9f, 1.8f}, stone), ArtKit::Pose({0, 0.65f, 0}));
    MeshKit::Append(m, MeshKit::Box({2.0f, 0.12f, 2.0f}, edge), ArtKit::Pose({0, 1.16f, 0}));
    // The figure is scaled evenly by 1.6 and its origin is placed at 1.0, while the plinth's top
    // is at 1.22. Whatever lies less than 0.1375 above the model's origin (0.22 / 1.6) is
    // therefore sunk in the stone, which matters when a new figure is added.
    MeshKit::Append(m, figure, ArtKit::Pose({0, 1.0f, 0}, {}, glm::vec3(1.6f)));
    return m;
}

} // namespace game
