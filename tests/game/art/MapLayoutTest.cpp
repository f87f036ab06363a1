/*
 * Checks the first map's saved JSON without loading it into a world. The fixture flattens the
 * object tree into lookups by path, and the tests compare positions with the island's height and
 * shore functions and read layers, colliders and identifiers straight from the JSON. A separate
 * test scans the scene and template files for mesh and creature names that the art code doesn't
 * know.
 */
#include "engine/assets/Json.h"
#include "src/art/ArtCatalog.h"
#include "src/art/FishMeshes.h"
#include "src/art/IslandShape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

namespace {

engine::Json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return engine::Json::parse(in);
}

/// Walks a scene's objects with their paths and world positions (rotation ignored: the
/// map places these objects without turning their parents).
void Walk(const engine::Json& objects, const std::string& parent, glm::vec3 origin,
          const std::function<void(const std::string&, const engine::Json&, glm::vec3)>& fn) {
    // Positions are relative to the parent, so they add up on the way down: a child at (1, 2, 0)
    // under a parent at (10, 0, 5) is reported at (11, 2, 5). An object without a position takes
    // its parent's. The callback sees a parent before its children.
    for (const auto& o : objects) {
        std::string path = parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
        glm::vec3 p = origin;
        if (o.contains("position")) p += glm::vec3(o["position"][0], o["position"][1], o["position"][2]);
        fn(path, o, p);
        if (o.contains("children")) Walk(o["children"], path, p, fn);
    }
}

// Reads the map afresh for each test. The objects map points into scene, so scene must not be
// reassigned or edited once SetUp has walked it. Two objects with the same path would share one
// entry, the later one winning.
class MapLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        scene = ReadJson(std::filesystem::path(AQUARIUM_CONTENT_DIR) / "scenes" / "Map 0.json");
        Walk(scene["objects"], "", glm::vec3(0.0f), [&](const std::string& path, const engine::Json& o, glm::vec3 p) {
            objects[path] = &o;
            positions[path] = p;
        });
    }
    // Throws on an unknown path, which googletest reports as a failure of the running test, so a
    // renamed object can't pass unnoticed.
    const engine::Json& Get(const std::string& path) {
        auto it = objects.find(path);
        if (it == objects.end()) throw std::runtime_error("no object " + path);
        return *it->second;
    }
    // Gives the first component of that type, or null if the object has none; a missing object
    // still throws through Get. The pointer leads into scene.
    const engine::Json* Component(const std::string& path, const std::string& type) {
        const engine::Json& o = Get(path);
        if (!o.contains("components")) return nullptr;
        for (const auto& c : o["components"])
            if (c.value("type", "") == type) return &c;
        return nullptr;
    }
    engine::Json scene;
    std::map<std::string, const engine::Json*> objects;
    std::map<std::string, glm::vec3> positions;
};

TEST_F(MapLayoutTest, SwimAreasLieOverOpenSeaFartherOutForLaterKinds) {
    float last = 0.0f;
    for (const char* kind : {"Clownfish", "Blue Tang", "Butterflyfish"}) {
        std::string path = std::string("Sea/Swim Areas/Swim Area ") + kind;
        SCOPED_TRACE(path);
        glm::vec3 p = positions.at(path);
        ASSERT_NE(Component(path, "BoxCollider"), nullptr);
        EXPECT_LT(game::IslandShape::Height(p.x, p.z), game::IslandShape::kSeaSurface - 1.0f);
        // Distance from the map's origin on the ground plane, with height left out. Each area must
        // be strictly farther than the one before, so the order of the list above is part of the
        // test.
        float d = glm::length(glm::vec2(p.x, p.z));
        EXPECT_GT(d, last);
        last = d;
        EXPECT_NEAR(positions.at(path + "/Surface").y, game::IslandShape::kWaterLevel, 1e-4f);
    }
}

TEST_F(MapLayoutTest, TanksPlayerStartAndPierStandOnTheIsland) {
    for (const char* kind : {"Clownfish", "Blue Tang", "Butterflyfish", "Angelfish"}) {
        std::string path = std::string("Island/Aquarium/Tanks/Tank ") + kind;
        SCOPED_TRACE(path);
        glm::vec3 p = positions.at(path);
        EXPECT_GT(game::IslandShape::Inland(p.x, p.z), 2.0f);
        EXPECT_NE(Component(path, "DataIdentifier"), nullptr);
        // The glass tank drawn is the tank model in use, built under "Model" when the tank opens.
        EXPECT_NE(Component(path + "/Model", "AquariumModel"), nullptr);
    }
    glm::vec3 start = positions.at("Island/Player");
    EXPECT_GT(game::IslandShape::Inland(start.x, start.z), 1.0f);
    glm::vec3 board = positions.at("Island/Pier/Dive Board 1");
    // Measures the ground beneath the board, not the board itself: it must lie more than 2 units
    // under the sea surface.
    EXPECT_LT(game::IslandShape::Height(board.x, board.z), game::IslandShape::kSeaSurface - 2.0f);
    // A missing layer reads as 0 and so fails here, as in the other layer checks.
    EXPECT_EQ(Get("Island/Pier/Dive Board 1").value("layer", 0), 14);
}

TEST_F(MapLayoutTest, SeaSurfaceIsSolidOnTheSeaLayerAndGroundDrawsNoShadows) {
    const auto& sea = Get("Sea/Sea Surface");
    EXPECT_EQ(sea.value("layer", 0), 11);
    const auto* box = Component("Sea/Sea Surface", "BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->value("isTrigger", false));
    // The object's height plus half the box's height gives the top face: at y = -1 with a height
    // of 2, the top is at 0.
    float top = positions.at("Sea/Sea Surface").y + (*box)["size"][1].get<float>() * 0.5f;
    EXPECT_NEAR(top, game::IslandShape::kSeaSurface, 1e-4f);
    for (const char* edge : {"West", "East", "North", "South"})
        EXPECT_EQ(Get(std::string("Sea/Map Edges/Map Edge ") + edge).value("layer", 0), 11) << edge;
    EXPECT_EQ(Get("Island/Terrain").value("layer", 0), 13);
    // The fallback is true, so a material that doesn't mention castShadows fails; the setting has
    // to be written out as false.
    for (const char* path : {"Island/Terrain", "Sea/Sea Floor"})
        EXPECT_FALSE((*Component(path, "MeshRenderer"))["material"].value("castShadows", true)) << path;
    EXPECT_FALSE((*Component("Sea/Water Surface", "WaterSurface"))["material"].value("castShadows", true));
}

TEST_F(MapLayoutTest, SavedObjectsHaveUniqueWellFormedIdentifiers) {
    // One set for the whole map, so an identifier repeated on two distant objects is caught:
    // insert reports false for a value already there.
    std::set<std::string> seen;
    // regex_match tests the whole string, so an identifier must be exactly 32 lowercase hex
    // digits; a missing one reads as empty and fails.
    const std::regex hex("[0-9a-f]{32}");
    for (const auto& [path, o] : objects)
        for (const auto& c : o->value("components", engine::Json::array())) {
            if (c.value("type", "") != "DataIdentifier") continue;
            std::string id = c.value("UniqueID", "");
            EXPECT_TRUE(std::regex_match(id, hex)) << path << ": " << id;
            EXPECT_TRUE(seen.insert(id).second) << path << " repeats " << id;
        }
    // Keeps the test from passing on a map where no identifiers were found. Four matches the tanks
    // that another test requires to carry one.
    EXPECT_GE(seen.size(), 4u);
}

/// Every mesh content names must exist: an unknown one only logs at run time and draws nothing.
TEST(ArtContentTest, EveryMeshAndCreatureNamedInContentExists) {
    // Shape names accepted without an entry in the art catalog.
    const std::set<std::string> kit = {"box", "roundedBox", "sphere", "capsule", "cylinder", "cone", "plane"};
    // Held in a std::function because the lambda calls itself, which it does through the reference
    // it captures.
    std::function<void(const engine::Json&, const std::string&)> scan = [&](const engine::Json& j,
                                                                            const std::string& file) {
        if (j.is_object()) {
            // Applies to any object with a string "shape", wherever it is nested; a "shape" of
            // another type is passed over here but still scanned below.
            if (j.contains("shape") && j["shape"].is_string()) {
                std::string s = j["shape"];
                EXPECT_TRUE(kit.count(s) || game::ArtCatalog::Find(s)) << file << ": unknown mesh '" << s << "'";
            }
            if (j.value("type", "") == "FishArt") {
                EXPECT_NE(game::FishMeshes::FindKind(j.value("kind", "")), nullptr) << file << ": " << j.dump();
            }
            for (auto it = j.begin(); it != j.end(); ++it)
                scan(it.value(), file);
        } else if (j.is_array()) {
            for (const auto& e : j)
                scan(e, file);
        }
    };
    int files = 0;
    for (const char* dir : {"scenes", "templates"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(AQUARIUM_CONTENT_DIR) / dir)) {
            // The iterator doesn't enter subfolders, so only JSON files directly in the two
            // folders are scanned.
            if (entry.path().extension() != ".json") continue;
            scan(ReadJson(entry.path()), entry.path().filename().string());
            ++files;
        }
    // Without this, two folders with no JSON files would pass with nothing scanned.
    EXPECT_GT(files, 0);
}

} // namespace
