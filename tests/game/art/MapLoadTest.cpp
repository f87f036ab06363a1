#include "app/TypeCatalog.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "src/art/DiverArt.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

/// The first map loaded as the game loads it, a few frames in.
class MapLoadTest : public testing::Test {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }
    void SetUp() override {
        engine::InstallSceneLoader(); // per world
        std::string error;
        ASSERT_TRUE(w->Scenes().LoadScene("Map 0", &error)) << error;
        w.Step(5);
    }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* g = w->Find(path);
        if (!g) throw std::runtime_error("no object " + path);
        return *g;
    }
    engine::test::TestWorld w;
};

TEST_F(MapLoadTest, TerrainCollidesWithTheTrianglesItDraws) {
    auto& terrain = Find("Island/Terrain");
    auto* collider = terrain.GetComponent<engine::MeshCollider>();
    auto* renderer = terrain.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(collider && renderer && renderer->GetMesh());
    EXPECT_EQ(collider->indices.size(), renderer->GetMesh()->indices.size());
    EXPECT_FALSE(renderer->material.castShadows);
}

TEST_F(MapLoadTest, NavigationJoinsTheHallToTheSeaAtTheDivePoint) {
    auto& nav = engine::NavMeshWorld::Of(w.world());
    ASSERT_TRUE(nav.HasMesh());
    glm::vec3 hall = Find("Island/Aquarium").transform().Position();
    glm::vec3 sea = Find("Navigation/Nav Sea Strip").transform().Position() + glm::vec3(10.0f, 0.0f, 0.0f);
    engine::NavMeshHit onSea;
    ASSERT_TRUE(nav.SamplePosition(sea, 1.0f, engine::NavArea::SeaMask, onSea));
    engine::NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(hall, sea, engine::NavArea::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    // Land-only agents cannot leave the island.
    engine::NavMeshPath landOnly;
    nav.CalculatePath(hall, sea, engine::NavArea::WalkableMask, landOnly);
    EXPECT_NE(landOnly.status, engine::NavPathStatus::Complete);
}

void CollectAnimators(engine::GameObject& g, std::vector<engine::Animator*>& out) {
    for (auto* a : g.GetComponents<engine::Animator>())
        out.push_back(a);
    for (const auto& c : g.Children())
        CollectAnimators(*c, out);
}

TEST_F(MapLoadTest, EveryAnimatorPlaysItsControllerAndMovesItsProp) {
    std::vector<engine::Animator*> animators;
    for (const auto& root : w->Scenes().ActiveScene().Roots())
        CollectAnimators(*root, animators);
    ASSERT_FALSE(animators.empty());
    for (auto* a : animators)
        EXPECT_NE(a->Controller(), nullptr) << a->gameObject().Path();
    // A palm's tree sways on its child while the trunk's collider stays put.
    auto& palm = Find("Island/Palms/Palm Inland 1");
    glm::quat before = palm.FindChild("Tree")->transform().LocalRotation();
    w.StepSeconds(1.0);
    EXPECT_LT(std::abs(glm::dot(before, palm.FindChild("Tree")->transform().LocalRotation())), 0.999999f);
    EXPECT_EQ(palm.transform().LocalPosition(), glm::vec3(6.0f, 0.0f, 6.0f));
}

TEST_F(MapLoadTest, EveryArtModelHasBuiltItsParts) {
    EXPECT_NE(w->Find("Island/Player/Model/Body/Bag/Fish Point"), nullptr);
    // Tanks draw the tank model in use from the saved state's model list, so they need the
    // saved-state manager this world lacks.
}

} // namespace

TEST_F(MapLoadTest, SceneryBlocksTheDiverAndTowelsDoNot) {
    int towels = 0;
    for (const char* group : {"Island/Rocks", "Island/Beach Things", "Island/Bushes", "Island/Palms"}) {
        for (const auto& child : Find(group).Children()) {
            const bool towel = child->Name().find("Towel") != std::string::npos;
            towels += towel;
            auto* box = child->GetComponent<engine::Collider>();
            if (towel) {
                EXPECT_EQ(box, nullptr) << child->Path() << ": walked over";
                continue;
            }
            ASSERT_NE(box, nullptr) << child->Path();
            EXPECT_FALSE(box->isTrigger) << child->Path();
        }
    }
    EXPECT_GT(towels, 0);
    // The umbrella blocks at its pole, not under its whole canopy.
    auto* pole = Find("Island/Beach Things/Beach Umbrella A 1").GetComponent<engine::BoxCollider>();
    ASSERT_NE(pole, nullptr);
    EXPECT_LT(pole->size.x, 0.8f);
}

// Afloat, the diver swims in the water: hips under the surface, the top of his head above it, all
// through the stroke (his feet stand on the sea's collider, whatever the animation does).
TEST_F(MapLoadTest, ASwimmingDiverIsHalfUnderTheWater) {
    auto& sea = Find("Sea/Sea Surface");
    auto* seaBox = sea.GetComponent<engine::BoxCollider>();
    ASSERT_NE(seaBox, nullptr);
    const float feet = sea.transform().Position().y + seaBox->center.y + seaBox->size.y * 0.5f;
    const float water = Find("Sea/Water Surface").transform().Position().y;
    // A diver of the map's kind, afloat, away from the game's own that walks the beach.
    engine::GameObject* diver = w->CreateObject("Afloat");
    diver->SetActive(false); // woken with its controller named, as a scene load does
    diver->transform().SetPosition({200.0f, feet, 200.0f});
    diver->AddComponent<game::DiverArt>();
    auto* animator = diver->AddComponent<engine::Animator>();
    animator->controllerPath = Find("Island/Player/Model").GetComponent<engine::Animator>()->controllerPath;
    diver->SetActive(true);
    w.Step(1);
    ASSERT_NE(animator->Controller(), nullptr);
    // Lowest or highest mesh corner of a part.
    auto reach = [&](const std::string& part, bool top) {
        engine::GameObject& g = *diver->FindChild(part);
        const auto* r = g.GetComponent<engine::MeshRenderer>();
        const glm::mat4 m = g.transform().LocalToWorldMatrix();
        const engine::Bounds b = r && r->GetMesh() ? r->GetMesh()->bounds : engine::Bounds{};
        float best = top ? -1e9f : 1e9f;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
            const float y = (m * glm::vec4(c, 1.0f)).y;
            best = top ? std::max(best, y) : std::min(best, y);
        }
        return best;
    };
    for (const char* state : {"Swim", "SwimCatch"}) {
        animator->Play(state);
        for (int frame = 0; frame < 90; frame += 6) {
            w.Step(6);
            SCOPED_TRACE(std::string(state) + " frame " + std::to_string(frame));
            EXPECT_LT(diver->FindChild("Body")->transform().Position().y, water - 0.15f)
                << "lying on the water rather than in it";
            EXPECT_GT(reach("Body/Head", true), water + 0.05f) << "head under";
            EXPECT_LT(reach("Body", false), water) << "chest above";
        }
    }
}
