/*
 * Builds the aquarium's hall, sign, tank parts, floor markers and money stack as meshes made of
 * simple solids and flat quads. AddTo lists them as named entries, each pairing a number with a
 * builder function that returns a fresh mesh. The tank parts share the kTank constants, so stand,
 * frame, water and decor fit together when placed at the same origin. Floor markers lie at
 * slightly different heights, and most of them are white so that a material can tint them.
 */
#include "src/art/BuildingMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

// The position is the box's centre, so a box resting on y = 0 needs half its height as centre.y.
void Box(Mesh& m, glm::vec3 centre, glm::vec3 size, Color c) {
    MeshKit::Append(m, MeshKit::Box(size, c), ArtKit::Pose(centre));
}

// A flat ring in y = 0 from radius `inner` to `outer`, facing up.
void Ring(Mesh& m, float inner, float outer, int segments, Color c, float y = 0.0f) {
    for (int i = 0; i < segments; ++i) {
        float a0 = glm::two_pi<float>() * float(i) / float(segments);
        float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
        glm::vec3 i0(std::cos(a0) * inner, y, std::sin(a0) * inner), i1(std::cos(a1) * inner, y, std::sin(a1) * inner);
        glm::vec3 o0(std::cos(a0) * outer, y, std::sin(a0) * outer), o1(std::cos(a1) * outer, y, std::sin(a1) * outer);
        // Corners go around the segment in order, as Quad expects; the outward vector settles
        // which way the faces point.
        ArtKit::Quad(m, i0, o0, o1, i1, c, {0, 1, 0});
    }
}

} // namespace

// Builders share one signature with a number argument. The fixed models ignore it, while Tank
// Decor uses it as its random seed.
void BuildingMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Aquarium Hall", 1, [](std::uint32_t) { return Hall(); }});
    entries.push_back({"Aquarium Sign", 1, [](std::uint32_t) { return Sign(); }});
    entries.push_back({"Tank Stand", 1, [](std::uint32_t) { return TankStand(); }});
    entries.push_back({"Tank Frame", 1, [](std::uint32_t) { return TankFrame(); }});
    entries.push_back({"Tank Water", 1, [](std::uint32_t) { return TankWater(); }});
    entries.push_back({"Tank Decor", 71, TankDecor});
    entries.push_back({"Catch Ring", 1, [](std::uint32_t) { return CatchRing(); }});
    // Here the number is the fill level, not a seed. Names start at 1, so an empty ring has no
    // entry of its own.
    for (int k = 1; k <= kCatchRingFillSteps; ++k)
        entries.push_back({"Catch Ring Fill " + std::to_string(k), std::uint32_t(k),
                           [](std::uint32_t steps) { return CatchRingFill(int(steps)); }});
    entries.push_back({"Zone Pad", 1, [](std::uint32_t) { return ZonePad(); }});
    entries.push_back({"Money Stack", 1, [](std::uint32_t) { return MoneyStack(); }});
}

Mesh BuildingMeshes::Hall() {
    Mesh m;
    const float w = kHallWidth, d = kHallDepth, wall = 0.4f, h = 3.2f;
    const Color tileA = ArtKit::Hex("#E2F0F4"), tileB = ArtKit::Hex("#AFD8E3"), wallC = ArtKit::Hex("#63C5D4");
    const Color trim = ArtKit::Hex("#FFFFFF"), base = ArtKit::Hex("#D9CBB0"), roof = ArtKit::Hex("#2D7FB8");
    // Plinth and checker floor. The plinth top stands a little above the flat ground (y 0) and
    // the sand paths (y 0.03), so its rim along the walls does not flicker against them.
    Box(m, {0, -0.175f, 0}, {w + 0.6f, 0.45f, d + 0.6f}, base);
    // Both counts are odd, so the four corner tiles share a colour: i + j is 0, 10, 6 or 16, which
    // picks tileB each time.
    const int tx = 11, tz = 7;
    for (int i = 0; i < tx; ++i)
        for (int j = 0; j < tz; ++j) {
            float x = -w / 2 + (float(i) + 0.5f) * w / tx, z = -d / 2 + (float(j) + 0.5f) * d / tz;
            // A tile is 0.1 thick and centred 0.05 below kFloorTop, so its upper face lies exactly
            // at that height.
            Box(m, {x, kFloorTop - 0.05f, z}, {w / tx, 0.1f, d / tz}, (i + j) % 2 ? tileA : tileB);
        }
    // Back and side walls with a white cap; the front is low with the entrance in the middle.
    Box(m, {0, h / 2, d / 2 - wall / 2}, {w, h, wall}, wallC);
    // The cap is 0.2 thick and centred 0.1 above the wall, so it rests on the wall's top at 3.2
    // and overhangs by 0.1.
    Box(m, {0, h + 0.1f, d / 2 - wall / 2}, {w + 0.2f, 0.2f, wall + 0.2f}, trim);
    for (float sx : {-1.0f, 1.0f}) {
        Box(m, {sx * (w / 2 - wall / 2), h / 2, 0}, {wall, h, d}, wallC);
        Box(m, {sx * (w / 2 - wall / 2), h + 0.1f, 0}, {wall + 0.2f, 0.2f, d + 0.2f}, trim);
        // The front wall leaves a gap 5 wide, ending at x = 2.5 on either side. The pillars at 2.7
        // with radius 0.3 cover 2.4 to 3.0, so they hide the wall ends and narrow the entrance to
        // 4.8.
        float seg = (w - 5.0f) / 2.0f;
        Box(m, {sx * (w / 2 - seg / 2), 0.5f, -d / 2 + wall / 2}, {seg, 1.0f, wall}, wallC);
        Box(m, {sx * (w / 2 - seg / 2), 1.05f, -d / 2 + wall / 2}, {seg + 0.1f, 0.12f, wall + 0.15f}, trim);
        // Entrance pillars.
        MeshKit::Append(m, MeshKit::Cylinder(0.3f, 0.3f, 3.6f, 10, trim),
                        ArtKit::Pose({sx * 2.7f, 1.8f, -d / 2 + wall / 2}));
        // Round windows on the back wall read from the camera as portholes.
        for (float px : {3.5f, 8.0f}) {
            // Cylinders stand along y, so the 90 degree turn about x lays the disc against the
            // wall.
            MeshKit::Append(m, MeshKit::Cylinder(0.65f, 0.65f, 0.1f, 14, trim),
                            ArtKit::Pose({sx * px, 2.1f, d / 2 - wall - 0.01f}, {90, 0, 0}));
            // The pane is thicker and set further out than its white rim: its face is 0.09 in
            // front of the wall against 0.06, so the two do not flicker.
            MeshKit::Append(m, MeshKit::Cylinder(0.5f, 0.5f, 0.12f, 14, ArtKit::Hex("#9FE7F5")),
                            ArtKit::Pose({sx * px, 2.1f, d / 2 - wall - 0.03f}, {90, 0, 0}));
        }
    }
    // Corner posts and a roof band over the back half (the front stays open to the camera).
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            MeshKit::Append(m, MeshKit::Cylinder(0.4f, 0.4f, h + 0.6f, 10, trim),
                            ArtKit::Pose({sx * (w / 2), (h + 0.6f) / 2, sz * (d / 2)}));
    // The band spans heights 3.4 to 3.7, starting where the wall caps end.
    Box(m, {0, h + 0.35f, d / 2 - 1.0f}, {w + 0.8f, 0.3f, 2.4f}, roof);
    // Twelve hanging strips in alternating colours form a fringe along the roof's front edge. Each
    // is 0.02 narrower than its share of the width, leaving thin gaps.
    for (int i = 0; i < 12; ++i) {
        float x = -w / 2 - 0.4f + (float(i) + 0.5f) * (w + 0.8f) / 12.0f;
        Box(m, {x, h + 0.15f, d / 2 - 2.3f}, {(w + 0.8f) / 12.0f - 0.02f, 0.35f, 0.1f}, i % 2 ? trim : roof);
    }
    return m;
}

Mesh BuildingMeshes::Sign() {
    // An arch over the entrance with a big fish on it, 6 wide, origin at the arch's foot centre.
    Mesh m;
    const Color board = ArtKit::Hex("#2D7FB8"), rim = ArtKit::Hex("#FFFFFF"), fish = ArtKit::Hex("#FF8C42");
    Box(m, {0, 3.9f, 0}, {6.4f, 1.2f, 0.3f}, board);
    // The rim is 0.2 larger than the board but 0.1 thinner, so it shows as a border 0.1 wide while
    // the board stands 0.05 in front of it.
    Box(m, {0, 3.9f, 0}, {6.6f, 1.4f, 0.2f}, rim);
    // Fish: a diamond body and a tail, with a white stripe.
    std::vector<glm::vec2> body = {{-1.0f, 0.0f}, {0.0f, 0.45f}, {0.9f, 0.0f}, {0.0f, -0.45f}};
    MeshKit::Append(m, MeshKit::Extrude(body, 0.1f, fish), ArtKit::Pose({-0.3f, 3.9f, -0.2f}));
    std::vector<glm::vec2> tail = {{0.0f, 0.0f}, {0.55f, 0.4f}, {0.55f, -0.4f}};
    // The body's right end is at 0.9 - 0.3 = 0.6 and the tail begins at 0.55, so they overlap
    // slightly and leave no gap.
    MeshKit::Append(m, MeshKit::Extrude(tail, 0.1f, fish), ArtKit::Pose({0.55f, 3.9f, -0.2f}));
    Box(m, {-0.35f, 3.9f, -0.26f}, {0.16f, 0.7f, 0.02f}, rim);
    MeshKit::Append(m, MeshKit::Sphere(0.09f, 6, 4, ArtKit::Hex("#1B1B2F")), ArtKit::Pose({-0.85f, 3.98f, -0.27f}));
    // The bubbles grow from radius 0.1 to 0.18 as they rise away from the fish's nose, which
    // points towards -x.
    for (int i = 0; i < 3; ++i)
        MeshKit::Append(m, MeshKit::Sphere(0.1f + 0.04f * float(i), 8, 5, rim),
                        ArtKit::Pose({-1.7f - 0.3f * float(i), 3.7f + 0.35f * float(i), -0.2f}));
    return m;
}

Mesh BuildingMeshes::TankStand() {
    Mesh m;
    const Color wood = ArtKit::Hex("#F6F1E7"), edge = ArtKit::Hex("#2D7FB8");
    Box(m, {0, 0.45f, 0}, {kTankWidth + 0.4f, 0.9f, kTankDepth + 0.4f}, wood);
    // The edges stick out 0.05 past the body on each side. This one spans 0.88 to 0.98 and
    // overlaps the body's top at 0.9, so no seam shows.
    Box(m, {0, 0.93f, 0}, {kTankWidth + 0.5f, 0.1f, kTankDepth + 0.5f}, edge);
    Box(m, {0, 0.06f, 0}, {kTankWidth + 0.5f, 0.12f, kTankDepth + 0.5f}, edge);
    return m;
}

Mesh BuildingMeshes::TankFrame() {
    Mesh m;
    const Color frame = ArtKit::Hex("#34495E");
    const float w = kTankWidth, h = kTankHeight, d = kTankDepth, b = kTankBottom, t = 0.08f;
    // Posts and rails are one bar thickness longer than the tank, which takes them 0.04 past each
    // corner and fills the corners completely.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Box(m, {sx * w / 2, b + h / 2, sz * d / 2}, {t, h + t, t}, frame);
    for (float y : {b, b + h}) {
        for (float sz : {-1.0f, 1.0f})
            Box(m, {0, y, sz * d / 2}, {w + t, t, t}, frame);
        for (float sx : {-1.0f, 1.0f})
            Box(m, {sx * w / 2, y, 0}, {t, t, d + t}, frame);
    }
    // A lamp bar on top.
    Box(m, {0, b + h + 0.1f, d / 2 - 0.2f}, {w * 0.8f, 0.1f, 0.25f}, ArtKit::Hex("#FFFFFF"));
    return m;
}

Mesh BuildingMeshes::TankWater() {
    // Slightly inside the frame; its colour's alpha comes from the material.
    Mesh m = MeshKit::Box({kTankWidth - 0.04f, kTankHeight - 0.1f, kTankDepth - 0.04f}, ArtKit::Hex("#7FDBEA"));
    for (auto& v : m.vertices)
        v.position.y += kTankBottom + (kTankHeight - 0.1f) / 2 + 0.02f;
    return m;
}

Mesh BuildingMeshes::TankDecor(std::uint32_t seed) {
    ArtKit::Rng rng(seed);
    Mesh m;
    const float b = kTankBottom;
    Box(m, {0, b + 0.06f, 0}, {kTankWidth - 0.06f, 0.12f, kTankDepth - 0.06f}, ArtKit::Hex("#F1DDA6"));
    const Color pebbles[] = {ArtKit::Hex("#FF9AA2"), ArtKit::Hex("#B5EAD7"), ArtKit::Hex("#C7CEEA"),
                             ArtKit::Hex("#FFDAC1")};
    // Nine pebbles cycle through four colours, so the first colour appears three times. Their
    // centres lie 0.01 above the sand, which leaves them about half buried.
    for (int i = 0; i < 9; ++i)
        MeshKit::Append(m, MeshKit::Sphere(rng.Range(0.06f, 0.11f), 5, 3, pebbles[i % 4]),
                        ArtKit::Pose({rng.Range(-1.2f, 1.2f), b + 0.13f, rng.Range(-0.55f, 0.55f)}, {}, {1, 0.6f, 1}));
    const Color weed = ArtKit::Hex("#3FB06A"), tip = ArtKit::Hex("#A5E6A8");
    for (float x : {-1.05f, 1.1f}) {
        for (int k = 0; k < 3; ++k) {
            // Steps of 2.1 radians are close to a third of a turn, so the three blades of a tuft
            // spread evenly. Adding 1.57 to the angle turns a blade's width across its lean, and
            // the negative droop bends it slightly upwards.
            float a = float(k) * 2.1f;
            ArtKit::Leaf(m, {x + std::cos(a) * 0.08f, b + 0.1f, 0.35f + std::sin(a) * 0.08f},
                         {std::cos(a) * 0.1f, 1, 0.05f}, {std::cos(a + 1.57f), 0, std::sin(a + 1.57f)},
                         rng.Range(0.8f, 1.1f), 0.22f, -0.02f, 3, weed, tip);
        }
    }
    // A small arch of rock.
    MeshKit::Append(m, MeshKit::Cylinder(0.18f, 0.12f, 0.4f, 6, ArtKit::Hex("#A3A7A9")),
                    ArtKit::Pose({0.35f, b + 0.3f, 0.4f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.15f, 0.1f, 0.3f, 6, ArtKit::Hex("#B8BCBE")),
                    ArtKit::Pose({-0.2f, b + 0.25f, 0.45f}));
    return m;
}

Mesh BuildingMeshes::CatchRing() {
    // Radius 1; the catcher scales it to its range. White so the material colour tints it.
    Mesh m;
    // The band's outer edge is exactly 1, so the scale applied to the mesh equals the ring's
    // radius in the scene.
    Ring(m, 0.9f, 1.0f, 48, Color::White(), 0.02f);
    for (int i = 0; i < 16; ++i) {
        float a = glm::two_pi<float>() * float(i) / 16.0f;
        // t runs along the circle and r away from its centre. They make each dash 0.2 long and
        // 0.06 wide, covering radii 0.79 to 0.85 just inside the band.
        glm::vec3 c(std::cos(a) * 0.82f, 0.02f, std::sin(a) * 0.82f), t(-std::sin(a), 0, std::cos(a));
        glm::vec3 r(std::cos(a), 0, std::sin(a));
        ArtKit::Quad(m, c - t * 0.1f - r * 0.03f, c + t * 0.1f - r * 0.03f, c + t * 0.1f + r * 0.03f,
                     c - t * 0.1f + r * 0.03f, Color{1, 1, 1, 0.7f}, {0, 1, 0});
    }
    return m;
}

Mesh BuildingMeshes::CatchRingFill(int steps) {
    // The share of the band a running catch has done, clockwise from the front (+z) as seen
    // from above; a hair above the ring so it never fights with it.
    Mesh m;
    // This matches the segment count of the outer band in CatchRing, so the straight edges of both
    // lie on top of each other.
    const int segments = 48;
    // Multiplying before the integer division keeps the fraction: with 12 fill steps, step 3 gives
    // 48 * 3 / 12 = 12 segments, a quarter of the ring. Values outside the range are clamped, and
    // 0 yields an empty mesh.
    const int shown = segments * std::clamp(steps, 0, kCatchRingFillSteps) / kCatchRingFillSteps;
    for (int i = 0; i < shown; ++i) {
        // The angle starts at +z and decreases, so 12 segments reach +x and 24 reach -z.
        float a0 = glm::half_pi<float>() - glm::two_pi<float>() * float(i) / float(segments);
        float a1 = glm::half_pi<float>() - glm::two_pi<float>() * float(i + 1) / float(segments);
        glm::vec3 i0(std::cos(a0) * 0.78f, 0.03f, std::sin(a0) * 0.78f),
            i1(std::cos(a1) * 0.78f, 0.03f, std::sin(a1) * 0.78f);
        // From 0.78 to 1.0 the fill covers both the dashes and the outer band.
        glm::vec3 o0(std::cos(a0) * 1.0f, 0.03f, std::sin(a0) * 1.0f),
            o1(std::cos(a1) * 1.0f, 0.03f, std::sin(a1) * 1.0f);
        ArtKit::Quad(m, i1, o1, o0, i0, Color::White(), {0, 1, 0});
    }
    return m;
}

Mesh BuildingMeshes::ZonePad() {
    // 2 by 2, a bold frame with a dashed inner line.
    Mesh m;
    const Color c = Color::White();
    const float o = 1.0f, i = 0.82f, y = 0.02f;
    ArtKit::Quad(m, {-o, y, -o}, {o, y, -o}, {o, y, -i}, {-o, y, -i}, c, {0, 1, 0});
    ArtKit::Quad(m, {-o, y, i}, {o, y, i}, {o, y, o}, {-o, y, o}, c, {0, 1, 0});
    // The side strips stop at the inner edge of the front and back strips, so no corner is covered
    // twice.
    ArtKit::Quad(m, {-o, y, -i}, {-i, y, -i}, {-i, y, i}, {-o, y, i}, c, {0, 1, 0});
    ArtKit::Quad(m, {i, y, -i}, {o, y, -i}, {o, y, i}, {i, y, i}, c, {0, 1, 0});
    // Five dashes 0.16 long sit at -0.6 to 0.6 along each side. The last ones reach 0.68 and cross
    // the neighbouring side's line at 0.66, which closes the corners in an L shape.
    for (int k = 0; k < 5; ++k) {
        float a = -0.6f + 0.3f * float(k);
        for (float s : {-1.0f, 1.0f}) {
            ArtKit::Quad(m, {a - 0.08f, y, s * 0.66f - 0.03f}, {a + 0.08f, y, s * 0.66f - 0.03f},
                         {a + 0.08f, y, s * 0.66f + 0.03f}, {a - 0.08f, y, s * 0.66f + 0.03f}, c, {0, 1, 0});
            ArtKit::Quad(m, {s * 0.66f - 0.03f, y, a - 0.08f}, {s * 0.66f + 0.03f, y, a - 0.08f},
                         {s * 0.66f + 0.03f, y, a + 0.08f}, {s * 0.66f - 0.03f, y, a + 0.08f}, c, {0, 1, 0});
        }
    }
    return m;
}

Mesh BuildingMeshes::MoneyStack() {
    Mesh m;
    const Color bill = ArtKit::Hex("#57C26B"), band = ArtKit::Hex("#F5E663");
    Box(m, {0, 0.1f, 0}, {0.7f, 0.2f, 0.36f}, bill);
    // The band is 0.01 larger than the bills in height and depth, so it shows on their surface
    // instead of flickering.
    Box(m, {0, 0.1f, 0}, {0.14f, 0.21f, 0.37f}, band);
    // The panel's top at 0.2035 is above the bills at 0.2 but below the band at 0.205, so the band
    // appears to cross over it.
    Box(m, {0, 0.201f, 0}, {0.5f, 0.005f, 0.22f}, ArtKit::Shade(bill, 0.8f));
    return m;
}

} // namespace game
