/*
 * Builds the island's scenery as coloured low-poly meshes, from the ground itself down to palms,
 * corals and beach things. AddTo fills the catalogue with a name, a number and a builder for each
 * mesh, and the builders take their randomness from a seed, so the "A", "B" and "C" entries share
 * one function. Most builders start from an empty mesh and append posed primitives; the ground and
 * the rocks instead shape one surface and then colour it face by face. Heights and grass borders
 * come from IslandShape, so the drawn terrain agrees with other code that reads it. The builders
 * share no changing state and can run in any order.
 */
#include "src/art/IslandMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"
#include "src/art/IslandShape.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

Color Jitter(Color c, glm::vec3 p, std::uint32_t seed, float amount = 0.08f) {
    return ArtKit::Shade(c, 1.0f + (ArtKit::Hash(p.x + p.y * 0.37f, p.z, seed) - 0.5f) * 2.0f * amount);
}

} // namespace

// The numbers matter for seeded builders, because several choose colour or form by remainder.
// Changing one can turn a branching coral into a dome or swap an umbrella's stripes. Entries with
// number 1 wrap builders that take no seed and ignore it.
void IslandMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Island Terrain", 1, [](std::uint32_t) { return Terrain(); }});
    entries.push_back({"Sea Floor", 1, [](std::uint32_t) { return SeaFloor(); }});
    entries.push_back({"Palm A", 11, Palm});
    entries.push_back({"Palm B", 12, Palm});
    entries.push_back({"Palm C", 13, Palm});
    entries.push_back({"Rock A", 21, Rock});
    entries.push_back({"Rock B", 22, Rock});
    entries.push_back({"Rock C", 23, Rock});
    entries.push_back({"Bush A", 31, Bush});
    entries.push_back({"Bush B", 32, Bush});
    entries.push_back({"Pier Section", 41, PierSection});
    entries.push_back({"Dive Board", 1, [](std::uint32_t) { return DiveBoard(); }});
    entries.push_back({"Buoy", 1, [](std::uint32_t) { return Buoy(); }});
    // Seed 51 is odd and gives branching coral in the first colour (51 % 3 = 0); seed 52 is even
    // and gives a dome in the second (52 % 3 = 1).
    entries.push_back({"Coral A", 51, Coral});
    entries.push_back({"Coral B", 52, Coral});
    entries.push_back({"Seaweed", 61, Seaweed});
    entries.push_back({"Beach Umbrella A", 81, BeachUmbrella});
    entries.push_back({"Beach Umbrella B", 82, BeachUmbrella});
    entries.push_back({"Beach Towel A", 83, BeachTowel});
    entries.push_back({"Beach Towel B", 84, BeachTowel});
    entries.push_back({"Life Ring", 1, [](std::uint32_t) { return LifeRing(); }});
    entries.push_back({"Sand Path", 1, [](std::uint32_t) {
                           Mesh m = MeshKit::Box({1.0f, 0.06f, 1.0f}, ArtKit::Hex("#EBD3A0"));
                           // Lit as its top: where the ground dips, the thin sides would
                           // otherwise show as a dark seam along the edge.
                           for (engine::MeshVertex& v : m.vertices)
                               v.normal = {0.0f, 1.0f, 0.0f};
                           return m;
                       }});
}

// Samples IslandShape on a grid of cells about 1.5 units wide, then colours each face from its
// centre. The plane reaches 48 by 40 units from the origin, far enough out for the slope to have
// levelled off at kSeaFloor before the edge.
Mesh IslandMeshes::Terrain() {
    const Color grass = ArtKit::Hex("#7CC44E"), grassDark = ArtKit::Hex("#5EAA3C");
    const Color sand = ArtKit::Hex("#F3DCA2"), wetSand = ArtKit::Hex("#DDBF82"), deepSand = ArtKit::Hex("#B9AE86");
    Mesh m = MeshKit::Plane({96.0f, 80.0f}, {64, 54}, [](float x, float z) { return IslandShape::Height(x, z); });
    ArtKit::PaintFaces(m, [&](glm::vec3 c, glm::vec3) {
        // Each face picks one side of a soft edge by its own hash, so borders run along the
        // triangles instead of in square steps.
        float pick = 0.2f + 0.6f * ArtKit::Hash(c.x * 0.37f + 5.0f, c.z * 0.37f, 17);
        // The soft 0 to 1 grass value becomes a hard choice per face: with a grass value of 0.5, a
        // face with pick 0.4 turns green and one with pick 0.6 stays sand.
        float g = IslandShape::Grass(c.x, c.z) > pick ? 1.0f : 0.0f;
        float patch = ArtKit::Noise(c.x * 0.12f, c.z * 0.12f, 3);
        Color top = patch > 0.55f + 0.12f * pick ? grassDark : grass;
        Color ground;
        // Dry colours begin 0.05 above the drawn water. Below that the sand darkens with depth:
        // the blend is 0 at y = -0.3, half at -1.55 and full from -2.8 down.
        if (c.y > IslandShape::kWaterLevel + 0.05f)
            ground = ArtKit::Mix(sand, top, g);
        else
            ground = ArtKit::Mix(wetSand, deepSand, std::clamp((-c.y - 0.3f) / 2.5f, 0.0f, 1.0f));
        return Jitter(ground, c, 5, 0.05f);
    });
    return m;
}

// Heights swing gently about y = 0 and not about IslandShape::kSeaFloor, so the depth has to come
// from where the mesh is placed. The cells are 20 units wide, coarse enough to keep this large
// plane cheap.
Mesh IslandMeshes::SeaFloor() {
    Mesh m = MeshKit::Plane({600.0f, 600.0f}, {30, 30},
                            [](float x, float z) { return (ArtKit::Noise(x * 0.05f, z * 0.05f, 9) - 0.5f) * 1.2f; });
    const Color a = ArtKit::Hex("#B7AE88"), b = ArtKit::Hex("#9FA585");
    ArtKit::PaintFaces(m, [&](glm::vec3 c, glm::vec3) {
        return Jitter(ArtKit::Mix(a, b, ArtKit::Noise(c.x * 0.03f, c.z * 0.03f, 4)), c, 6);
    });
    return m;
}

// Stacks seven tapering segments along a curve, then hangs fronds and coconuts from the point
// where the curve ends. Random values are drawn from one sequence, so an extra draw near the top
// changes everything after it for the existing seeds.
Mesh IslandMeshes::Palm(std::uint32_t seed) {
    ArtKit::Rng rng(seed);
    Mesh m;
    const Color bark = ArtKit::Hex("#A97C50"), barkDark = ArtKit::Hex("#8A6240");
    const float height = rng.Range(3.6f, 5.0f);
    const float lean = rng.Range(0.8f, 1.8f), leanAngle = rng.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 leanDir(std::cos(leanAngle), 0.0f, std::sin(leanAngle));
    const int rings = 7;
    glm::vec3 prev(0.0f);
    for (int i = 1; i <= rings; ++i) {
        float t = float(i) / float(rings);
        // The sideways offset grows with the square of t, so the trunk leaves the ground nearly
        // upright and bends more toward the top. With a lean of 1.0 it has moved about 0.18 at
        // ring 3 and the full 1.0 at ring 7.
        glm::vec3 p = glm::vec3(0, height * t, 0) + leanDir * (lean * t * t);
        float r0 = 0.26f - 0.1f * (t - 1.0f / rings), r1 = 0.26f - 0.1f * t;
        // The lower end is 8% wider than the top of the segment below, which leaves a small step
        // at each joint and, with the alternating colours, gives the ringed bark.
        Mesh seg = MeshKit::Cylinder(r0 * 1.08f, r1, glm::length(p - prev), 7, (i % 2) ? bark : barkDark);
        MeshKit::Append(m, seg, ArtKit::Along(prev, p));
        prev = p;
    }
    const glm::vec3 top = prev;
    // A draw from 0 up to but not including 1 gives 6, 7 or 8 fronds.
    const int fronds = 6 + int(rng.Next() * 3.0f);
    const Color leaf = ArtKit::Hex("#3FA34D"), leafTip = ArtKit::Hex("#8BD66A");
    for (int f = 0; f < fronds; ++f) {
        // The jitter is a share of one slot, so fronds can't swap places or bunch up. With 6
        // fronds a slot is 60 degrees and each moves at most 12, leaving neighbours at least 36
        // degrees apart.
        float a = glm::two_pi<float>() * (float(f) + rng.Range(-0.2f, 0.2f)) / float(fronds);
        glm::vec3 out(std::cos(a), rng.Range(0.15f, 0.45f), std::sin(a));
        glm::vec3 side(-std::sin(a), 0.0f, std::cos(a));
        ArtKit::Leaf(m, top, out, side, rng.Range(2.2f, 2.9f), rng.Range(0.8f, 1.0f), rng.Range(0.12f, 0.2f), 5,
                     ArtKit::Shade(leaf, rng.Range(0.9f, 1.1f)), leafTip);
    }
    const Color coconut = ArtKit::Hex("#6E4B2A");
    for (int c = 0; c < 3; ++c) {
        float a = glm::two_pi<float>() * float(c) / 3.0f + rng.Next();
        Mesh nut = MeshKit::Sphere(0.17f, 6, 4, coconut);
        MeshKit::Append(m, nut, ArtKit::Pose(top + glm::vec3(std::cos(a) * 0.22f, -0.2f, std::sin(a) * 0.22f)));
    }
    return m;
}

// Squashes and roughens a sphere, then paints it. Painting comes last because moss and shading
// depend on the face normals of the finished shape.
Mesh IslandMeshes::Rock(std::uint32_t seed) {
    ArtKit::Rng rng(seed);
    Mesh m = MeshKit::Sphere(1.0f, 7, 5, Color::White());
    const glm::vec3 stretch(rng.Range(1.0f, 1.4f), rng.Range(0.55f, 0.8f), rng.Range(0.8f, 1.1f));
    ArtKit::Deform(m, [&](glm::vec3 p) {
        // The offset depends only on the vertex position and the seed, so vertices that share a
        // position move together and no cracks open between faces.
        float n = ArtKit::Hash(p.x + p.z * 1.7f + 3.0f, p.y * 2.3f + p.z, seed);
        glm::vec3 q = p * stretch * (0.82f + 0.36f * n);
        if (q.y < -0.15f) q.y = -0.15f; // a flat bottom sits on the ground
        return q;
    });
    const Color stone = ArtKit::Hex("#A3A7A9"), moss = ArtKit::Hex("#8DAA62");
    const bool mossy = (seed % 2) == 1;
    ArtKit::PaintFaces(m, [&](glm::vec3 c, glm::vec3 n) {
        // Only odd seeds grow moss, and only on faces that point mostly up. Bare stone gets a
        // factor of 1.10 on top, 0.85 on upright sides and 0.60 underneath.
        Color base = (mossy && n.y > 0.75f) ? moss : ArtKit::Shade(stone, 0.85f + 0.25f * n.y);
        return Jitter(base, c, seed, 0.07f);
    });
    return m;
}

Mesh IslandMeshes::Bush(std::uint32_t seed) {
    ArtKit::Rng rng(seed);
    Mesh m;
    const Color leaf = ArtKit::Hex("#4E9F3D");
    const int blobs = 3 + int(rng.Next() * 2.0f);
    for (int i = 0; i < blobs; ++i) {
        float a = glm::two_pi<float>() * float(i) / float(blobs);
        float r = rng.Range(0.45f, 0.7f);
        Mesh s = MeshKit::Sphere(r, 7, 5, ArtKit::Shade(leaf, rng.Range(0.9f, 1.15f)));
        // The centre sits at three quarters of the radius, so each blob sinks a little into the
        // ground: a radius of 0.6 puts the centre at 0.45 and the bottom at -0.15.
        MeshKit::Append(m, s, ArtKit::Pose({std::cos(a) * 0.4f, r * 0.75f, std::sin(a) * 0.4f}));
    }
    const Color flower = seed % 2 ? ArtKit::Hex("#FF7FA8") : ArtKit::Hex("#FFE066");
    for (int i = 0; i < 5; ++i) {
        float a = rng.Range(0.0f, glm::two_pi<float>());
        Mesh s = MeshKit::Sphere(0.09f, 5, 3, flower);
        MeshKit::Append(m, s, ArtKit::Pose({std::cos(a) * 0.7f, rng.Range(0.6f, 1.0f), std::sin(a) * 0.7f}));
    }
    return m;
}

Mesh IslandMeshes::PierSection(std::uint32_t seed) {
    // 4 long (z), 3 wide; deck top at y = 0, posts down to the sea floor.
    Mesh m;
    const Color plank = ArtKit::Hex("#C8935A"), beam = ArtKit::Hex("#8E5F36"), post = ArtKit::Hex("#7A5230");
    for (int i = 0; i < 8; ++i) {
        // Planks are 0.44 deep at a spacing of 0.5, leaving gaps of 0.06. The outer ones stop 0.03
        // short of each end, so sections placed 4 apart keep the same gap across the joint.
        float z = -2.0f + 0.25f + float(i) * 0.5f;
        Color c = ArtKit::Shade(plank, 0.9f + 0.2f * ArtKit::Hash(float(i), 0.5f, seed));
        MeshKit::Append(m, MeshKit::Box({3.0f, 0.12f, 0.44f}, c), ArtKit::Pose({0, -0.06f, z}));
    }
    for (float x : {-1.45f, 1.45f}) {
        MeshKit::Append(m, MeshKit::Box({0.14f, 0.22f, 4.0f}, beam), ArtKit::Pose({x, -0.2f, 0}));
        // Posts stand only near the -z end; in a row of sections the next one supplies the support
        // at the other end.
        MeshKit::Append(m, MeshKit::Cylinder(0.14f, 0.14f, 4.5f, 6, post), ArtKit::Pose({x, -2.2f, -1.8f}));
    }
    return m;
}

Mesh IslandMeshes::DiveBoard() {
    // The stand sits at the origin; the board reaches out along +z.
    Mesh m;
    const Color stand = ArtKit::Hex("#F2B134"), board = ArtKit::Hex("#FFFFFF"), stripe = ArtKit::Hex("#2F80ED");
    MeshKit::Append(m, MeshKit::RoundedBox({0.9f, 0.4f, 0.6f}, 0.08f, 1, stand), ArtKit::Pose({0, 0.2f, 0}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.8f, 0.1f, 3.0f}, 0.04f, 1, board),
                    ArtKit::Pose({0, 0.45f, 1.3f}, {-3, 0, 0}));
    // Stripes are 0.01 larger than the board in width and thickness, so they cover it without
    // flickering. They share its tilt of -3 degrees, and since the board rises toward +z the outer
    // stripe sits 0.02 higher. Change the tilt and these heights must follow.
    MeshKit::Append(m, MeshKit::Box({0.82f, 0.11f, 0.25f}, stripe), ArtKit::Pose({0, 0.5f, 2.45f}, {-3, 0, 0}));
    MeshKit::Append(m, MeshKit::Box({0.82f, 0.11f, 0.25f}, stripe), ArtKit::Pose({0, 0.48f, 1.9f}, {-3, 0, 0}));
    return m;
}

Mesh IslandMeshes::Buoy() {
    Mesh m;
    const Color red = ArtKit::Hex("#F0544F"), white = ArtKit::Hex("#FFFFFF");
    MeshKit::Append(m, MeshKit::Sphere(0.42f, 10, 6, red), ArtKit::Pose({0, 0.1f, 0}, {0, 0, 0}, {1, 0.8f, 1}));
    // The band's radius is just over the float's 0.42, so it shows all the way round.
    MeshKit::Append(m, MeshKit::Cylinder(0.43f, 0.43f, 0.14f, 10, white), ArtKit::Pose({0, 0.1f, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.05f, 0.05f, 0.6f, 5, white), ArtKit::Pose({0, 0.6f, 0}));
    MeshKit::Append(m, MeshKit::Sphere(0.09f, 6, 4, red), ArtKit::Pose({0, 0.92f, 0}));
    return m;
}

// The seed picks both colour (remainder by 3) and form: even seeds return early with a dome, odd
// seeds build five arms. The dome takes no random draws; its lumps come from the position hash
// alone.
Mesh IslandMeshes::Coral(std::uint32_t seed) {
    ArtKit::Rng rng(seed);
    Mesh m;
    const Color colors[] = {ArtKit::Hex("#FF7F7F"), ArtKit::Hex("#FFA94D"), ArtKit::Hex("#C77DFF")};
    const Color c = colors[seed % 3];
    if (seed % 2 == 0) {
        // Brain coral: a lumpy dome.
        Mesh dome = MeshKit::Sphere(0.8f, 9, 6, c);
        ArtKit::Deform(dome, [&](glm::vec3 p) {
            glm::vec3 q = p * (0.9f + 0.2f * ArtKit::Hash(p.x + 5.0f, p.y + p.z * 1.3f, seed));
            // Flattens the dome and cuts it off just below y = 0, so it rests on the floor with a
            // slight overlap.
            q.y = std::max(q.y * 0.7f, -0.05f);
            return q;
        });
        ArtKit::PaintFaces(
            dome, [&](glm::vec3 p, glm::vec3 n) { return Jitter(ArtKit::Shade(c, 0.8f + 0.3f * n.y), p, seed, 0.1f); });
        MeshKit::Append(m, dome);
        return m;
    }
    // Branching coral: a few forked arms.
    for (int i = 0; i < 5; ++i) {
        float a = rng.Range(0.0f, glm::two_pi<float>()), tilt = rng.Range(0.2f, 0.6f);
        glm::vec3 base(std::cos(a) * 0.15f, 0, std::sin(a) * 0.15f);
        glm::vec3 mid = base + glm::vec3(std::cos(a) * tilt, rng.Range(0.5f, 0.8f), std::sin(a) * tilt);
        // The outer half of each arm turns 0.6 radians, about 34 degrees, away from the inner
        // half, which makes the bend. The small ball added at the tip is wider than the arm's end
        // and rounds it off.
        glm::vec3 tip = mid + glm::vec3(std::cos(a + 0.6f) * 0.25f, rng.Range(0.3f, 0.5f), std::sin(a + 0.6f) * 0.25f);
        MeshKit::Append(m, MeshKit::Cylinder(0.1f, 0.08f, glm::length(mid - base), 5, c), ArtKit::Along(base, mid));
        MeshKit::Append(m, MeshKit::Cylinder(0.08f, 0.05f, glm::length(tip - mid), 5, ArtKit::Shade(c, 1.1f)),
                        ArtKit::Along(mid, tip));
        MeshKit::Append(m, MeshKit::Sphere(0.07f, 5, 3, ArtKit::Shade(c, 1.2f)), ArtKit::Pose(tip));
    }
    return m;
}

Mesh IslandMeshes::Seaweed(std::uint32_t seed) {
    ArtKit::Rng rng(seed);
    Mesh m;
    const Color green = ArtKit::Hex("#3E9E5A"), tip = ArtKit::Hex("#8FD694");
    for (int i = 0; i < 4; ++i) {
        // Blades start a quarter turn (1.57 radians) apart and shift by up to 1 radian, so two
        // neighbours keep at least 0.57 between them.
        float a = glm::two_pi<float>() * float(i) / 4.0f + rng.Next();
        glm::vec3 base(std::cos(a) * 0.15f, 0, std::sin(a) * 0.15f);
        glm::vec3 up(std::cos(a) * 0.15f, 1.0f, std::sin(a) * 0.15f);
        ArtKit::Leaf(m, base, up, glm::vec3(-std::sin(a), 0, std::cos(a)), rng.Range(1.2f, 1.9f), 0.35f, -0.02f, 4,
                     green, tip);
    }
    return m;
}

namespace {
// Colour pairs shared by umbrellas and towels. Both pick a row with a remainder by 4, so that
// number has to change along with the row count.
const Color kStripes[][2] = {{ArtKit::Hex("#FF5A5F"), ArtKit::Hex("#FFFFFF")},
                             {ArtKit::Hex("#2F80ED"), ArtKit::Hex("#FFE066")},
                             {ArtKit::Hex("#2EC4B6"), ArtKit::Hex("#FFFFFF")},
                             {ArtKit::Hex("#FF9F1C"), ArtKit::Hex("#FFFFFF")}};
} // namespace

// Seed 81 takes row 1 and seed 82 row 2. The panel count must stay even, or two panels of one
// colour would meet where the circle closes.
Mesh IslandMeshes::BeachUmbrella(std::uint32_t seed) {
    Mesh m;
    const auto& c = kStripes[seed % 4];
    MeshKit::Append(m, MeshKit::Cylinder(0.05f, 0.05f, 2.4f, 6, ArtKit::Hex("#F6F1E7")), ArtKit::Pose({0, 1.2f, 0}));
    const int panels = 10;
    const float radius = 1.5f, top = 2.55f, rim = 2.05f;
    for (int i = 0; i < panels; ++i) {
        float a0 = glm::two_pi<float>() * float(i) / float(panels),
              a1 = glm::two_pi<float>() * float(i + 1) / float(panels);
        glm::vec3 p0(std::cos(a0) * radius, rim, std::sin(a0) * radius),
            p1(std::cos(a1) * radius, rim, std::sin(a1) * radius);
        glm::vec3 apex(0, top, 0);
        ArtKit::Tri(m, apex, p0, p1, c[i % 2], {0, 1, 0});
        // The same triangle again, facing down and darker, so the canopy is also visible from
        // below.
        ArtKit::Tri(m, apex, p0, p1, ArtKit::Shade(c[i % 2], 0.75f), {0, -1, 0});
    }
    MeshKit::Append(m, MeshKit::Sphere(0.08f, 6, 4, c[0]), ArtKit::Pose({0, top + 0.05f, 0}));
    return m;
}

Mesh IslandMeshes::BeachTowel(std::uint32_t seed) {
    Mesh m;
    // Shifted by one row, so a towel and an umbrella with the same seed differ. Seed 83 gives row
    // 0 and seed 84 row 1.
    const auto& c = kStripes[(seed + 1) % 4];
    for (int i = 0; i < 6; ++i)
        MeshKit::Append(m, MeshKit::Box({1.0f, 0.03f, 0.3f}, c[i % 2]),
                        ArtKit::Pose({0, 0.015f, -0.75f + 0.3f * float(i)}));
    return m;
}

Mesh IslandMeshes::LifeRing() {
    // Stands upright on a post, ring facing -z.
    Mesh m;
    MeshKit::Append(m, MeshKit::Box({0.12f, 1.6f, 0.12f}, ArtKit::Hex("#8E5F36")), ArtKit::Pose({0, 0.8f, 0.1f}));
    const int pieces = 16;
    for (int i = 0; i < pieces; ++i) {
        float a = glm::two_pi<float>() * (float(i) + 0.5f) / float(pieces);
        // Dividing by 2 first colours the pieces in pairs, giving eight bands of 45 degrees, four
        // red and four white.
        Color c = (i / 2) % 2 ? ArtKit::Hex("#FFFFFF") : ArtKit::Hex("#F0544F");
        // Each box is turned so its 0.17 side runs along the ring. The outer edge needs about
        // 0.153 per piece, so the boxes overlap and leave no gaps.
        MeshKit::Append(m, MeshKit::Box({0.14f, 0.17f, 0.14f}, c),
                        ArtKit::Pose({std::cos(a) * 0.32f, 1.25f + std::sin(a) * 0.32f, 0}, {0, 0, glm::degrees(a)}));
    }
    return m;
}

} // namespace game
