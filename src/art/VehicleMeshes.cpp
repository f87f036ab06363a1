#include "src/art/VehicleMeshes.h"

#include "engine/render/MeshKit.h"
#include "engine/render/MeshSnapshot.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/ArtKit.h"
#include "src/core/FileCache.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {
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
        const float k = 0.7f + 0.3f * std::clamp(p.y / height, 0.0f, 1.0f);
        return glm::vec3(p.x * k, p.y, p.z);
    });
    return out;
}

Mesh Wheel(float radius, float width) {
    Mesh w;
    MeshKit::Append(w, MeshKit::Cylinder(radius, radius, width, 14, kTyre), ArtKit::Pose({}, {0, 0, 90}));
    MeshKit::Append(w, MeshKit::Cylinder(radius * 0.5f, radius * 0.5f, width * 1.05f, 10, kChrome),
                    ArtKit::Pose({}, {0, 0, 90}));
    return w;
}
} // namespace

void VehicleMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Boat Hull", 1, [](std::uint32_t) { return BoatHull(); }});
    entries.push_back({"Boat Motor", 1, [](std::uint32_t) { return BoatMotor(); }});
    entries.push_back({"Boat Wake", 1, [](std::uint32_t) { return BoatWake(); }});
    entries.push_back({"Vehicle Scooter", 1, [](std::uint32_t) { return Scooter(); }});
    entries.push_back({"Vehicle Buggy", 1, [](std::uint32_t) { return Buggy(); }});
    entries.push_back({"Vehicle Jet Ski", 1, [](std::uint32_t) { return JetSki(); }});
    entries.push_back({"Vehicle Speedboat", 1, [](std::uint32_t) { return Speedboat(); }});
    entries.push_back({"Vehicle Sea Scooter", 1, [](std::uint32_t) { return SeaScooter(); }});
}

void VehicleMeshes::RegisterAvatars() {
    static const std::pair<const char*, Mesh (*)()> kIcons[] = {
        {"avatar_scooter", &Scooter},     {"avatar_beach_buggy", &Buggy},      {"avatar_jetski", &JetSki},
        {"avatar_speedboat", &Speedboat}, {"avatar_sea_scooter", &SeaScooter}, {"avatar_boat", &BoatHull},
    };
    auto& store = engine::SpriteStore::Instance();
    for (const auto& [name, build] : kIcons) {
        if (store.Find(name)) continue;
        engine::Image image = BrivoExtension::Common::FileCache::Shared().Picture(name, [build = build] {
            Mesh mesh = build();
            mesh.RecalculateBounds();
            engine::MeshSnapshot::Options options;
            options.width = options.height = 128;
            // From the front quarter and above, so wheels, seats and bows all show.
            options.viewDirection = {-0.6f, -0.5f, -0.62f};
            return engine::MeshSnapshot::Render(mesh, options);
        });
        if (image.width > 0) store.AddImage(name, std::move(image));
    }
}

Mesh VehicleMeshes::BoatHull() {
    Mesh m;
    MeshKit::Append(m, Hull(4.2f, 1.9f, 0.75f, 1.3f, kHullWhite), ArtKit::Pose({0, -0.35f, 0}));
    // A red band along the waterline and a wooden deck inside the gunwale.
    MeshKit::Append(m, Hull(4.25f, 1.95f, 0.12f, 1.32f, kHullRed), ArtKit::Pose({0, -0.2f, 0}));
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
    ArtKit::Quad(m, {0.1f, 0, 0}, {0.35f, 0, 0}, {1.9f, 0, -1.0f}, {1.4f, 0, -1.0f}, kFoam, {0, 1, 0});
    ArtKit::Quad(m, {-0.25f, 0, 0}, {0.25f, 0, 0}, {0.45f, 0, -1.0f}, {-0.45f, 0, -1.0f},
                 ArtKit::Mix(kFoam, kGlass, 0.3f), {0, 1, 0});
    return m;
}

Mesh VehicleMeshes::Scooter() {
    Mesh m;
    MeshKit::Append(m, Wheel(0.2f, 0.12f), ArtKit::Pose({0, 0.2f, 0.55f}));
    MeshKit::Append(m, Wheel(0.2f, 0.12f), ArtKit::Pose({0, 0.2f, -0.55f}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.42f, 0.12f, 1.1f}, 0.04f, 2, kScooter), ArtKit::Pose({0, 0.3f, 0}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.44f, 0.35f, 0.5f}, 0.1f, 2, kScooter), ArtKit::Pose({0, 0.45f, -0.45f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 1.0f, 8, kChrome), ArtKit::Pose({0, 0.8f, 0.6f}, {-12, 0, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.035f, 0.035f, 0.6f, 8, kSeat), ArtKit::Pose({0, 1.28f, 0.7f}, {0, 0, 90}));
    MeshKit::Append(m, MeshKit::Sphere(0.08f, 8, 6, kGlass), ArtKit::Pose({0, 1.18f, 0.75f}));
    return m;
}

Mesh VehicleMeshes::Buggy() {
    Mesh m;
    for (float x : {-0.55f, 0.55f})
        for (float z : {-0.6f, 0.6f})
            MeshKit::Append(m, Wheel(0.28f, 0.22f), ArtKit::Pose({x, 0.28f, z}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.9f, 0.3f, 1.6f}, 0.08f, 2, kBuggy), ArtKit::Pose({0, 0.45f, 0}));
    MeshKit::Append(m, MeshKit::Box({0.6f, 0.1f, 0.5f}, kSeat), ArtKit::Pose({0, 0.62f, -0.2f}));
    // Roll bar over the seat.
    MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 0.8f, 6, kChrome), ArtKit::Pose({0.4f, 0.95f, -0.5f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 0.8f, 6, kChrome), ArtKit::Pose({-0.4f, 0.95f, -0.5f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 0.84f, 6, kChrome), ArtKit::Pose({0, 1.35f, -0.5f}, {0, 0, 90}));
    return m;
}

Mesh VehicleMeshes::JetSki() {
    Mesh m;
    MeshKit::Append(m, Hull(1.9f, 0.75f, 0.35f, 0.7f, kJetSki), ArtKit::Pose({0, -0.15f, 0}));
    MeshKit::Append(m, Hull(1.92f, 0.77f, 0.08f, 0.71f, kHullWhite), ArtKit::Pose({0, -0.15f, 0}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.4f, 0.18f, 0.8f}, 0.08f, 2, kSeat), ArtKit::Pose({0, 0.27f, -0.25f}));
    MeshKit::Append(m, MeshKit::RoundedBox({0.5f, 0.25f, 0.4f}, 0.1f, 2, kJetSki), ArtKit::Pose({0, 0.3f, 0.35f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.03f, 0.03f, 0.6f, 8, kMotor), ArtKit::Pose({0, 0.55f, 0.45f}, {0, 0, 90}));
    return m;
}

Mesh VehicleMeshes::Speedboat() {
    Mesh m;
    MeshKit::Append(m, Hull(2.4f, 1.0f, 0.4f, 0.9f, kSpeedboat), ArtKit::Pose({0, -0.2f, 0}));
    MeshKit::Append(m, Hull(2.42f, 1.02f, 0.08f, 0.91f, kHullWhite), ArtKit::Pose({0, -0.18f, 0}));
    MeshKit::Append(m, MeshKit::Box({0.8f, 0.25f, 0.05f}, kGlass), ArtKit::Pose({0, 0.32f, 0.35f}, {-25, 0, 0}));
    MeshKit::Append(m, MeshKit::Box({0.7f, 0.12f, 0.6f}, kSeat), ArtKit::Pose({0, 0.25f, -0.4f}));
    return m;
}

Mesh VehicleMeshes::SeaScooter() {
    Mesh m;
    MeshKit::Append(m, MeshKit::Capsule(0.22f, 1.1f, 12, 4, kSeaScooter), ArtKit::Pose({0, 0, 0}, {90, 0, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.3f, 0.3f, 0.12f, 14, kMotor), ArtKit::Pose({0, 0, -0.5f}, {90, 0, 0}));
    MeshKit::Append(m, MeshKit::Cylinder(0.03f, 0.03f, 0.8f, 8, kMotor), ArtKit::Pose({0, 0.15f, 0.2f}, {0, 0, 90}));
    MeshKit::Append(m, MeshKit::Sphere(0.1f, 8, 6, kGlass), ArtKit::Pose({0, 0.05f, 0.55f}));
    return m;
}

} // namespace game
