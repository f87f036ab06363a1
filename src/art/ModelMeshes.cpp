/*
 * Makes the coloured tank variants and the small models of statues, hats and bags, and turns them
 * into pictures for the interface. A variant is the plain tank of BuildingMeshes with certain
 * colours swapped, plus ornaments that grow richer with its place in the list. AddTo offers the
 * tank parts to the art catalogue, while RegisterAvatars assembles whole tanks and keepsakes and
 * puts their snapshots in the shared SpriteStore, going through the shared file cache. The list of
 * looks is built once and stays in place, which matters because other methods hold pointers into
 * it and compare addresses.
 */
#include "src/art/ModelMeshes.h"

#include "engine/render/MeshKit.h"
#include "engine/render/MeshSnapshot.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/ArtKit.h"
#include "src/art/BuildingMeshes.h"
#include "src/core/FileCache.h"

#include <cmath>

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
    // Alpha has to match as well. The tolerance of 0.001 is less than one step of an 8-bit channel
    // (about 0.0039), so a shaded neighbour of the colour is left alone.
    const glm::vec4 f = Vec(from), t = Vec(to);
    for (auto& v : m.vertices)
        if (glm::all(glm::lessThan(glm::abs(v.color - f), glm::vec4(1e-3f)))) v.color = t;
}

// Joins the part and the look into the catalogue name, for example "Tank Frame Reef".
std::string Name(const char* kind, const ModelMeshes::TankLook& look) {
    return std::string("Tank ") + kind + " " + look.look;
}

// Finds the place of a look by address, not by content, so the argument must be a reference into
// TankLooks(). A copy would match nothing and get rank 0, the plainest trim.
int Rank(const ModelMeshes::TankLook& look) {
    const auto& all = ModelMeshes::TankLooks();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == &look) return int(i);
    return 0;
}

} // namespace

// The order sets the rank and so the ornaments: Reef is 0, Lagoon 1, Coral 2 and Ocean 3.
// Inserting a look in the middle changes the trim of those after it.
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
        // The builders run later, so each keeps a pointer to the static list's element, which
        // outlives this loop.
        const TankLook* l = &look;
        entries.push_back({Name("Frame", look), 1, [l](std::uint32_t) { return Frame(*l); }});
        entries.push_back({Name("Stand", look), 1, [l](std::uint32_t) { return Stand(*l); }});
        entries.push_back({Name("Trim", look), 1, [l](std::uint32_t) { return Trim(*l); }});
    }
}

Mesh ModelMeshes::Frame(const TankLook& look) {
    Mesh m = BuildingMeshes::TankFrame();
    // The first colour must be the very one TankFrame paints with. If that changes in
    // BuildingMeshes, nothing matches here and all looks quietly keep the plain frame.
    Recolor(m, ArtKit::Hex("#34495E"), ArtKit::Hex(look.frame));
    return m;
}

Mesh ModelMeshes::Stand(const TankLook& look) {
    Mesh m = BuildingMeshes::TankStand();
    Recolor(m, ArtKit::Hex("#F6F1E7"), ArtKit::Hex(look.standWood));
    // Runs on the result of the first swap, so a look whose standWood equalled this blue would
    // have its wood repainted as edge too.
    Recolor(m, ArtKit::Hex("#2D7FB8"), ArtKit::Hex(look.standEdge));
    return m;
}

// Builds only the ornaments, placed in the same space as the tank so they can be appended without
// moving. All looks get corner balls and a crest; the rank sets their size and number.
Mesh ModelMeshes::Trim(const TankLook& look) {
    const float w = BuildingMeshes::kTankWidth, h = BuildingMeshes::kTankHeight, d = BuildingMeshes::kTankDepth;
    const float top = BuildingMeshes::kTankBottom + h;
    const Color c = ArtKit::Hex(look.frame), light = ArtKit::Mix(c, Color::White(), 0.45f);
    const int rank = Rank(look);
    Mesh m;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const glm::vec3 corner(sx * w / 2, top, sz * d / 2);
            // Balls grow with rank, from a radius of 0.10 for Reef to 0.16 for Ocean.
            MeshKit::Append(m, MeshKit::Sphere(0.1f + 0.02f * float(rank), 8, 6, light),
                            ArtKit::Pose(corner + glm::vec3(0, 0.08f, 0)));
            // Only the two highest looks, Coral and Ocean, get spikes on the corners.
            if (rank >= 2)
                MeshKit::Append(m, MeshKit::Cone(0.08f, 0.22f, 8, c), ArtKit::Pose(corner + glm::vec3(0, 0.25f, 0)));
        }
    // A crest on the front rim: a shell, then a star, then a crown of points.
    const glm::vec3 crest(0, top + 0.3f, d / 2 - 0.05f);
    MeshKit::Append(m, MeshKit::Sphere(0.18f, 10, 6, c), ArtKit::Pose(crest, {}, {1.3f, 1.0f, 0.35f}));
    for (int i = 0; i < 3 + rank; ++i) {
        // Spreads 3 + rank points evenly from -0.9 to 0.9 radians. The divisor is the count less
        // one, so both ends are reached: rank 0 gives -0.9, 0 and 0.9. It is at least 2, so there
        // is no division by zero.
        const float a = -0.9f + 1.8f * float(i) / float(2 + rank);
        MeshKit::Append(
            m, MeshKit::Cone(0.05f, 0.18f, 6, light),
            ArtKit::Pose(crest + glm::vec3(std::sin(a) * 0.2f, std::cos(a) * 0.17f, 0.02f), {0, 0, -glm::degrees(a)}));
    }
    return m;
}

// Builds one model from primitives, chosen by its ID. An unknown ID gives an empty mesh, or just
// the plinth if it starts with "statue_". The IDs are repeated in RegisterAvatars, so a new model
// needs adding in both places.
Mesh ModelMeshes::Keepsake(const std::string& id) {
    Mesh m;
    auto add = [&](const Mesh& part, glm::vec3 at, glm::vec3 euler = {}, glm::vec3 scale = glm::vec3(1.0f)) {
        MeshKit::Append(m, part, ArtKit::Pose(at, euler, scale));
    };
    const Color plinth = ArtKit::Hex("#8D6E63");
    // Matches the prefix only at the start of the ID. The plinth reaches to about y = 0.25, and
    // the statues' parts are placed with that height in mind.
    if (id.rfind("statue_", 0) == 0) add(MeshKit::Cylinder(0.5f, 0.55f, 0.25f, 12, plinth), {0, 0.12f, 0});
    if (id == "statue_anchor") {
        const Color iron = ArtKit::Hex("#546E7A");
        add(MeshKit::Cylinder(0.07f, 0.07f, 1.1f, 8, iron), {0, 0.85f, 0});
        // Turning the flat disc by 90 degrees about x stands it upright, facing along z, as the
        // anchor's eye.
        add(MeshKit::Cylinder(0.2f, 0.2f, 0.06f, 12, iron), {0, 1.45f, 0}, {90, 0, 0});
        add(MeshKit::Cylinder(0.06f, 0.06f, 0.7f, 8, iron), {0, 1.15f, 0}, {0, 0, 90});
        add(MeshKit::Sphere(0.5f, 12, 6, iron), {0, 0.55f, 0}, {}, {1.0f, 0.3f, 0.25f});
    } else if (id == "statue_dolphin") {
        const Color blue = ArtKit::Hex("#64B5F6");
        add(MeshKit::Sphere(0.3f, 12, 8, blue), {0, 0.9f, 0}, {0, 0, 35}, {0.6f, 1.6f, 0.6f});
        add(MeshKit::Cone(0.12f, 0.3f, 8, blue), {0.32f, 1.4f, 0}, {0, 0, -55});
        add(MeshKit::Cone(0.25f, 0.2f, 8, blue), {-0.3f, 0.45f, 0}, {0, 0, 150}, {1, 1, 0.3f});
    } else if (id == "statue_whale") {
        const Color navy = ArtKit::Hex("#3F51B5"), belly = ArtKit::Hex("#C5CAE9");
        add(MeshKit::Sphere(0.45f, 14, 8, navy), {0, 0.7f, 0}, {}, {1.5f, 0.8f, 0.8f});
        add(MeshKit::Sphere(0.38f, 12, 6, belly), {0.05f, 0.6f, 0}, {}, {1.4f, 0.55f, 0.75f});
        add(MeshKit::Cone(0.25f, 0.3f, 8, navy), {-0.85f, 0.9f, 0}, {0, 0, 60}, {1, 1, 0.3f});
    } else if (id == "hat_none") {
        // With no hat to show, the picture is a bare head with hair set slightly back.
        add(MeshKit::Sphere(0.5f, 14, 10, ArtKit::Hex("#F5CBA7")), {0, 0.5f, 0});
        add(MeshKit::Sphere(0.52f, 14, 8, ArtKit::Hex("#6D4C41")), {0, 0.62f, -0.05f}, {}, {1.0f, 0.7f, 1.0f});
    } else if (id == "hat_cap") {
        add(MeshKit::Sphere(0.5f, 14, 8, ArtKit::Hex("#FFFFFF")), {0, 0.2f, 0}, {}, {1.0f, 0.6f, 1.0f});
        add(MeshKit::Cylinder(0.52f, 0.52f, 0.12f, 16, ArtKit::Hex("#1565C0")), {0, 0.1f, 0});
        add(MeshKit::Cylinder(0.35f, 0.35f, 0.04f, 12, ArtKit::Hex("#263238")), {0, 0.05f, 0.45f}, {}, {1, 1, 0.6f});
    } else if (id == "hat_pirate") {
        const Color black = ArtKit::Hex("#212121");
        add(MeshKit::Sphere(0.45f, 14, 8, black), {0, 0.25f, 0}, {}, {1.0f, 0.7f, 0.9f});
        add(MeshKit::Sphere(0.5f, 14, 6, black), {0, 0.35f, 0}, {}, {1.6f, 0.5f, 0.5f});
        add(MeshKit::Sphere(0.1f, 8, 6, ArtKit::Hex("#FFFFFF")), {0, 0.45f, 0.25f});
    } else if (id == "hat_crown") {
        const Color gold = ArtKit::Hex("#FFC107");
        add(MeshKit::Cylinder(0.45f, 0.45f, 0.35f, 16, gold), {0, 0.18f, 0});
        for (int i = 0; i < 6; ++i) {
            // 1.047 is about a sixth of a turn in radians, so the six points close the circle.
            // Each red stone shares its point's angle and is centred on the band's surface, so
            // half of it sticks out.
            const float a = float(i) * 1.047f;
            add(MeshKit::Cone(0.1f, 0.3f, 6, gold), {std::cos(a) * 0.4f, 0.5f, std::sin(a) * 0.4f});
            add(MeshKit::Sphere(0.06f, 6, 4, ArtKit::Hex("#E53935")), {std::cos(a) * 0.45f, 0.2f, std::sin(a) * 0.45f});
        }
    } else if (id == "bag_net") {
        add(MeshKit::Sphere(0.45f, 10, 6, ArtKit::Hex("#A1887F")), {0, 0.45f, 0}, {}, {1.0f, 1.1f, 0.8f});
        add(MeshKit::Cylinder(0.35f, 0.35f, 0.08f, 12, ArtKit::Hex("#5D4037")), {0, 0.95f, 0});
    } else if (id == "bag_basket") {
        add(MeshKit::Cylinder(0.35f, 0.5f, 0.6f, 12, ArtKit::Hex("#D7A86E")), {0, 0.3f, 0});
        add(MeshKit::Cylinder(0.52f, 0.52f, 0.08f, 12, ArtKit::Hex("#A1672E")), {0, 0.6f, 0});
    } else if (id == "bag_barrel") {
        const Color wood = ArtKit::Hex("#A0522D"), band = ArtKit::Hex("#455A64");
        add(MeshKit::Cylinder(0.45f, 0.45f, 1.0f, 14, wood), {0, 0.5f, 0});
        // The hoops are 0.02 wider in radius than the wood, so they stand out from it.
        for (float y : {0.15f, 0.85f})
            add(MeshKit::Cylinder(0.47f, 0.47f, 0.07f, 14, band), {0, y, 0});
    }
    return m;
}

// Can be called again at little cost, since names already in the store are skipped. Each picture
// is stored as "avatar_" followed by the model's ID.
void ModelMeshes::RegisterAvatars() {
    auto& store = engine::SpriteStore::Instance();
    // The cache receives only a name and a builder, and nothing that describes the mesh, so the
    // name must be unique to each picture.
    const auto& cache = BrivoExtension::Common::FileCache::Shared();
    // A look's meshes are built only when its picture is not kept from an earlier start.
    auto render = [&](const std::string& name, const TankLook* look) {
        if (store.Find(name)) return;
        engine::Image image = cache.Picture(name, [look] {
            // A null look stands for the basic tank: parts in their plain colours and no trim.
            // Frame, water and decor are the same for all tanks apart from the frame's colour
            // swap.
            Mesh m = look ? Stand(*look) : BuildingMeshes::TankStand();
            MeshKit::Append(m, look ? Frame(*look) : BuildingMeshes::TankFrame());
            Mesh water = BuildingMeshes::TankWater();
            MeshKit::Paint(water, ArtKit::Hex("#A9E8F2"));
            MeshKit::Append(m, water);
            MeshKit::Append(m, BuildingMeshes::TankDecor(1));
            if (look) MeshKit::Append(m, Trim(*look));
            // The mesh has grown with each append, so its bounds are worked out again before the
            // snapshot is taken.
            m.RecalculateBounds();
            engine::MeshSnapshot::Options options;
            options.viewDirection = {-0.5f, -0.35f, -0.8f};
            return engine::MeshSnapshot::Render(m, options);
        });
        // An image without width is not stored, so a later call finds the name missing and tries
        // again.
        if (image.width > 0) store.AddImage(name, std::move(image));
    };
    render("avatar_tank_basic", nullptr);
    for (const TankLook& look : TankLooks())
        render(std::string("avatar_") + look.modelId, &look);
    // The names here must match the branches in Keepsake; one without a branch would be drawn from
    // an empty mesh.
    for (const char* id : {"statue_anchor", "statue_dolphin", "statue_whale", "hat_none", "hat_cap", "hat_pirate",
                           "hat_crown", "bag_net", "bag_basket", "bag_barrel"}) {
        const std::string name = std::string("avatar_") + id;
        if (store.Find(name)) continue;
        engine::Image image = cache.Picture(name, [id] {
            Mesh m = Keepsake(id);
            m.RecalculateBounds();
            engine::MeshSnapshot::Options options;
            // Looks down a little more steeply than for the tanks, which shows more of the tops of
            // these small models.
            options.viewDirection = {-0.5f, -0.45f, -0.75f};
            return engine::MeshSnapshot::Render(m, options);
        });
        if (image.width > 0) store.AddImage(name, std::move(image));
    }
}

} // namespace game
