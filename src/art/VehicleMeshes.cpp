/*
 * Builds the player's boat and five ridden vehicles out of simple solids and extruded hulls with
 * fixed measurements. AddTo offers each part to the art list as a named builder, while
 * RegisterAvatars calls the same builders to render small pictures for the sprite store. A ridden
 * vehicle comes as two meshes, the solid body and the fittings on it, which share one origin and
 * fit together only under the same transform. A height changed in one half therefore often has to
 * change in the other as well.
 */
#include "src/art/VehicleMeshes.h"

#include "engine/render/MeshKit.h"
#include "engine/render/MeshSnapshot.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/ArtKit.h"
#include "src/core/FileCache.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {
// Namespace-scope colours like these may be set up before main runs, in no fixed order relative to
// other source files, so Hex must not rely on a global that another file initialises.
const Color kHullWhite = ArtKit::Hex("#F4F1EA");
const Color kHullRed = ArtKit::Hex("#D9463B");
const Color kDeckWood = ArtKit::Hex("#B9844F");
const Color kSeat = ArtKit::Hex("#2F3A4A");
const Color kMotor = ArtKit::Hex("#2B2B30");
const Color kChrome = ArtKit::Hex("#C9CED6");
const Color kTyre = ArtKit::Hex("#1E1E22");
const Color kScooter = ArtKit::Hex("#2FA8D8");
const Color kBuggy = ArtKit::Hex("#F2B138");
const Color kJetSki = ArtKit::Hex("#F0653A");
const Color kSpeedboat = ArtKit::Hex("#3BB273");
const Color kSeaScooter = ArtKit::Hex("#F7D046");
const Color kFoam = ArtKit::Hex("#FFFFFF");
const Color kGlass = ArtKit::Hex("#9FD8F0");

/// A pointed hull seen from above (x across, y forward), lying with its deck at `height`.
Mesh Hull(float length, float width, float height, float bow, Color color) {
    // The tapered front, bow, has to stay shorter than length, or the sides would fold back past
    // the stern. For the boat (length 4.2, bow 1.3) the sides run straight to 0.8, narrow to 55%
    // of the width at 1.71 and meet at 2.1.
    const float hl = length * 0.5f, hw = width * 0.5f;
    const std::vector<glm::vec2> outline = {{-hw, -hl},     {hw, -hl},
                                            {hw, hl - bow}, {hw * 0.55f, hl - bow * 0.3f},
                                            {0, hl},        {-hw * 0.55f, hl - bow * 0.3f},
                                            {-hw, hl - bow}};
    Mesh m = MeshKit::Extrude(outline, height, color);
    Mesh out;
    // Outline y becomes forward, the extrusion becomes up.
    MeshKit::Append(out, m, ArtKit::Pose({0, height * 0.5f, 0}, {90, 0, 0}));
    // The keel narrows toward the bottom.
    ArtKit::Deform(out, [height](glm::vec3 p) {
        // The shape now spans y from 0 to height, so k goes from 0.7 at the keel to 1 at the deck:
        // a hull 1.9 wide is 1.33 wide at the bottom. The taper covers each piece's own height, so
        // a thin trim band flares as strongly as a deep hull.
        const float k = 0.7f + 0.3f * std::clamp(p.y / height, 0.0f, 1.0f);
        return glm::vec3(p.x * k, p.y, p.z);
    });
    return out;
}

/// A round bar from `a` to `b`.
void Rod(Mesh& m, glm::vec3 a, glm::vec3 b, float radius, Color color) {
    MeshKit::Append(m, MeshKit::Cylinder(radius, radius, glm::length(b - a), 8, color), ArtKit::Along(a, b));
}

/// A wheel rim of `radius` round `centre`, tipped back by `tilt` degrees to face the driver.
void SteeringWheel(Mesh& m, glm::vec3 centre, float radius, float tilt) {
    const glm::mat4 pose = ArtKit::Pose(centre, {tilt, 0, 0});
    constexpr int kSides = 12;
    // The rim is a ring of 12 straight bars. Each starts where the one before it ended, and the
    // last ends at a full turn, which closes the ring. At radius 0.222 a bar is about 0.115 long.
    for (int i = 0; i < kSides; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / kSides, a1 = glm::two_pi<float>() * float(i + 1) / kSides;
        const glm::vec3 p0 = pose * glm::vec4(radius * std::cos(a0), radius * std::sin(a0), 0, 1);
        const glm::vec3 p1 = pose * glm::vec4(radius * std::cos(a1), radius * std::sin(a1), 0, 1);
        Rod(m, p0, p1, 0.025f, kTyre);
    }
    // The hub is first turned onto the rim's axis and then carried into place by pose. Swapping
    // the factors would swing it around the vehicle's origin.
    MeshKit::Append(m, MeshKit::Cylinder(0.05f, 0.05f, 0.05f, 8, kMotor), pose * ArtKit::Pose({}, {90, 0, 0}));
}

// Cylinders stand upright, so both are rolled 90 degrees to lay the axle along x. The hub is 5%
// wider than the tyre, so its faces stand clear instead of lying flush. The result is centred on
// the axle, which is why callers lift it by its radius to touch the floor, 0.28 for the buggy.
Mesh Wheel(float radius, float width) {
    Mesh w;
    MeshKit::Append(w, MeshKit::Cylinder(radius, radius, width, 14, kTyre), ArtKit::Pose({}, {0, 0, 90}));
    MeshKit::Append(w, MeshKit::Cylinder(radius * 0.5f, radius * 0.5f, width * 1.05f, 10, kChrome),
                    ArtKit::Pose({}, {0, 0, 90}));
    return w;
}
} // namespace

// The builders use fixed measurements, so each lambda drops its argument and a name gives the same
// mesh whatever number is passed.
void VehicleMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Boat Hull", 1, [](std::uint32_t) { return BoatHull(); }});
    entries.push_back({"Boat Motor", 1, [](std::uint32_t) { return BoatMotor(); }});
    entries.push_back({"Boat Wake", 1, [](std::uint32_t) { return BoatWake(); }});
    entries.push_back({"Vehicle Scooter", 1, [](std::uint32_t) { return Scooter(); }});
    entries.push_back({"Vehicle Scooter Hull", 1, [](std::uint32_t) { return ScooterHull(); }});
    entries.push_back({"Vehicle Buggy", 1, [](std::uint32_t) { return Buggy(); }});
    entries.push_back({"Vehicle Buggy Hull", 1, [](std::uint32_t) { return BuggyHull(); }});
    entries.push_back({"Vehicle Jet Ski", 1, [](std::uint32_t) { return JetSki(); }});
    entries.push_back({"Vehicle Jet Ski Hull", 1, [](std::uint32_t) { return JetSkiHull(); }});
    entries.push_back({"Vehicle Speedboat", 1, [](std::uint32_t) { return Speedboat(); }});
    entries.push_back({"Vehicle Speedboat Hull", 1, [](std::uint32_t) { return SpeedboatHull(); }});
    entries.push_back({"Vehicle Sea Scooter", 1, [](std::uint32_t) { return SeaScooter(); }});
    entries.push_back({"Vehicle Sea Scooter Hull", 1, [](std::uint32_t) { return SeaScooterHull(); }});
}

void VehicleMeshes::RegisterAvatars() {
    struct Icon {
        const char* name;
        Mesh (*build)();
        Mesh (*hull)();
    };
    // The hull entry supplies the other half of a ridden vehicle; without it the icon would show
    // the fittings alone. The boat has no such half, hence the null, and its icon leaves out motor
    // and wake.
    static const Icon kIcons[] = {
        {"avatar_scooter", &Scooter, &ScooterHull},
        {"avatar_beach_buggy", &Buggy, &BuggyHull},
        {"avatar_jetski", &JetSki, &JetSkiHull},
        {"avatar_speedboat", &Speedboat, &SpeedboatHull},
        {"avatar_sea_scooter", &SeaScooter, &SeaScooterHull},
        {"avatar_boat", &BoatHull, nullptr},
    };
    auto& store = engine::SpriteStore::Instance();
    for (const auto& [name, build, hull] : kIcons) {
        // Names already in the store are passed over, so a second call neither renders nor
        // replaces them.
        if (store.Find(name)) continue;
        // The captures copy both function pointers, because structured bindings cannot be captured
        // by name before C++20.
        engine::Image image = BrivoExtension::Common::FileCache::Shared().Picture(name, [build = build, hull = hull] {
            Mesh mesh = build();
            if (hull) MeshKit::Append(mesh, hull(), glm::mat4(1.0f));
            // This comes after the hull is merged, so the bounds enclose both halves.
            mesh.RecalculateBounds();
            engine::MeshSnapshot::Options options;
            options.width = options.height = 128;
            // From the front quarter and above, so wheels, seats and bows all show.
            options.viewDirection = {-0.6f, -0.5f, -0.62f};
            return engine::MeshSnapshot::Render(mesh, options);
        });
        // An image of zero width is not stored, so its name stays free and a later call tries
        // again.
        if (image.width > 0) store.AddImage(name, std::move(image));
    }
}

Mesh VehicleMeshes::BoatHull() {
    Mesh m;
    MeshKit::Append(m, Hull(4.2f, 1.9f, 0.75f, 1.3f, kHullWhite), ArtKit::Pose({0, -0.35f, 0}));
    // A red band along the waterline and a wooden deck inside the gunwale.
    MeshKit::Append(m, Hull(4.25f, 1.95f, 0.12f, 1.32f, kHullRed), ArtKit::Pose({0, -0.2f, 0}));
    // The hull's top is at 0.4 (-0.35 plus 0.75). The planks span 0.38 to 0.43, so their surface
    // clears it instead of coinciding with it.
    MeshKit::Append(m, Hull(3.8f, 1.6f, 0.05f, 1.1f, kDeckWood), ArtKit::Pose({0, 0.38f, -0.05f}));
    // Bench seats and a small windscreen at the helm.
    MeshKit::Append(m, MeshKit::Box({1.5f, 0.12f, 0.4f}, kDeckWood), ArtKit::Pose({0, 0.55f, -1.2f}));
    MeshKit::Append(m, MeshKit::Box({1.5f, 0.12f, 0.35f}, kDeckWood), ArtKit::Pose({0, 0.55f, 0.6f}));
    MeshKit::Append(m, MeshKit::Box({1.1f, 0.35f, 0.05f}, kGlass), ArtKit::Pose({0, 0.75f, 1.0f}, {-20, 0, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 0.9f, 6, kChrome),
                    ArtKit::Pose({0.8f, 0.55f, 1.3f}, {90, 0, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 0.9f, 6, kChrome),
                    ArtKit::Pose({-0.8f, 0.55f, 1.3f}, {90, 0, 0}));
    return m;
}

// The housing's front face lies at z = 0, the mount, and the tiller reaches forward from there to
// 0.4. The leg's top at 0.25 runs 0.05 up into the housing, so the joint shows no gap.
Mesh VehicleMeshes::BoatMotor() {
    Mesh m;
    MeshKit::Append(m, MeshKit::RoundedBox({0.4f, 0.5f, 0.5f}, 0.1f, 2, kMotor), ArtKit::Pose({0, 0.45f, -0.25f}));
    MeshKit::Append(m, MeshKit::Box({0.12f, 0.8f, 0.18f}, kMotor), ArtKit::Pose({0, -0.15f, -0.3f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.14f, 0.14f, 0.06f, 8, kChrome),
                    ArtKit::Pose({0, -0.5f, -0.42f}, {90, 0, 0}));
    MeshKit::Append(m, MeshKit::Box({0.06f, 0.06f, 0.5f}, kChrome), ArtKit::Pose({0, 0.6f, 0.15f}));
    return m;
}

Mesh VehicleMeshes::BoatWake() {
    Mesh m;
    // Two foam arms spreading behind the stern, and a churned strip in between.
    ArtKit::Quad(m, {-0.35f, 0, 0}, {-0.1f, 0, 0}, {-1.4f, 0, -1.0f}, {-1.9f, 0, -1.0f}, kFoam, {0, 1, 0});
    // This arm is mirrored, yet its corners still go left to right at the stern and right to left
    // at the far end, as in the other two quads, so all three keep the same winding.
    ArtKit::Quad(m, {0.1f, 0, 0}, {0.35f, 0, 0}, {1.9f, 0, -1.0f}, {1.4f, 0, -1.0f}, kFoam, {0, 1, 0});
    ArtKit::Quad(m, {-0.25f, 0, 0}, {0.25f, 0, 0}, {0.45f, 0, -1.0f}, {-0.45f, 0, -1.0f},
                 ArtKit::Mix(kFoam, kGlass, 0.3f), {0, 1, 0});
    return m;
}

// The ridden vehicles are built round the diver's riding poses: each seat, grip and footrest
// lies where that pose puts the hips, hands and feet, and the hull keeps below the feet.

Mesh VehicleMeshes::ScooterHull() {
    Mesh m;
    // Both wheels belong to this half, and Scooter adds none. Centres at 0.1 with a radius of 0.1
    // set them on the floor. The board's top comes to 0.19, and the grip tape is centred on that
    // height.
    MeshKit::Append(m, Wheel(0.1f, 0.08f), ArtKit::Pose({0, 0.1f, 0.42f}));
    MeshKit::Append(m, Wheel(0.1f, 0.08f), ArtKit::Pose({0, 0.1f, -0.62f}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.36f, 0.07f, 1.0f}, 0.03f, 2, kScooter),
                    ArtKit::Pose({0, 0.155f, -0.12f}));
    // Grip tape where the feet stand.
    MeshKit::Append(m, MeshKit::Box({0.3f, 0.006f, 0.8f}, kTyre), ArtKit::Pose({0, 0.19f, -0.12f}));
    return m;
}

Mesh VehicleMeshes::Scooter() {
    Mesh m;
    // A mudguard over the back wheel, behind the feet.
    MeshKit::Append(m, MeshKit::RoundedBox({0.14f, 0.04f, 0.26f}, 0.02f, 1, kScooter),
                    ArtKit::Pose({0, 0.2f, -0.68f}, {-12, 0, 0}));
    // The stem starts at the axle of the front wheel in ScooterHull and leans back 0.165 on its
    // way up. If that wheel moves, this point has to follow.
    Rod(m, {0, 0.1f, 0.42f}, {0, 1.27f, 0.255f}, 0.035f, kChrome);
    MeshKit::Append(m, MeshKit::Cylinder(0.03f, 0.03f, 0.56f, 8, kChrome),
                    ArtKit::Pose({0, 1.272f, 0.255f}, {0, 0, 90}));
    for (float x : {-0.22f, 0.22f})
        MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 0.13f, 8, kSeat),
                        ArtKit::Pose({x, 1.272f, 0.255f}, {0, 0, 90}));
    MeshKit::Append(m, MeshKit::Sphere(0.06f, 8, 6, kGlass), ArtKit::Pose({0, 1.16f, 0.32f}));
    return m;
}

Mesh VehicleMeshes::BuggyHull() {
    Mesh m;
    // The body spans y 0.25 to 0.5. Buggy stands its seat and roll bar on 0.5, so those heights
    // depend on this one.
    MeshKit::Append(m, MeshKit::RoundedBox({0.95f, 0.25f, 1.7f}, 0.08f, 2, kBuggy), ArtKit::Pose({0, 0.375f, -0.1f}));
    return m;
}

Mesh VehicleMeshes::Buggy() {
    Mesh m;
    // The tyres' inner sides are at x = 0.49, which leaves 0.015 beside the body's half width of
    // 0.475.
    for (float x : {-0.6f, 0.6f})
        for (float z : {-0.62f, 0.62f})
            MeshKit::Append(m, Wheel(0.28f, 0.22f), ArtKit::Pose({x, 0.28f, z}));
    // Seat and its back, behind the bag the driver wears.
    MeshKit::Append(m, MeshKit::RoundedBox({0.55f, 0.17f, 0.5f}, 0.05f, 2, kSeat), ArtKit::Pose({0, 0.585f, -0.35f}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.55f, 0.45f, 0.08f}, 0.03f, 1, kSeat), ArtKit::Pose({0, 0.8f, -0.8f}));
    // Dashboard ahead of the feet, the column and a wheel turned to the driver.
    MeshKit::Append(m, MeshKit::RoundedBox({0.9f, 0.4f, 0.18f}, 0.06f, 2, kBuggy), ArtKit::Pose({0, 0.7f, 0.68f}));
    const glm::vec3 wheel{0, 1.182f, 0.053f};
    Rod(m, {0, 0.85f, 0.6f}, wheel, 0.03f, kMotor);
    SteeringWheel(m, wheel, 0.222f, -35.0f);
    // Roll bar over the driver's head.
    for (float x : {-0.42f, 0.42f})
        Rod(m, {x, 0.5f, -0.86f}, {x, 1.92f, -0.86f}, 0.04f, kChrome);
    Rod(m, {-0.44f, 1.92f, -0.86f}, {0.44f, 1.92f, -0.86f}, 0.04f, kChrome);
    return m;
}

Mesh VehicleMeshes::JetSkiHull() {
    Mesh m;
    // The deck comes out at 0.14 (-0.08 plus 0.22), and JetSki starts its seat block and front
    // console at that height.
    MeshKit::Append(m, Hull(2.1f, 1.1f, 0.22f, 0.8f, kJetSki), ArtKit::Pose({0, -0.08f, -0.1f}));
    MeshKit::Append(m, Hull(2.12f, 1.12f, 0.06f, 0.81f, kHullWhite), ArtKit::Pose({0, -0.08f, -0.1f}));
    // Dark footrests either side of the seat.
    for (float x : {-0.42f, 0.42f})
        MeshKit::Append(m, MeshKit::Box({0.22f, 0.01f, 0.6f}, kSeat), ArtKit::Pose({x, 0.14f, 0.05f}));
    return m;
}

Mesh VehicleMeshes::JetSki() {
    Mesh m;
    MeshKit::Append(m, MeshKit::RoundedBox({0.32f, 0.5f, 0.7f}, 0.08f, 2, kJetSki), ArtKit::Pose({0, 0.39f, -0.5f}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.34f, 0.1f, 0.72f}, 0.05f, 2, kSeat), ArtKit::Pose({0, 0.67f, -0.5f}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.36f, 0.55f, 0.5f}, 0.1f, 2, kJetSki), ArtKit::Pose({0, 0.415f, 0.45f}));
    MeshKit::Append(m, MeshKit::Box({0.3f, 0.12f, 0.05f}, kGlass), ArtKit::Pose({0, 0.72f, 0.6f}, {-30, 0, 0}));
    // The column's end, the handlebar and the grips are all placed from this point, so moving it
    // moves the steering as one.
    const glm::vec3 bar{0, 1.087f, 0.186f};
    Rod(m, {0, 0.66f, 0.32f}, bar, 0.04f, kMotor);
    MeshKit::Append(m, MeshKit::Cylinder(0.03f, 0.03f, 0.66f, 8, kMotor), ArtKit::Pose(bar, {0, 0, 90}));
    for (float x : {-0.24f, 0.24f})
        MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 0.13f, 8, kSeat),
                        ArtKit::Pose(bar + glm::vec3(x, 0, 0), {0, 0, 90}));
    return m;
}

Mesh VehicleMeshes::SpeedboatHull() {
    Mesh m;
    // The deck comes out at 0.1, which is where the walls, transom, bow cover and seat in
    // Speedboat begin.
    MeshKit::Append(m, Hull(2.6f, 1.15f, 0.25f, 0.9f, kSpeedboat), ArtKit::Pose({0, -0.15f, 0}));
    MeshKit::Append(m, Hull(2.62f, 1.17f, 0.06f, 0.91f, kHullWhite), ArtKit::Pose({0, -0.13f, 0}));
    // The cockpit floor.
    MeshKit::Append(m, MeshKit::Box({0.95f, 0.01f, 1.8f}, kDeckWood), ArtKit::Pose({0, 0.1f, -0.3f}));
    return m;
}

Mesh VehicleMeshes::Speedboat() {
    Mesh m;
    // Open cockpit: side walls, a transom and a covered bow.
    for (float x : {-0.545f, 0.545f})
        MeshKit::Append(m, MeshKit::Box({0.06f, 0.4f, 1.85f}, kSpeedboat), ArtKit::Pose({x, 0.3f, -0.375f}));
    MeshKit::Append(m, MeshKit::Box({1.15f, 0.4f, 0.06f}, kSpeedboat), ArtKit::Pose({0, 0.3f, -1.27f}));
    // A short hull serves as the bow cover. Its 0.75 of length centred on 0.925 spans z 0.55 to
    // 1.3, so it meets the front ends of the side walls and finishes at the lower hull's tip.
    MeshKit::Append(m, Hull(0.75f, 1.15f, 0.4f, 0.7f, kSpeedboat), ArtKit::Pose({0, 0.1f, 0.925f}));
    for (float x : {-0.545f, 0.545f})
        MeshKit::Append(m, MeshKit::Box({0.08f, 0.04f, 1.85f}, kHullWhite), ArtKit::Pose({x, 0.51f, -0.375f}));
    MeshKit::Append(m, MeshKit::Box({0.9f, 0.28f, 0.04f}, kGlass), ArtKit::Pose({0, 0.62f, 0.6f}, {-25, 0, 0}));
    // Seat, a low back behind the bag, the wheel on its column.
    MeshKit::Append(m, MeshKit::RoundedBox({0.6f, 0.17f, 0.5f}, 0.05f, 2, kSeat), ArtKit::Pose({0, 0.185f, -0.35f}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.6f, 0.38f, 0.08f}, 0.03f, 1, kSeat), ArtKit::Pose({0, 0.46f, -0.82f}));
    // Seat and steering wheel both sit 0.4 lower than in Buggy, which keeps the driver's reach
    // from seat to wheel nearly the same.
    const glm::vec3 wheel{0, 0.782f, 0.003f};
    Rod(m, {0, 0.5f, 0.6f}, wheel, 0.03f, kMotor);
    SteeringWheel(m, wheel, 0.222f, -35.0f);
    // Outboard on the transom.
    MeshKit::Append(m, MeshKit::RoundedBox({0.3f, 0.35f, 0.3f}, 0.08f, 2, kMotor), ArtKit::Pose({0, 0.35f, -1.45f}));
    MeshKit::Append(m, MeshKit::Box({0.1f, 0.5f, 0.14f}, kMotor), ArtKit::Pose({0, -0.05f, -1.45f}));
    return m;
}

Mesh VehicleMeshes::SeaScooterHull() {
    Mesh m;
    MeshKit::Append(m, MeshKit::Capsule(0.2f, 1.25f, 12, 4, kSeaScooter), ArtKit::Pose({0, -0.05f, 0.2f}, {90, 0, 0}));
    return m;
}

Mesh VehicleMeshes::SeaScooter() {
    Mesh m;
    // Propeller ring at the tail, a lamp in the nose, a handle each side at the front.
    MeshKit::Append(m, MeshKit::Cylinder(0.19f, 0.19f, 0.1f, 14, kMotor), ArtKit::Pose({0, -0.05f, -0.5f}, {90, 0, 0}));
    MeshKit::Append(m, MeshKit::Sphere(0.11f, 8, 6, kGlass), ArtKit::Pose({0, -0.02f, 0.8f}));
    for (float x : {-0.363f, 0.363f}) {
        const glm::vec3 grip{x, 0.238f, 0.607f};
        // The sign of x mirrors the arm for each side. Its root, 0.163 out and at height 0.02, is
        // about 0.18 from the body's axis and so starts inside the 0.2 radius. The top stops 0.04
        // below the grip's centre, just under its surface.
        Rod(m, {x * 0.45f, 0.02f, 0.6f}, grip - glm::vec3(0, 0.04f, 0), 0.025f, kMotor);
        MeshKit::Append(m, MeshKit::Cylinder(0.035f, 0.035f, 0.14f, 8, kSeat), ArtKit::Pose(grip, {0, 0, 90}));
    }
    return m;
}

} // namespace game
