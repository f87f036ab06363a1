#include "src/art/ModelMeshes.h"

#include "engine/render/MeshKit.h"
#include "engine/render/MeshSnapshot.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/ArtKit.h"
#include "src/art/BuildingMeshes.h"

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

glm::vec4 Vec(Color c) {
    return {c.r, c.g, c.b, c.a};
}

/// Every vertex of colour `from` painted `to`.
void Recolor(Mesh& m, Color from, Color to) {
    const glm::vec4 f = Vec(from), t = Vec(to);
    for (auto& v : m.vertices)
        if (glm::all(glm::lessThan(glm::abs(v.color - f), glm::vec4(1e-3f)))) v.color = t;
}

std::string Name(const char* kind, const ModelMeshes::TankLook& look) {
    return std::string("Tank ") + kind + " " + look.look;
}

int Rank(const ModelMeshes::TankLook& look) {
    const auto& all = ModelMeshes::TankLooks();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == &look) return int(i);
    return 0;
}

} // namespace

const std::vector<ModelMeshes::TankLook>& ModelMeshes::TankLooks() {
    static const std::vector<TankLook> looks = {
        {"Reef", "tank_reef", "#E76F51", "#FFF3E6", "#F4A261"},
        {"Lagoon", "tank_lagoon", "#1ABC9C", "#E8FFF8", "#16A085"},
        {"Coral", "tank_coral", "#D63384", "#FFE8F3", "#8E44AD"},
        {"Ocean", "tank_ocean", "#F1C40F", "#1F3A5F", "#F1C40F"},
    };
    return looks;
}

void ModelMeshes::AddTo(std::vector<ArtEntry>& entries) {
    for (const TankLook& look : TankLooks()) {
        const TankLook* l = &look;
        entries.push_back({Name("Frame", look), 1, [l](std::uint32_t) { return Frame(*l); }});
        entries.push_back({Name("Stand", look), 1, [l](std::uint32_t) { return Stand(*l); }});
        entries.push_back({Name("Trim", look), 1, [l](std::uint32_t) { return Trim(*l); }});
    }
}

Mesh ModelMeshes::Frame(const TankLook& look) {
    Mesh m = BuildingMeshes::TankFrame();
    Recolor(m, ArtKit::Hex("#34495E"), ArtKit::Hex(look.frame));
    return m;
}

Mesh ModelMeshes::Stand(const TankLook& look) {
    Mesh m = BuildingMeshes::TankStand();
    Recolor(m, ArtKit::Hex("#F6F1E7"), ArtKit::Hex(look.standWood));
    Recolor(m, ArtKit::Hex("#2D7FB8"), ArtKit::Hex(look.standEdge));
    return m;
}

Mesh ModelMeshes::Trim(const TankLook& look) {
    const float w = BuildingMeshes::kTankWidth, h = BuildingMeshes::kTankHeight, d = BuildingMeshes::kTankDepth;
    const float top = BuildingMeshes::kTankBottom + h;
    const Color c = ArtKit::Hex(look.frame), light = ArtKit::Mix(c, Color::White(), 0.45f);
    const int rank = Rank(look);
    Mesh m;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const glm::vec3 corner(sx * w / 2, top, sz * d / 2);
            MeshKit::Append(m, MeshKit::Sphere(0.1f + 0.02f * float(rank), 8, 6, light),
                            ArtKit::Pose(corner + glm::vec3(0, 0.08f, 0)));
            if (rank >= 2)
                MeshKit::Append(m, MeshKit::Cone(0.08f, 0.22f, 8, c), ArtKit::Pose(corner + glm::vec3(0, 0.25f, 0)));
        }
    // A crest on the front rim: a shell, then a star, then a crown of points.
    const glm::vec3 crest(0, top + 0.3f, d / 2 - 0.05f);
    MeshKit::Append(m, MeshKit::Sphere(0.18f, 10, 6, c), ArtKit::Pose(crest, {}, {1.3f, 1.0f, 0.35f}));
    for (int i = 0; i < 3 + rank; ++i) {
        const float a = -0.9f + 1.8f * float(i) / float(2 + rank);
        MeshKit::Append(
            m, MeshKit::Cone(0.05f, 0.18f, 6, light),
            ArtKit::Pose(crest + glm::vec3(std::sin(a) * 0.2f, std::cos(a) * 0.17f, 0.02f), {0, 0, -glm::degrees(a)}));
    }
    return m;
}

void ModelMeshes::RegisterAvatars() {
    auto& store = engine::SpriteStore::Instance();
    auto render = [&](const std::string& name, Mesh frame, Mesh stand, const Mesh* trim) {
        if (store.Find(name)) return;
        Mesh m = std::move(stand);
        MeshKit::Append(m, frame);
        Mesh water = BuildingMeshes::TankWater();
        MeshKit::Paint(water, ArtKit::Hex("#A9E8F2"));
        MeshKit::Append(m, water);
        MeshKit::Append(m, BuildingMeshes::TankDecor(1));
        if (trim) MeshKit::Append(m, *trim);
        m.RecalculateBounds();
        engine::MeshSnapshot::Options options;
        options.viewDirection = {-0.5f, -0.35f, -0.8f};
        engine::Image image = engine::MeshSnapshot::Render(m, options);
        if (image.width > 0) store.AddImage(name, std::move(image));
    };
    render("avatar_tank_basic", BuildingMeshes::TankFrame(), BuildingMeshes::TankStand(), nullptr);
    for (const TankLook& look : TankLooks()) {
        const Mesh trim = Trim(look);
        render(std::string("avatar_") + look.modelId, Frame(look), Stand(look), &trim);
    }
}

} // namespace game
