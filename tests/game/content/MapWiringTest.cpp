/*
 * Loads the shipped first map into a test world and checks that its objects are wired together:
 * tanks and buy zones, save ids, the player's bag and fins, swim areas, the repair minigame, and
 * the sizes and places of creatures. Each test starts from a fresh world that SetUp fills through
 * LoadBehindData, which also provides the data manager. Tests then find objects by their path in
 * the scene, so renaming or moving an object in the map breaks them. Changes in the game need
 * steps of the world before their results are checked.
 */
#include "app/TypeCatalog.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Json.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/TankManager.h"
#include "src/art/IslandShape.h"
#include "src/data/DataIdentifier.h"
#include "src/data/DataManager.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/marine/StaticMariner.h"
#include "src/marine/StaticMarinerContainer.h"
#include "src/player/FisherMan.h"
#include "src/player/Player.h"
#include "src/player/SwimSet.h"
#include "src/player/bag/FishBag.h"
#include "src/player/catch/FishCatcher.h"
#include "src/progress/buy/BaseBuyZone.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedMap.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>

namespace {

const char* const kTankKinds[] = {"Clownfish", "Blue Tang", "Butterflyfish", "Angelfish"};

/// The first map loaded behind a loaded saved-state manager, as the game loads it.
class MapWiringTest : public testing::Test {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }
    // A failed load is a fatal failure in SetUp, and GoogleTest then skips the test body, so no
    // test runs on a half-loaded map.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(game::test::LoadBehindData(w, data)); }
    // Throws instead of asserting, because ASSERT macros work only in functions returning void.
    // GoogleTest reports the exception as a failure with the missing path. Use w->Find where an
    // object may rightly be absent.
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* g = w->Find(path);
        if (!g) throw std::runtime_error("no object " + path);
        return *g;
    }
    FishTank& Tank(const std::string& kind) {
        auto* t = Find("Island/Aquarium/Tanks/Tank " + kind).GetComponent<FishTank>();
        if (!t) throw std::runtime_error("no tank " + kind);
        return *t;
    }
    BaseBuyZone& Zone(const std::string& kind) {
        auto* z = Find("Island/Aquarium/Buy Zones/Buy Zone Tank " + kind).GetComponent<BaseBuyZone>();
        if (!z) throw std::runtime_error("no buy zone " + kind);
        return *z;
    }
    // Counts the object itself and then all its descendants, depth first.
    static int CountNamed(const engine::GameObject& g, const std::string& name) {
        int n = g.Name() == name ? 1 : 0;
        for (const auto& c : g.Children())
            n += CountNamed(*c, name);
        return n;
    }

    engine::test::TestWorld w;
    DataManager* data = nullptr;
};

TEST_F(MapWiringTest, FirstTankOpensDrawnOnceAndEachBuyZoneSellsTheNextTank) {
    FishTank& first = Tank("Clownfish");
    EXPECT_TRUE(first.gameObject().ActiveInHierarchy());
    EXPECT_TRUE(first.IsUnlocked());
    ASSERT_NE(first.Pool(), nullptr) << "the tank model in use was built under the tank";
    EXPECT_EQ(CountNamed(first.gameObject(), "Fish Area"), 1) << "one glass tank, not two on top of each other";
    EXPECT_TRUE(first.CanGetFish());
    // Uses the world's own Find, which gives null, since the fixture's Find would throw for the
    // absence expected here.
    EXPECT_EQ(w->Find("Island/Aquarium/Buy Zones/Buy Zone Tank Clownfish"), nullptr) << "the open tank is not for sale";
    for (const char* kind : {"Blue Tang", "Butterflyfish", "Angelfish"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(Tank(kind).gameObject().ActiveSelf());
        EXPECT_FALSE(Tank(kind).CanGetFish());
        EXPECT_GT(Zone(kind).originalPrice, 0);
    }
    EXPECT_TRUE(Zone("Blue Tang").gameObject().ActiveInHierarchy()) << "the first tank's zone sells the next one";
    EXPECT_FALSE(Zone("Butterflyfish").gameObject().ActiveSelf());
    EXPECT_LE(Zone("Blue Tang").originalPrice, 100) << "the first purchase is within reach of the first catches";

    // Raises the level without buying anything, to show that the level is not what opens a tank.
    data->Uplevel();
    w.Step(2);
    EXPECT_FALSE(Tank("Blue Tang").gameObject().ActiveSelf()) << "a level alone opens no tank any more";

    // Buying at the zone opens its tank and brings up the zone for the kind after it; the two
    // steps let the change take effect.
    Zone("Blue Tang").FirstBuy();
    w.Step(2);
    EXPECT_TRUE(Tank("Blue Tang").gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Tank("Blue Tang").IsUnlocked());
    EXPECT_NE(Tank("Blue Tang").Pool(), nullptr);
    EXPECT_TRUE(Zone("Butterflyfish").gameObject().ActiveInHierarchy()) << "and its zone shows the next price";
    EXPECT_FALSE(Tank("Butterflyfish").gameObject().ActiveSelf());
    // The sold zone is switched off only after its shrink animation, so the wait is a little
    // longer than that.
    w.StepSeconds(BaseBuyZone::kShrinkTime + 0.1);
    EXPECT_FALSE(Zone("Blue Tang").gameObject().ActiveSelf()) << "a sold zone shrinks away";
}

TEST_F(MapWiringTest, EverySavingObjectHasItsOwnThirtyTwoDigitID) {
    // Hidden features included: a locked tank saves its unlock under its id too.
    std::map<std::string, std::string> owners;
    const std::regex hex32("[0-9a-f]{32}");
    // A std::function held by name, so that the lambda can call itself for the children.
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& g) {
        if (auto* saver = g.GetComponent<IdentifiedObject>()) {
            SCOPED_TRACE(g.Path());
            DataIdentifier* id = saver->Identifier();
            // A fatal assertion in a lambda leaves only that call: this object's children are
            // skipped, but the rest of the tree is still visited.
            ASSERT_NE(id, nullptr);
            EXPECT_TRUE(std::regex_match(id->UniqueID, hex32)) << id->UniqueID;
            // emplace does not replace an existing entry, so on a duplicate id the iterator points
            // at the first owner, which the message names.
            auto [it, fresh] = owners.emplace(id->UniqueID, g.Path());
            EXPECT_TRUE(fresh) << "shared with " << it->second;
        }
        for (const auto& c : g.Children())
            visit(*c);
    };
    for (const auto& root : w->Scenes().ActiveScene().Roots())
        visit(*root);
    // Shows that the walk really reached the tanks, three of which are still switched off.
    for (const char* kind : kTankKinds)
        EXPECT_EQ(owners.count(Tank(kind).UniqueID()), 1u) << kind;

    // Every id in the file is a save key, whether or not a component reads it yet.
    std::ifstream in(std::filesystem::path(AQUARIUM_CONTENT_DIR) / "scenes" / "Map 0.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Captures whatever stands between the quotes, so a malformed or empty id is also found and
    // then fails the check for 32 hex digits.
    const std::regex field("\"UniqueID\":\\s*\"([^\"]*)\"");
    std::map<std::string, int> inFile;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), field); m != std::sregex_iterator(); ++m) {
        EXPECT_TRUE(std::regex_match((*m)[1].str(), hex32)) << (*m)[1].str();
        // The count is raised before the comparison, so the second occurrence of an id gives 2 and
        // fails.
        EXPECT_EQ(++inFile[(*m)[1].str()], 1) << "twice in the map: " << (*m)[1].str();
    }
}

TEST_F(MapWiringTest, TheDiverCatchesIntoTheBagOnItsBackAndSwimsWithItsLegFins) {
    engine::GameObject& player = Find("Island/Player");
    auto* fisher = player.GetComponent<FisherMan>();
    ASSERT_NE(fisher, nullptr);
    ASSERT_NE(fisher->Catcher(), nullptr);
    EXPECT_TRUE(fisher->Catcher()->IsActiving()) << "a new game starts with room in the bag";
    ASSERT_NE(fisher->MainBagData(), nullptr);
    ASSERT_NE(fisher->CurrentBag(), nullptr);
    // Compares addresses: the bag must use this very transform on the player's back, not another
    // with the same name.
    EXPECT_EQ(fisher->CurrentBag()->GetFishPoint(), &Find("Island/Player/Model/Body/Bag/Fish Point").transform());
    EXPECT_FALSE(Find("Island/Player/Model/Full Marker").ActiveSelf());

    auto* swim = player.GetComponent<SwimSet>();
    ASSERT_NE(swim, nullptr);
    engine::GameObject& fin = Find("Island/Player/Model/Body/LeftLeg/Fin");
    EXPECT_FALSE(fin.ActiveSelf()) << "no fins on land";
    // One call has to show the fins on both legs.
    swim->Active(true);
    EXPECT_TRUE(fin.ActiveSelf());
    EXPECT_TRUE(Find("Island/Player/Model/Body/RightLeg/Fin").ActiveSelf());

    // Each early kind swims in its own area, the later kinds farther out and from a higher level.
    int level = -1;
    for (const char* kind : {"Clownfish", "Blue Tang", "Butterflyfish"}) {
        SCOPED_TRACE(kind);
        auto* manager = Find(std::string("Sea/Swim Areas/Swim Area ") + kind).GetComponent<FishManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->GetMarinerData(), nullptr);
        EXPECT_EQ(manager->GetMarinerData()->Name, kind);
        EXPECT_GT(manager->activeLevel, level);
        level = manager->activeLevel;
        // Compares two conditions: an area for level 0 must hold fish, and an area for a later
        // level must be empty.
        EXPECT_EQ(manager->SpawnedFishes().empty(), level > 0) << "only the first area is stocked at level 0";
    }
}

TEST_F(MapWiringTest, TanksBreakNowThatTheMinigameThatRepairsThemShips) {
    ASSERT_TRUE(w->Scenes().SceneExists(TankManager::kMiniGameScene));
    ASSERT_NE(TankManager::Ins(), nullptr);
    // The component is added by the test, which can then flip its flag and see the switch follow
    // it both ways.
    auto* remote = Find("Managers").AddComponent<AquariumRemoteDataManager>();
    remote->TurnOnPipeMiniGame = true; // the shipped remote default
    EXPECT_TRUE(TankManager::PipeMiniGameSwitch());
    remote->TurnOnPipeMiniGame = false;
    EXPECT_FALSE(TankManager::PipeMiniGameSwitch());
}

TEST_F(MapWiringTest, FishStockedInATankAreSmallEnoughForItsGlass) {
    FishTank& tank = Tank("Clownfish");
    tank.BonusFish(3);
    w.StepSeconds(3.0); // they jump in
    ASSERT_EQ(tank.SpawnedFishes().size(), 3u);
    // Sizes as drawn: the meshes' own boxes through the world scale (turning aside).
    auto drawnSize = [](const engine::MeshRenderer& r) {
        return r.GetMesh()->bounds.Extents() * 2.0f * r.transform().LossyScale();
    };
    // Stays zero if no water mesh is found, which the assertion after the loop turns into a clear
    // failure.
    glm::vec3 water(0.0f);
    for (auto* r : tank.gameObject().GetComponentsInChildren<engine::MeshRenderer>())
        if (r->mesh.shape == "Tank Water" && r->GetMesh()) water = drawnSize(*r);
    ASSERT_GT(water.x, 0.0f);
    for (const auto& f : tank.SpawnedFishes()) {
        ASSERT_TRUE(f);
        glm::vec3 fish(0.0f);
        // Models off screen are switched off; their size is what counts here.
        for (auto* r : f->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->GetMesh()) fish = glm::max(fish, drawnSize(*r));
        const float length = std::max({fish.x, fish.y, fish.z});
        // In water 3 units wide a fish has to be shorter than 1.
        EXPECT_LT(length, water.x / 3.0f) << "a fish a third of the glass long crowds it";
        EXPECT_LT(length, std::min(water.y, water.z)) << "a fish turning must fit the depth";
    }
}

TEST_F(MapWiringTest, SeaFloorCreaturesLieOnTheFloorWithinReachOfASwimmer) {
    w.StepSeconds(30.0); // the spawner fills its slots one at a time
    int lying = 0;
    for (int i = 1; i <= 6; ++i) {
        engine::GameObject& slot = Find("Sea/Sea Floor Strip/Creature Slot " + std::to_string(i));
        SCOPED_TRACE(slot.Name());
        auto* container = slot.GetComponent<StaticMarinerContainer>();
        ASSERT_NE(container, nullptr);
        const glm::vec3 at = slot.transform().Position();
        // The slot must follow the island's height at its own x and z, to within 0.05.
        EXPECT_NEAR(at.y, game::IslandShape::Height(at.x, at.z), 0.05f);
        StaticMariner* creature = container->Mariner();
        // A slot may still be empty; those that are filled are counted and checked after the loop.
        if (!creature) continue;
        ++lying;
        // The diver floats with its feet at the sea surface; the dive starts when it touches the point.
        auto* point = creature->gameObject().FindChild("DivePoint");
        ASSERT_NE(point, nullptr);
        auto* sphere = point->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        // The top of the dive sphere, its centre height plus its radius, must rise more than 0.2
        // above the surface. A centre 0.5 below the surface needs a radius over 0.7.
        EXPECT_GT(point->transform().Position().y + sphere->radius, game::IslandShape::kSeaSurface + 0.2f);
    }
    EXPECT_GE(lying, 3) << "a new game shows creatures to dive for";
}

} // namespace
