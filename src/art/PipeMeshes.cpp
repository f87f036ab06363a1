/*
 * Builds the tiles, channels, end pieces and water of a pipe board, mostly from boxes. Each piece
 * is made around the middle of a unit square with the board at y = 0, so channel openings lie at
 * 0.5 from the centre and meet those of the neighbouring square. Channel and Collar give the
 * straight, source and target pieces one cross-section, and Curved repeats that section in short
 * turned boxes. Water is sized from the same constants, so a change to the channel's width or
 * floor carries over to it.
 */
#include "src/art/PipeMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

const Color kWall = ArtKit::Hex("#4F7391");
const Color kRimC = ArtKit::Hex("#9CC3DB");
const Color kFloorC = ArtKit::Hex("#2C4459");
const Color kBrass = ArtKit::Hex("#F2B134");

void PipeBox(Mesh& m, glm::vec3 centre, glm::vec3 size, Color c, float yaw = 0.0f) {
    MeshKit::Append(m, MeshKit::Box(size, c), ArtKit::Pose(centre, {0, yaw, 0}));
}

/// A straight run of channel along z from z0 to z1 at x = 0.
void Channel(Mesh& m, float z0, float z1) {
    // The floor spans both walls: 0.26 + 2 * 0.07 = 0.4 wide.
    const float len = z1 - z0, mid = (z0 + z1) / 2, wall = 0.07f, h = PipeMeshes::kWallTop;
    PipeBox(m, {0, PipeMeshes::kFloor / 2, mid}, {PipeMeshes::kHalfWidth * 2 + wall * 2, PipeMeshes::kFloor, len},
            kFloorC);
    for (float s : {-1.0f, 1.0f}) {
        // Half a wall further out than kHalfWidth, so the wall's inner face lands exactly on 0.13
        // and the channel keeps its full width.
        const float x = s * (PipeMeshes::kHalfWidth + wall / 2);
        PipeBox(m, {x, h / 2, mid}, {wall, h, len}, kWall);
        PipeBox(m, {x, h + 0.015f, mid}, {wall + 0.02f, 0.03f, len}, kRimC);
    }
}

/// A brass collar across the channel at z (the joint with the next piece).
void Collar(Mesh& m, float z) {
    // Gives w = 0.48 and a post from 0.14 to 0.24 on each side. The posts start just outside the
    // channel's inner faces, leaving the way for the water open, and their tops at 0.34 clear the
    // rim at 0.33.
    const float w = PipeMeshes::kHalfWidth * 2 + 0.22f;
    for (float s : {-1.0f, 1.0f})
        PipeBox(m, {s * (w / 2 - 0.05f), 0.17f, z}, {0.1f, 0.34f, 0.08f}, kBrass);
}

} // namespace

void PipeMeshes::AddTo(std::vector<ArtEntry>& entries) {
    // Tile is passed as it is because it takes the seed; the other builders need a lambda to drop
    // it.
    entries.push_back({"Pipe Tile", 1, Tile});
    entries.push_back({"Pipe Tile Dark", 2, Tile});
    entries.push_back({"Pipe Board Frame", 1, [](std::uint32_t) { return BoardFrame(); }});
    entries.push_back({"Pipe Straight", 1, [](std::uint32_t) { return Straight(); }});
    entries.push_back({"Pipe Curved", 1, [](std::uint32_t) { return Curved(); }});
    entries.push_back({"Pipe Source", 1, [](std::uint32_t) { return Source(); }});
    entries.push_back({"Pipe Target", 1, [](std::uint32_t) { return Target(); }});
    entries.push_back({"Pipe Water", 1, [](std::uint32_t) { return Water(); }});
    entries.push_back({"Pipe Splash", 1, [](std::uint32_t) { return Splash(); }});
}

Mesh PipeMeshes::Tile(std::uint32_t seed) {
    Mesh m;
    // An odd seed gives the lighter colour, an even one the darker.
    const Color base = seed % 2 ? ArtKit::Hex("#F1E3C2") : ArtKit::Hex("#E2CFA6");
    // At 0.97 wide, neighbouring tiles keep a gap of 0.03. The top slab is narrower, so the darker
    // base shows as a border.
    PipeBox(m, {0, -0.06f, 0}, {0.97f, 0.12f, 0.97f}, ArtKit::Shade(base, 0.8f));
    PipeBox(m, {0, -0.01f, 0}, {0.9f, 0.04f, 0.9f}, base);
    return m;
}

Mesh PipeMeshes::BoardFrame() {
    // A unit square frame piece; content scales it around the board.
    Mesh m;
    PipeBox(m, {0, -0.1f, 0}, {1.0f, 0.2f, 1.0f}, ArtKit::Hex("#8A6440"));
    PipeBox(m, {0, 0.02f, 0}, {0.96f, 0.04f, 0.96f}, ArtKit::Hex("#A97C50"));
    return m;
}

Mesh PipeMeshes::Straight() {
    Mesh m;
    Channel(m, -0.5f, 0.5f);
    Collar(m, -0.44f);
    Collar(m, 0.44f);
    return m;
}

Mesh PipeMeshes::Curved() {
    // A quarter bend around the north-west corner of the square: from the north end
    // (0, 0.5) to the west end (-0.5, 0), radius 0.5.
    Mesh m;
    const glm::vec3 corner(-0.5f, 0.0f, 0.5f);
    const int steps = 10;
    const float wall = 0.07f, h = kWallTop;
    for (int i = 0; i < steps; ++i) {
        // The middle of each 9 degree step: 4.5 for the first box, 85.5 for the last.
        const float a = glm::half_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(steps);
        const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a)); // from the corner into the square
        // Turns the box so that its x runs along the radius and its z along the bend.
        const float yaw = glm::degrees(std::atan2(dir.x, dir.z)) + 90.0f;
        auto at = [&](float radius, float y) { return corner + dir * radius + glm::vec3(0, y, 0); };
        // The chord of one step at the middle radius, 2 * 0.5 * sin(4.5 degrees) = 0.078, plus
        // 0.02 so that neighbouring boxes overlap.
        const float seg = [&](float r) { return 2.0f * r * std::sin(glm::half_pi<float>() / steps / 2) + 0.02f; }(0.5f);
        // The further 0.02 is for the outer edge: at radius 0.7 a step is 0.11 long, and the floor
        // box is about 0.118.
        PipeBox(m, at(0.5f, kFloor / 2), {kHalfWidth * 2 + wall * 2, kFloor, seg + 0.02f}, kFloorC, yaw);
        for (float s : {-1.0f, 1.0f}) {
            const float r = 0.5f + s * (kHalfWidth + wall / 2);
            // Each wall needs its own chord, since the outer one at radius 0.665 covers about
            // twice the length of the inner one at 0.335.
            const float len = 2.0f * r * std::sin(glm::half_pi<float>() / steps / 2) + 0.02f;
            PipeBox(m, at(r, h / 2), {wall, h, len}, kWall, yaw);
            PipeBox(m, at(r, h + 0.015f), {wall + 0.02f, 0.03f, len}, kRimC, yaw);
        }
    }
    Collar(m, 0.44f); // north end
    Mesh west;
    Collar(west, 0.44f);
    // The turn of -90 about y takes z = 0.44 to x = -0.44, the west end.
    MeshKit::Append(m, west, ArtKit::Pose({0, 0, 0}, {0, -90, 0}));
    return m;
}

Mesh PipeMeshes::Source() {
    Mesh m;
    Channel(m, 0.0f, 0.5f);
    Collar(m, 0.44f);
    MeshKit::Append(m, MeshKit::Cylinder(0.4f, 0.36f, 0.42f, 20, ArtKit::Hex("#2F6FA3")), ArtKit::Pose({0, 0.21f, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.43f, 0.43f, 0.06f, 20, ArtKit::Hex("#FFFFFF")), ArtKit::Pose({0, 0.42f, 0}));
    // The discs are solid, so each must rise above the one below to be seen: the white one ends at
    // 0.45, this one at 0.465. The white left showing is a ring 0.11 wide.
    MeshKit::Append(m, MeshKit::Cylinder(0.32f, 0.32f, 0.03f, 20, ArtKit::Hex("#3FB7FF")), ArtKit::Pose({0, 0.45f, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.12f, 0.12f, 0.035f, 12, ArtKit::Hex("#BDEBFF")),
                    ArtKit::Pose({0.08f, 0.46f, -0.06f}));
    return m;
}

Mesh PipeMeshes::Target() {
    // A basin with a golden rim that the water has to reach.
    Mesh m;
    Channel(m, -0.5f, 0.0f);
    Collar(m, -0.44f);
    MeshKit::Append(m, MeshKit::Cylinder(0.4f, 0.42f, 0.3f, 20, ArtKit::Hex("#E79A2E")), ArtKit::Pose({0, 0.15f, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.44f, 0.44f, 0.06f, 20, ArtKit::Hex("#FFD45C")), ArtKit::Pose({0, 0.3f, 0}));
    // Ends at 0.335, just over the rim's 0.33, and leaves a golden ring 0.14 wide.
    MeshKit::Append(m, MeshKit::Cylinder(0.3f, 0.3f, 0.03f, 20, ArtKit::Hex("#6B4A1F")), ArtKit::Pose({0, 0.32f, 0}));
    for (int i = 0; i < 5; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        MeshKit::Append(m, MeshKit::Sphere(0.05f, 8, 5, ArtKit::Hex("#FFF3C4")),
                        ArtKit::Pose({std::cos(a) * 0.42f, 0.34f, std::sin(a) * 0.42f}));
    }
    return m;
}

Mesh PipeMeshes::Water() {
    Mesh m;
    // Slightly longer than the 0.25 of a piece, so pieces laid end to end overlap by 0.02 and show
    // no seam. It spans y = 0.09 to 0.21, below the wall tops.
    PipeBox(m, {0, kFloor + 0.07f, 0}, {kHalfWidth * 2, 0.12f, 0.27f}, ArtKit::Hex("#3FB7FF"));
    // Lies right on the water's surface, from 0.21 to 0.22.
    PipeBox(m, {0.03f, kFloor + 0.135f, 0}, {kHalfWidth * 0.8f, 0.01f, 0.2f}, ArtKit::Hex("#BDEBFF"));
    return m;
}

Mesh PipeMeshes::Splash() {
    Mesh m;
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        // Eight drops, 45 degrees apart, level with the wall tops.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / n;
        MeshKit::Append(m, MeshKit::Sphere(0.045f, 6, 4, ArtKit::Hex("#BDEBFF")),
                        ArtKit::Pose({std::cos(a) * 0.14f, 0.3f, std::sin(a) * 0.14f}));
    }
    return m;
}

} // namespace game
