/*
 * Models the shop counter's pieces from tinted boxes, cylinders, spheres and cones, each appended
 * at a fixed pose into one mesh. AddTo ties a catalogue name to each builder; a builder starts
 * from an empty mesh and shares no state with the others, so they can run in any order. Pieces
 * rest on y = 0 of their own space. Desk, queue, tank and gate take their main sizes from the
 * header, but many offsets are literals tuned to those sizes, so check them after a resize.
 */
#include "src/art/CashierMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

// `at` is the middle of the box, not its foot: a box standing on y = 0 needs half its height as y.
void CashierBox(Mesh& m, glm::vec3 at, glm::vec3 size, Color c) {
    MeshKit::Append(m, MeshKit::Box(size, c), ArtKit::Pose(at));
}

} // namespace

// The lambdas ignore their number argument, so a piece has the same shape whatever value is
// passed.
void CashierMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Cashier Desk", 1, [](std::uint32_t) { return Desk(); }});
    entries.push_back({"Cashier Till", 1, [](std::uint32_t) { return Till(); }});
    entries.push_back({"Queue Line", 1, [](std::uint32_t) { return QueueLine(); }});
    entries.push_back({"Shopping Tank Frame", 1, [](std::uint32_t) { return ShoppingTankFrame(); }});
    entries.push_back({"Shopping Tank Water", 1, [](std::uint32_t) { return ShoppingTankWater(); }});
    entries.push_back({"Cashier Cap", 1, [](std::uint32_t) { return Cap(); }});
    entries.push_back({"Cashier Gate", 1, [](std::uint32_t) { return Gate(); }});
}

Mesh CashierMeshes::Desk() {
    const float w = kDeskWidth, d = kDeskDepth, h = kDeskHeight;
    const Color wood = ArtKit::Hex("#C98B55"), dark = ArtKit::Shade(wood, 0.72f), top = ArtKit::Hex("#F4EBDD");
    Mesh m;
    // The body stops 0.08 short of the full height and the slab above fills the rest: 0.97 + 0.08
    // = 1.05, so the counter's surface lands exactly on kDeskHeight.
    MeshKit::Append(m, MeshKit::RoundedBox({w, h - 0.08f, d}, 0.06f, 2, wood), ArtKit::Pose({0, (h - 0.08f) / 2, 0}));
    MeshKit::Append(m, MeshKit::RoundedBox({w + 0.12f, 0.08f, d + 0.12f}, 0.03f, 1, top),
                    ArtKit::Pose({0, h - 0.04f, 0}));
    // Front panels and a kick plate so the counter reads from the hall.
    for (float x : {-w / 3, 0.0f, w / 3})
        CashierBox(m, {x, h * 0.5f, d / 2 + 0.01f}, {w / 3 - 0.14f, h * 0.6f, 0.02f}, dark);
    // Reaches d / 2 + 0.035, ahead of the panels' d / 2 + 0.02. The stripe below ends at the same
    // depth, so where it crosses the panel tops (0.81 to 0.84) it stays in front.
    CashierBox(m, {0, 0.05f, d / 2 + 0.02f}, {w, 0.1f, 0.03f}, ArtKit::Shade(wood, 0.5f));
    // A teal stripe with a fish sign on the front.
    CashierBox(m, {0, h - 0.2f, d / 2 + 0.025f}, {w, 0.08f, 0.02f}, ArtKit::Hex("#17BEBB"));
    // Stretched to 1.6, the sphere reaches x = 0.144, and the cone starts near 0.19 - 0.06 = 0.13,
    // so body and tail overlap without a gap.
    MeshKit::Append(m, MeshKit::Sphere(0.09f, 8, 6, ArtKit::Hex("#FF8C42")),
                    ArtKit::Pose({0, h * 0.5f, d / 2 + 0.04f}, {}, {1.6f, 1, 0.3f}));
    MeshKit::Append(m, MeshKit::Cone(0.07f, 0.12f, 6, ArtKit::Hex("#FF8C42")),
                    ArtKit::Pose({0.19f, h * 0.5f, d / 2 + 0.04f}, {0, 0, 90}, {1, 1, 0.3f}));
    return m;
}

Mesh CashierMeshes::Till() {
    const Color body = ArtKit::Hex("#3A3F58"), keys = ArtKit::Hex("#E8E8E8"), screen = ArtKit::Hex("#7CFFB2");
    Mesh m;
    MeshKit::Append(m, MeshKit::RoundedBox({0.55f, 0.12f, 0.42f}, 0.03f, 1, ArtKit::Shade(body, 0.8f)),
                    ArtKit::Pose({0, 0.06f, 0}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.5f, 0.14f, 0.3f}, 0.03f, 1, body),
                    ArtKit::Pose({0, 0.19f, -0.03f}, {-12, 0, 0}));
    // Keys are not rotated themselves. Each row further back sits 0.012 lower instead, which
    // roughly follows the 12 degree slope of the body under them.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            CashierBox(m, {-0.15f + 0.1f * float(c), 0.27f - 0.012f * float(r), 0.06f - 0.07f * float(r)},
                       {0.07f, 0.025f, 0.05f}, keys);
    // The customer display on a post, facing the queue.
    CashierBox(m, {0, 0.38f, -0.16f}, {0.05f, 0.22f, 0.05f}, body);
    CashierBox(m, {0, 0.5f, -0.16f}, {0.3f, 0.13f, 0.05f}, body);
    // The housing's rear face is at z = -0.185 and the screen spans -0.185 to -0.195, so it shows
    // on the -z side, opposite the keys and drawer.
    CashierBox(m, {0, 0.5f, -0.19f}, {0.26f, 0.09f, 0.01f}, screen);
    // The cash drawer, a little open.
    CashierBox(m, {0, 0.05f, 0.24f}, {0.45f, 0.08f, 0.1f}, ArtKit::Hex("#5C6280"));
    return m;
}

// Dashes are 0.3 long with 0.2 gaps, and z is where a dash begins, hence the + 0.15 to its middle.
// At length 6 the starts run from 0.1 to 5.6, twelve dashes, the last ending at 5.9. Another
// length can let the last one run past that margin.
Mesh CashierMeshes::QueueLine() {
    const Color paint = ArtKit::Hex("#FFD166"), post = ArtKit::Hex("#C0C6D0"), rope = ArtKit::Hex("#D64545");
    Mesh m;
    // Dashes laid just above the floor.
    for (float z = 0.1f; z < kQueueLength - 0.1f; z += 0.5f)
        CashierBox(m, {0, 0.01f, z + 0.15f}, {0.12f, 0.02f, 0.3f}, paint);
    // Foot, pole and ball overlap in height (0 to 0.04, 0.02 to 0.92, 0.88 to 0.98), so no gap
    // shows between them.
    for (float z : {0.0f, kQueueLength}) {
        for (float x : {-0.6f, 0.6f}) {
            MeshKit::Append(m, MeshKit::Cylinder(0.12f, 0.12f, 0.04f, 10, post), ArtKit::Pose({x, 0.02f, z}));
            MeshKit::Append(m, MeshKit::Cylinder(0.03f, 0.03f, 0.9f, 8, post), ArtKit::Pose({x, 0.47f, z}));
            MeshKit::Append(m, MeshKit::Sphere(0.05f, 8, 6, post), ArtKit::Pose({x, 0.93f, z}));
        }
    }
    // Red tops on the far posts mark where the line ends.
    for (float x : {-0.6f, 0.6f})
        MeshKit::Append(m, MeshKit::Sphere(0.07f, 8, 6, rope), ArtKit::Pose({x, 0.98f, kQueueLength}));
    return m;
}

// `t` is the thickness of the bars and of the base plate. Edge bars are centred on the nominal
// size, so the frame sticks out t / 2 beyond it on each side.
Mesh CashierMeshes::ShoppingTankFrame() {
    const float w = kTankWidth, h = kTankHeight, d = kTankDepth, t = 0.025f;
    const Color frame = ArtKit::Hex("#2E86AB"), sand = ArtKit::Hex("#F1DDA6");
    Mesh m;
    CashierBox(m, {0, t / 2, 0}, {w + t, t, d + t}, frame);
    CashierBox(m, {0, t + 0.02f, 0}, {w - 0.02f, 0.04f, d - 0.02f}, sand);
    for (float sz : {-1.0f, 1.0f})
        CashierBox(m, {0, h, sz * d / 2}, {w + t, t, t}, frame);
    for (float sx : {-1.0f, 1.0f}) {
        CashierBox(m, {sx * w / 2, h, 0}, {t, t, d + t}, frame);
        for (float sz : {-1.0f, 1.0f})
            CashierBox(m, {sx * w / 2, h / 2, sz * d / 2}, {t, h, t}, frame);
    }
    // A carrying handle over the top.
    CashierBox(m, {0, h + 0.1f, 0}, {0.03f, 0.03f, d * 0.3f}, frame);
    // The uprights rise from h to h + 0.1. The bar across them is w * 0.6 + 0.03 long, the
    // distance between their outer faces, so its ends finish flush.
    for (float sx : {-1.0f, 1.0f})
        CashierBox(m, {sx * w * 0.3f, h + 0.05f, 0}, {0.03f, 0.1f, 0.03f}, frame);
    CashierBox(m, {0, h + 0.1f, 0}, {w * 0.6f + 0.03f, 0.03f, 0.03f}, frame);
    return m;
}

// The box is made around the origin, so it is lifted by half its height plus 0.025, the frame's
// `t`; the two values must stay equal. The surface ends at 0.285, just below the top bars, whose
// underside is at 0.2875.
Mesh CashierMeshes::ShoppingTankWater() {
    Mesh m = MeshKit::Box({kTankWidth - 0.02f, kTankHeight - 0.04f, kTankDepth - 0.02f}, ArtKit::Hex("#7FDBEA"));
    for (auto& v : m.vertices)
        v.position.y += 0.025f + (kTankHeight - 0.04f) / 2;
    return m;
}

Mesh CashierMeshes::Gate() {
    const Color wood = ArtKit::Hex("#C98B55");
    Mesh m;
    MeshKit::Append(m, MeshKit::RoundedBox({0.12f, kGateHeight, kGateLength}, 0.04f, 1, wood),
                    ArtKit::Pose({0, kGateHeight / 2, 0}));
    CashierBox(m, {0, kGateHeight + 0.02f, 0}, {0.16f, 0.04f, kGateLength + 0.04f}, ArtKit::Hex("#F4EBDD"));
    // The stripe lies on the +x face alone, spanning x = 0.06 to 0.07, so the gate has a front and
    // a plain back that matter when it is placed.
    CashierBox(m, {0.065f, kGateHeight * 0.6f, 0}, {0.01f, 0.08f, kGateLength}, ArtKit::Hex("#17BEBB"));
    return m;
}

Mesh CashierMeshes::Cap() {
    const Color cap = ArtKit::Hex("#17BEBB");
    Mesh m;
    MeshKit::Append(m, MeshKit::Cylinder(0.205f, 0.19f, 0.09f, 12, cap), ArtKit::Pose({0, 0.045f, 0}));
    // The visor points to +z, the wearer's front. It begins at z = 0.12, well inside the crown's
    // radius of about 0.2, so the two stay joined.
    CashierBox(m, {0, 0.01f, 0.21f}, {0.28f, 0.02f, 0.18f}, ArtKit::Shade(cap, 0.8f));
    MeshKit::Append(m, MeshKit::Sphere(0.03f, 6, 4, ArtKit::Hex("#FFFFFF")), ArtKit::Pose({0, 0.095f, 0}));
    return m;
}

} // namespace game
