/*
 * Generates the sea creatures' meshes in code, selected by creature id. Kinds is the central
 * table: AddTo turns a swimming row into a body and a tail entry and any other row into one whole
 * mesh. Body finds its builder in BodyBuilders, while Tail and FloorCreature branch on the id, and
 * an id without a match yields an empty mesh. A new kind therefore needs its table row plus a
 * matching builder and branch. Swimmers face +z and are modelled in base size, then scaled by
 * kSwimScale.
 */
#include "src/art/FishMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <map>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

Color H(const char* hex) {
    return ArtKit::Hex(hex);
}

// A body of rings along z, from the tail (z = -l/2) to the nose (z = +l/2), so bands of colour
// painted by position along it follow the rings. `tail` is the body's thickness at the tail.
Mesh Ellipsoid(float width, float height, float length, float tail) {
    // A ring covers 1/14, about 0.071, of the length. Since colour is applied per face, markings
    // much narrower than that can fall between face centres and vanish.
    const int rings = 14, segments = 10;
    Mesh m;
    // Thickness from 0 to 1 along the body. The power of 0.8 moves the thickest place to t = 0.42,
    // a little behind the middle, and the power of 0.6 makes the ends blunter. The tail term stops
    // the rear from shrinking to a point: `tail` 0.45 leaves 0.27 at t = 0. At t = 1 rounding can
    // make the sine slightly negative, and std::pow of that would give NaN, hence the inner max.
    auto profile = [&](float t) {
        float s = std::sin(glm::pi<float>() * std::pow(std::clamp(t, 0.0f, 1.0f), 0.8f));
        return std::max(std::pow(std::max(s, 0.0f), 0.6f), tail * (1.0f - t) * 0.6f);
    };
    // j = segments gives a full turn, the same place as j = 0, so the last quad closes the ring
    // without wrapping the index.
    auto point = [&](int i, int j) {
        float t = float(i) / float(rings), a = glm::two_pi<float>() * float(j) / float(segments);
        float p = profile(t);
        return glm::vec3(std::cos(a) * width * 0.5f * p, std::sin(a) * height * 0.5f * p, (t - 0.5f) * length);
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // The direction passed to Quad runs from the body's axis to the middle of the face, so
            // it points outward all the way round.
            glm::vec3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
            glm::vec3 centre(0, 0, (a.z + c.z) * 0.5f);
            ArtKit::Quad(m, a, b, c, d, Color::White(), (a + c) * 0.5f - centre);
        }
    // The rear ring keeps some thickness and would leave a hole, so triangles close it. The nose
    // needs none because its ring shrinks to practically a point.
    glm::vec3 back(0, 0, -length * 0.5f);
    for (int j = 0; j < segments; ++j)
        ArtKit::Tri(m, back, point(0, j), point(0, j + 1), Color::White(), {0, 0, -1});
    return m;
}

// A fan in the y/z plane from `origin` back along -z, seen from both sides; `notch` forks it.
void Fan(Mesh& m, glm::vec3 origin, float radius, float spread, float notch, Color inner, Color outer, int steps = 8) {
    // The cosine is 1 in the middle of the fan and 0 at both edges, so `notch` shortens the middle
    // alone. Radius 0.3 with notch 0.35 gives 0.195 in the middle and 0.3 at the tips.
    auto r = [&](float a) { return radius * (1.0f - notch * std::cos(a / spread * glm::half_pi<float>())); };
    for (int i = 0; i < steps; ++i) {
        // `spread` is half the opening angle in radians: 0.75 opens the fan by 1.5, about 86
        // degrees.
        float a0 = -spread + 2.0f * spread * float(i) / float(steps);
        float a1 = -spread + 2.0f * spread * float(i + 1) / float(steps);
        glm::vec3 d0(0, std::sin(a0), -std::cos(a0)), d1(0, std::sin(a1), -std::cos(a1));
        glm::vec3 p0 = origin + d0 * r(a0), p1 = origin + d1 * r(a1);
        glm::vec3 m0 = origin + d0 * r(a0) * 0.55f, m1 = origin + d1 * r(a1) * 0.55f;
        // Each wedge is made twice, facing +x and -x, with the second a little darker. The inner
        // colour covers the first 55 percent of the radius and the outer colour the rest.
        for (float s : {1.0f, -1.0f}) {
            float k = s > 0 ? 1.0f : 0.8f;
            ArtKit::Tri(m, origin, m0, m1, ArtKit::Shade(inner, k), {s, 0, 0});
            ArtKit::Quad(m, m0, p0, p1, m1, ArtKit::Shade(outer, k), {s, 0, 0});
        }
    }
}

// Fixes two of Leaf's settings, so the body builders give placement, size and colours alone.
void Fin(Mesh& m, glm::vec3 base, glm::vec3 along, glm::vec3 side, float length, float width, Color c, Color tip) {
    ArtKit::Leaf(m, base, along, side, length, width, 0.0f, 3, c, tip);
}

void Eyes(Mesh& m, float width, float height, float length, float size = 1.0f) {
    for (float s : {-1.0f, 1.0f}) {
        glm::vec3 p(s * width * 0.36f, height * 0.12f, length * 0.3f);
        MeshKit::Append(m, MeshKit::Sphere(0.055f * size, 6, 4, Color::White()), ArtKit::Pose(p));
        MeshKit::Append(m, MeshKit::Sphere(0.032f * size, 5, 3, H("#14142B")),
                        ArtKit::Pose(p + glm::vec3(s * 0.03f * size, 0.005f, 0.012f)));
    }
}

// Colours the body faces from their place along it (u: 0 tail .. 1 nose) and height (v: -1 .. 1).
void Paint(Mesh& m, float height, float length, const std::function<Color(float u, float v)>& fn) {
    // `height` and `length` must be the values given to Ellipsoid, as u and v undo its scaling.
    // The shading fades from 1.0 on faces pointing up to 0.76 on those pointing down.
    ArtKit::PaintFaces(m, [&](glm::vec3 c, glm::vec3 n) {
        float u = c.z / length + 0.5f, v = c.y / (height * 0.5f);
        return ArtKit::Shade(fn(u, v), 0.88f + 0.12f * n.y);
    });
}

bool Near(float u, float at, float half) {
    return std::abs(u - at) < half;
}

void ClownfishBody(Mesh& m) {
    const float w = 0.26f, h = 0.42f, l = 0.8f;
    Mesh b = Ellipsoid(w, h, l, 0.45f);
    const Color orange = H("#FF7A1A"), white = H("#FFFFFF"), black = H("#1E1E24");
    // White is tested before black, so black keeps just the rims: around 0.72, white covers 0.665
    // to 0.775 and black continues to 0.635 and 0.805.
    Paint(b, h, l, [&](float u, float) {
        for (float at : {0.72f, 0.45f, 0.17f}) {
            if (Near(u, at, 0.055f)) return white;
            if (Near(u, at, 0.085f)) return black;
        }
        return orange;
    });
    // The body is painted in its own mesh and merged afterwards. Painting `m` once the fins were
    // in it would recolour them too.
    MeshKit::Append(m, b);
    // The root at 0.42 of the height lies just under the skin, which is at about 0.47 there, so no
    // gap opens along the fin.
    Fin(m, {0, h * 0.42f, 0.05f}, {0, 0.6f, -1}, {0, 0, 1}, 0.32f, 0.2f, orange, black);
    for (float s : {-1.0f, 1.0f})
        Fin(m, {s * w * 0.45f, -0.05f, 0.12f}, {s, -0.3f, -0.7f}, {0, 1, 0.2f}, 0.16f, 0.12f, orange, black);
    Eyes(m, w, h, l);
}

void BlueTangBody(Mesh& m) {
    const float w = 0.2f, h = 0.5f, l = 0.9f;
    Mesh b = Ellipsoid(w, h, l, 0.5f);
    const Color blue = H("#2D6BE0"), black = H("#17203A"), yellow = H("#FFD23F");
    // The black mark is a slanted band around v = 0.3 + 0.6 * (u - 0.5), rising toward the nose.
    // At u = 0.5 it covers v = 0.08 to 0.52. The rear 12 percent is yellow to meet the yellow tail
    // fan.
    Paint(b, h, l, [&](float u, float v) {
        if (v > 0.05f && v < 0.6f && u > 0.2f && u < 0.78f && std::abs(v - 0.3f - (u - 0.5f) * 0.6f) < 0.22f)
            return black;
        if (u < 0.12f) return yellow;
        return blue;
    });
    MeshKit::Append(m, b);
    Fin(m, {0, h * 0.42f, 0.12f}, {0, 0.35f, -1}, {0, 0, 1}, 0.55f, 0.18f, black, blue);
    Fin(m, {0, -h * 0.4f, 0.0f}, {0, -0.35f, -1}, {0, 0, 1}, 0.4f, 0.14f, black, blue);
    for (float s : {-1.0f, 1.0f})
        Fin(m, {s * w * 0.45f, 0.0f, 0.15f}, {s, -0.2f, -0.8f}, {0, 1, 0}, 0.18f, 0.12f, yellow, yellow);
    Eyes(m, w, h, l);
}

void ButterflyfishBody(Mesh& m) {
    const float w = 0.16f, h = 0.62f, l = 0.7f;
    Mesh b = Ellipsoid(w, h, l, 0.35f);
    const Color yellow = H("#FFD93B"), white = H("#FFF8E1"), black = H("#1E1E24");
    // The order of the tests decides overlaps. The bar at u = 0.8 passes through the eyes, since
    // Eyes puts them 0.3 of the length ahead of the middle, and the last black test makes a spot
    // near the tail on the upper half.
    Paint(b, h, l, [&](float u, float v) {
        if (Near(u, 0.8f, 0.05f)) return black;
        if (u > 0.5f && u < 0.75f && v < 0.3f) return white;
        if (u < 0.3f && v > 0.0f && v < 0.4f && u > 0.18f) return black;
        return yellow;
    });
    MeshKit::Append(m, b);
    Fin(m, {0, h * 0.4f, 0.05f}, {0, 0.5f, -1}, {0, 0, 1}, 0.4f, 0.22f, yellow, H("#FF9F1C"));
    Fin(m, {0, -h * 0.38f, 0.0f}, {0, -0.5f, -1}, {0, 0, 1}, 0.3f, 0.18f, yellow, H("#FF9F1C"));
    // The long snout that gives this kind its outline.
    MeshKit::Append(m, MeshKit::Cone(0.05f, 0.16f, 6, yellow), ArtKit::Pose({0, -0.03f, l * 0.5f + 0.05f}, {90, 0, 0}));
    Eyes(m, w, h, l);
}

void AngelfishBody(Mesh& m) {
    const float w = 0.14f, h = 0.7f, l = 0.75f;
    Mesh b = Ellipsoid(w, h, l, 0.35f);
    const Color blue = H("#2EA7E0"), yellow = H("#FFD23F"), stripe = H("#1C4E9C");
    // The weight handed to Mix grows from tail to nose, with v adding up to 0.2 toward the back: u
    // = 0.5, v = 0 gives 0.5, and u = 1 gives 1.1, clamped to 1.
    Paint(b, h, l, [&](float u, float v) {
        if (Near(u, 0.62f, 0.03f) || Near(u, 0.4f, 0.03f)) return stripe;
        return ArtKit::Mix(yellow, blue, std::clamp(u * 1.2f - 0.1f + v * 0.2f, 0.0f, 1.0f));
    });
    MeshKit::Append(m, b);
    // Tall swept fins up and down make the angelfish triangle.
    Fin(m, {0, h * 0.4f, 0.05f}, {0, 1, -0.9f}, {0, 0, 1}, 0.7f, 0.3f, yellow, blue);
    Fin(m, {0, -h * 0.4f, 0.05f}, {0, -1, -0.9f}, {0, 0, 1}, 0.7f, 0.3f, yellow, blue);
    Eyes(m, w, h, l);
}

void PufferfishBody(Mesh& m) {
    const float w = 0.55f, h = 0.55f, l = 0.7f;
    Mesh b = Ellipsoid(w, h, l, 0.3f);
    const Color tan = H("#E8C07D"), belly = H("#FFF4DE"), spot = H("#8A5A2B");
    // Calls PaintFaces directly because belly and spots depend on raw position instead of u and v.
    // The hash takes nothing but the face's position and constants, so spots do not depend on a
    // seed.
    ArtKit::PaintFaces(b, [&](glm::vec3 c, glm::vec3 n) {
        if (c.y < -0.08f) return belly;
        return ArtKit::Hash(c.x * 3.0f + 7.0f, c.z * 3.0f + c.y, 3) > 0.82f ? spot
                                                                            : ArtKit::Shade(tan, 0.9f + 0.1f * n.y);
    });
    MeshKit::Append(m, b);
    for (int i = 0; i < 18; ++i) {
        // Spikes are 40 degrees apart over two turns, and the height cycles through six levels
        // from -0.4 to 0.4. Spikes i and i + 9 share an angle but differ by three levels, so no
        // two coincide: spike 0 is at -0.4 and spike 9 at 0.08.
        float a = glm::two_pi<float>() * float(i) / 18.0f * 2.0f, y = (float(i % 6) / 5.0f - 0.5f) * 0.8f;
        glm::vec3 dir = glm::normalize(glm::vec3(std::cos(a) * w, y * h, std::sin(a) * l * 0.7f));
        // Scaling by 0.48 instead of the half size 0.5 starts the spikes slightly inside, so their
        // bases are not left floating.
        glm::vec3 p = dir * glm::vec3(w, h, l) * 0.48f;
        MeshKit::Append(m, MeshKit::Cone(0.03f, 0.12f, 4, belly), ArtKit::Along(p, p + dir * 0.12f));
    }
    for (float s : {-1.0f, 1.0f})
        Fin(m, {s * w * 0.48f, 0.0f, 0.1f}, {s, 0, -0.6f}, {0, 1, 0}, 0.14f, 0.14f, tan, tan);
    Eyes(m, w * 0.95f, h, l, 1.5f);
}

void LionfishBody(Mesh& m) {
    const float w = 0.24f, h = 0.42f, l = 0.9f;
    Mesh b = Ellipsoid(w, h, l, 0.5f);
    const Color red = H("#D9412B"), white = H("#FFF1E6");
    // The 14 equals `rings` in Ellipsoid, which gives each ring a single colour, starting with red
    // at the tail. Change one without the other and the stripes no longer follow the rings.
    Paint(b, h, l, [&](float u, float) { return (int(u * 14.0f) % 2) ? white : red; });
    MeshKit::Append(m, b);
    // Nine spines step back from z = 0.25 to -0.31, shrinking from 0.45 to 0.29, and the -25
    // degree turn leans their tops toward the tail.
    for (int i = 0; i < 9; ++i) {
        float z = 0.25f - float(i) * 0.07f;
        MeshKit::Append(m, MeshKit::Cylinder(0.012f, 0.0f, 0.45f - float(i) * 0.02f, 4, i % 2 ? white : red),
                        ArtKit::Pose({0, h * 0.4f + 0.2f, z - 0.08f}, {-25, 0, 0}));
    }
    // The four fins on a side differ in slope, from -0.3 to 0.3 in steps of 0.2, so they open like
    // a hand.
    for (float s : {-1.0f, 1.0f}) {
        for (int k = 0; k < 4; ++k)
            Fin(m, {s * w * 0.4f, -0.02f, 0.15f}, {s, -0.3f + 0.2f * float(k), -0.8f}, {0, 1, 0.2f}, 0.5f, 0.14f,
                k % 2 ? white : red, red);
    }
    Eyes(m, w, h, l);
}

void MantaRayBody(Mesh& m) {
    const float l = 1.3f;
    const Color top = H("#2C3E63"), belly = H("#F4F6FA");
    // Diamond wings, raised a little in the middle.
    glm::vec3 nose(0, 0.05f, l * 0.5f), rear(0, 0.03f, -l * 0.35f), hump(0, 0.14f, 0.05f);
    for (float s : {-1.0f, 1.0f}) {
        // Upper and lower triangles share the nose, wing tip and rear, which closes the wing's
        // outer edges. Mirroring with `s` reverses the corner order, so each triangle is given its
        // up or down direction explicitly.
        glm::vec3 wing(s * 1.25f, -0.02f, -0.15f);
        ArtKit::Tri(m, nose, hump, wing, top, {0, 1, 0});
        ArtKit::Tri(m, hump, rear, wing, ArtKit::Shade(top, 0.9f), {0, 1, 0});
        ArtKit::Tri(m, nose, {0, -0.04f, 0}, wing, belly, {0, -1, 0});
        ArtKit::Tri(m, {0, -0.04f, 0}, rear, wing, belly, {0, -1, 0});
        // Horn-like head fins.
        Fin(m, {s * 0.18f, 0.02f, l * 0.45f}, {s * 0.2f, -0.1f, 1}, {1, 0, 0}, 0.22f, 0.08f, top, top);
        MeshKit::Append(m, MeshKit::Sphere(0.04f, 5, 3, Color::White()), ArtKit::Pose({s * 0.16f, 0.08f, l * 0.38f}));
    }
}

// Each swimming kind's body in its base size, before kSwimScale.
using BodyBuilder = void (*)(Mesh& m);
// Built on the first call and kept from then on. The keys have to match the ids of the swimming
// rows in Kinds.
const std::map<std::string, BodyBuilder, std::less<>>& BodyBuilders() {
    static const std::map<std::string, BodyBuilder, std::less<>> builders = {
        {"clownfish", ClownfishBody}, {"blue_tang", BlueTangBody},    {"butterflyfish", ButterflyfishBody},
        {"angelfish", AngelfishBody}, {"pufferfish", PufferfishBody}, {"lionfish", LionfishBody},
        {"manta_ray", MantaRayBody},
    };
    return builders;
}

} // namespace

// For swimmers the number repeats `l` in that kind's body builder, so change the two together. The
// table is static, which keeps pointers handed out by FindKind valid while the program runs.
const std::vector<FishMeshes::Kind>& FishMeshes::Kinds() {
    static const std::vector<Kind> kinds = {
        {"clownfish", "Clownfish", 0.8f, true},         {"blue_tang", "Blue Tang", 0.9f, true},
        {"butterflyfish", "Butterflyfish", 0.7f, true}, {"angelfish", "Angelfish", 0.75f, true},
        {"pufferfish", "Pufferfish", 0.7f, true},       {"lionfish", "Lionfish", 0.9f, true},
        {"manta_ray", "Manta Ray", 1.3f, true},         {"starfish", "Starfish", 0.8f, false},
        {"sea_urchin", "Sea Urchin", 0.7f, false},      {"conch", "Conch Shell", 0.8f, false},
    };
    return kinds;
}

// The match is exact, including case. Returns null for an unknown id, which FishArt::SetKind
// checks for.
const FishMeshes::Kind* FishMeshes::FindKind(const std::string& id) {
    for (const auto& k : Kinds())
        if (k.id == id) return &k;
    return nullptr;
}

void FishMeshes::AddTo(std::vector<ArtEntry>& entries) {
    for (const auto& k : Kinds()) {
        // Copied into the lambdas by value, since this local is gone when the loop moves on while
        // the lambdas live in `entries`. FishArt builds the same " Body" and " Tail" names from
        // the kind's name, so the suffixes must agree.
        std::string id = k.id;
        if (k.swims) {
            entries.push_back({k.name + " Body", 1, [id](std::uint32_t) { return Body(id); }});
            entries.push_back({k.name + " Tail", 1, [id](std::uint32_t) { return Tail(id); }});
        } else {
            entries.push_back({k.name, 1, [id](std::uint32_t) { return FloorCreature(id); }});
        }
    }
}

Mesh FishMeshes::Body(const std::string& id) {
    Mesh m;
    if (auto it = BodyBuilders().find(id); it != BodyBuilders().end()) it->second(m);
    // The vertices are changed directly, so the bounds are worked out again afterwards. An even
    // scale leaves the directions of the normals correct.
    for (auto& v : m.vertices)
        v.position *= kSwimScale;
    m.RecalculateBounds();
    return m;
}

// The shape extends back along -z from the origin, which is the hinge: FishArt places the object
// at TailJoint, so turning it wags the tail from its root.
Mesh FishMeshes::Tail(const std::string& id) {
    Mesh m;
    const glm::vec3 o(0.0f);
    if (id == "clownfish")
        Fan(m, o, 0.25f, 0.75f, 0.0f, H("#FF7A1A"), H("#1E1E24"));
    else if (id == "blue_tang")
        Fan(m, o, 0.3f, 0.8f, 0.35f, H("#FFD23F"), H("#FFD23F"));
    else if (id == "butterflyfish")
        Fan(m, o, 0.18f, 0.7f, 0.0f, H("#FFD93B"), H("#FFF8E1"));
    else if (id == "angelfish")
        Fan(m, o, 0.3f, 0.9f, 0.25f, H("#2EA7E0"), H("#FFD23F"));
    else if (id == "pufferfish")
        Fan(m, o, 0.16f, 0.7f, 0.0f, H("#E8C07D"), H("#C99A55"));
    else if (id == "lionfish")
        Fan(m, o, 0.26f, 0.7f, 0.0f, H("#FFF1E6"), H("#D9412B"));
    else if (id == "manta_ray")
        MeshKit::Append(m, MeshKit::Cylinder(0.025f, 0.0f, 0.8f, 4, H("#2C3E63")),
                        ArtKit::Pose({0, 0, -0.4f}, {90, 0, 0}));
    // Uses the same factor as Body, or the tail would no longer fit the body in size.
    for (auto& v : m.vertices)
        v.position *= kSwimScale;
    m.RecalculateBounds();
    return m;
}

// Unlike the swimmers, these shapes are not scaled by kSwimScale; the sizes written here are
// final.
Mesh FishMeshes::FloorCreature(const std::string& id) {
    Mesh m;
    if (id == "starfish") {
        std::vector<glm::vec2> star;
        // Ten corners, 36 degrees apart, alternate between arm tips at 0.45 and notches at 0.18,
        // which gives five arms.
        for (int i = 0; i < 10; ++i) {
            float a = glm::half_pi<float>() + glm::pi<float>() * float(i) / 5.0f;
            float r = i % 2 ? 0.18f : 0.45f;
            star.push_back({std::cos(a) * r, std::sin(a) * r});
        }
        Mesh s = MeshKit::Extrude(star, 0.1f, H("#FF8A3D"));
        // The turn lays the star flat, sending the outline's y to z, and the lift of half its
        // thickness puts the underside on y = 0.
        MeshKit::Append(m, s, ArtKit::Pose({0, 0.05f, 0}, {90, 0, 0}));
        for (int i = 0; i < 5; ++i) {
            // Starts at the same angle as the outline and steps 72 degrees, so the dots run along
            // the arms and not the notches.
            float a = glm::half_pi<float>() + glm::two_pi<float>() * float(i) / 5.0f;
            for (float r : {0.15f, 0.28f})
                MeshKit::Append(m, MeshKit::Sphere(0.03f, 4, 3, H("#FFE0B8")),
                                ArtKit::Pose({std::cos(a) * r, 0.1f, std::sin(a) * r}));
        }
    } else if (id == "sea_urchin") {
        MeshKit::Append(m, MeshKit::Sphere(0.22f, 8, 6, H("#5B2A86")), ArtKit::Pose({0, 0.18f, 0}, {}, {1, 0.8f, 1}));
        for (int i = 0; i < 26; ++i) {
            // 2.39996 radians is the golden angle, about 137.5 degrees, which keeps successive
            // spines from lining up. y falls from 1 to -0.3, so few spines point down and the
            // lowest tip stays above the floor at 0.18 - 0.3 * 0.48 = 0.036.
            float a = float(i) * 2.39996f, y = 1.0f - float(i) / 25.0f * 1.3f;
            // Makes `dir` a unit vector for the chosen y; the max keeps rounding from sending a
            // negative number to the root.
            float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            glm::vec3 dir(std::cos(a) * r, y, std::sin(a) * r);
            glm::vec3 p = glm::vec3(0, 0.18f, 0) + dir * 0.2f;
            glm::mat4 t = ArtKit::Along(p, p + dir * 0.28f);
            MeshKit::Append(m, MeshKit::Cylinder(0.025f, 0.0f, 0.28f, 4, H("#8E5CC2")), t);
        }
    } else if (id == "conch") {
        const Color cream = H("#FBE3C8"), pink = H("#F7A1B5");
        // Five tapering drums form the spiral, with radii from 0.3 down to 0.075. Their centres
        // are 0.1375 apart and each is 0.16 long, so they overlap, and 25 degrees of extra turn
        // per drum suggests the twist.
        for (int i = 0; i < 5; ++i) {
            float t = float(i) / 4.0f;
            float r = 0.3f * (1.0f - t * 0.75f);
            MeshKit::Append(m, MeshKit::Cylinder(r, r * 0.75f, 0.16f, 8, i % 2 ? cream : ArtKit::Shade(cream, 0.9f)),
                            ArtKit::Pose({0, 0.2f, -0.15f + t * 0.55f}, {80, float(i) * 25.0f, 0}));
        }
        MeshKit::Append(m, MeshKit::Cone(0.08f, 0.25f, 6, cream), ArtKit::Pose({0, 0.2f, 0.45f}, {90, 0, 0}));
        std::vector<glm::vec2> lip = {{0, 0}, {0.32f, 0.05f}, {0.28f, 0.3f}, {0.05f, 0.38f}};
        MeshKit::Append(m, MeshKit::Extrude(lip, 0.05f, pink), ArtKit::Pose({0.05f, 0.1f, -0.15f}, {0, 90, 0}));
    }
    m.RecalculateBounds();
    return m;
}

} // namespace game
