/*
 * Drives fish and sea-floor spawning through a stepped test world and checks the counts, places
 * and kinds that come out. The fish tests hang a manager on a pool's object, give it quantities
 * and data, then call OnLevelChange before stepping frames. The pool tests probe the footprint
 * check and the random points on their own. The sea-floor tests build a spawner over a row of
 * slots with a fixed delay, so the expected number of creatures follows from the simulated
 * seconds. The level comes from the "LEVEL" preference, which has to be written before
 * OnLevelChange.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "src/art/FishArt.h"
#include "src/art/FishMeshes.h"
#include "src/data/DataManager.h"
#include "src/marine/FishManager.h"
#include "src/marine/StaticMariner.h"
#include "src/marine/StaticMarinerContainer.h"
#include "src/marine/StaticMarinerSpawner.h"
#include "tests/game/marine/MarineFixture.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace marine_test;

namespace {

struct LevelCase {
    const char* name;
    int level;
    int expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as LevelCase. Without it a failure would print the struct's raw bytes instead of the
// case name.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class FishManagerByLevel : public MarineFixture, public ::testing::WithParamInterface<LevelCase> {};

} // namespace

TEST_P(FishManagerByLevel, KeepsTheLevelsCount) {
    const LevelCase c = GetParam();
    engine::Prefs().SetInt("LEVEL", c.level);
    FishPool* area = Area({0, -2, 0}, {40, 4, 40});
    auto* fm = area->gameObject().AddComponent<FishManager>();
    // The first quantity belongs to level 3, so the index is the level minus 3. Level 4 gives
    // index 1 and 4 fish; level 9 would give index 6, past the end, and keeps the last entry, 6.
    // Level 2 lies below the start and gives none.
    fm->activeLevel = 3;
    fm->quantitiesByLevel = {2, 4, 6};
    fm->SetData(Kind("clownfish"));
    fm->OnLevelChange();
    w.Step(12);
    EXPECT_EQ(int(fm->SpawnedFishes().size()), c.expected);
    for (const auto& f : fm->SpawnedFishes())
        EXPECT_TRUE(area->IsInBound(f->transform().Position()));
}

INSTANTIATE_TEST_SUITE_P(Levels, FishManagerByLevel,
                         ::testing::Values(LevelCase{"BelowActiveLevel", 2, 0}, LevelCase{"AtActiveLevel", 3, 2},
                                           LevelCase{"OneAbove", 4, 4}, LevelCase{"FarAbove", 9, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

using Spawning = MarineFixture;

// Catching has to act once per fish: the second BeCatched must neither call the listener again nor
// take another fish off the list, which therefore goes from 3 to 2 and not to 1. The replacement
// arrives with the next frame, not inside the catch itself.
TEST_F(Spawning, ACaughtFishIsReplacedNextFrameAndItsListenersFireOnce) {
    FishPool* area = Area({0, -2, 0}, {40, 4, 40});
    auto* fm = area->gameObject().AddComponent<FishManager>();
    fm->quantitiesByLevel = {3};
    fm->SetData(Kind("clownfish"));
    fm->OnLevelChange();
    w.Step(3);
    ASSERT_EQ(fm->SpawnedFishes().size(), 3u);
    // Taken before the catch, because the caught fish leaves the list at once and could not be
    // found through it afterwards.
    Fish* caught = fm->SpawnedFishes().front().Get();
    int heard = 0;
    caught->OnCatched([&heard](Mariner*) { ++heard; });
    caught->BeCatched();
    caught->BeCatched();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(caught->IsActiving());
    EXPECT_EQ(fm->SpawnedFishes().size(), 2u);
    w.Step();
    EXPECT_EQ(fm->SpawnedFishes().size(), 3u);
}

// With the diver at the origin, the fish are about 2.24 and 5.39 units away (offsets of 1 and 5
// across, 2 down). Switching off the nearer one must move the answer to the other, and with both
// off the answer is null, so callers have to check for it.
TEST_F(Spawning, NearestFishSkipsOnesBeingCaughtOrInactive) {
    FishPool* area = Area({0, -2, 0}, {100, 4, 100});
    auto* fm = area->gameObject().AddComponent<FishManager>();
    auto kind = Kind("clownfish");
    diver->transform().SetPosition({0, 0, 0});
    Fish* nearest = SpawnFreeFish(kind, area, {1, -2, 0});
    Fish* second = SpawnFreeFish(kind, area, {5, -2, 0});
    // The fish were spawned outside the manager, so they are handed over here before it is asked
    // for the nearest.
    fm->PushFish(nearest);
    fm->PushFish(second);
    EXPECT_EQ(fm->GetNearestFish(), nearest);
    nearest->Active(false);
    EXPECT_EQ(fm->GetNearestFish(), second);
    second->Active(false);
    EXPECT_EQ(fm->GetNearestFish(), nullptr);
}

namespace {

// One point to probe against a pool turned by yaw degrees about the vertical axis, with the
// expected answer.
struct BoundCase {
    const char* name;
    float yaw;
    glm::vec3 point;
    bool inside;
};
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class PoolBounds : public MarineFixture, public ::testing::WithParamInterface<BoundCase> {};

} // namespace

TEST_P(PoolBounds, FootprintIsStrictAndHeightFree) {
    // Local footprint 10 x 4 around (100, 0, 0); turned a quarter, local x runs along world z.
    FishPool* area = Area({100, 0, 0}, {10, 2, 4}, GetParam().yaw);
    EXPECT_EQ(area->IsInBound(GetParam().point), GetParam().inside);
}

// Half extents are 5 along local x and 2 along local z. A point exactly on a face, such as x = 105
// with an offset of 5, counts as outside. After a quarter turn the long side lies along z, so an
// offset of 4.5 there is inside while 3 along x exceeds 2 and is outside. Heights of 50 above and
// below change nothing.
INSTANTIATE_TEST_SUITE_P(Points, PoolBounds,
                         ::testing::Values(BoundCase{"Centre", 0, {100, 0, 0}, true},
                                           BoundCase{"FarAbove", 0, {100, 50, 0}, true},
                                           BoundCase{"FarBelow", 0, {100, -50, 0}, true},
                                           BoundCase{"OnXFace", 0, {105, 0, 0}, false},
                                           BoundCase{"OnZFace", 0, {100, 0, 2}, false},
                                           BoundCase{"TurnedInsideAlongLocalX", 90, {100, 0, 4.5f}, true},
                                           BoundCase{"TurnedOutsideAcross", 90, {103, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both boxes are flat lines with zero volume, so weighting by volume could not tell them apart.
// Their diagonals are 10 and 30, which gives the large one 30 / 40 = 0.75 of the draws.
TEST_F(Spawning, RandomPointsFavourBoxesByTheirDiagonal) {
    engine::GameObject* g = w->CreateObject("TwoBoxes");
    auto* small = g->AddComponent<engine::BoxCollider>();
    small->size = {10, 0, 0};
    small->center = {-100, 0, 0};
    auto* large = g->AddComponent<engine::BoxCollider>();
    large->size = {30, 0, 0};
    large->center = {100, 0, 0};
    // Added after the boxes, since the next check expects the pool to have switched them off by
    // the time it is attached.
    FishPool* area = g->AddComponent<FishPool>();
    EXPECT_FALSE(small->Enabled()) << "the boxes are geometry only";
    int inLarge = 0;
    constexpr int kDraws = 8000;
    // The boxes span x from -105 to -95 and from 85 to 115, so the sign of x tells which one a
    // point came from.
    for (int i = 0; i < kDraws; ++i)
        inLarge += area->GetRandomPoint().x > 0.0f;
    // With 8000 draws the standard deviation of the share is about 0.005, so a tolerance of 0.02
    // is some four deviations wide and chance failures stay rare.
    EXPECT_NEAR(float(inLarge) / kDraws, 0.75f, 0.02f);
}

namespace {

/// A spawner with `slots` free slots, a fixed 1 s delay and a sea-floor creature template.
class SpawnerFixture : public MarineFixture {
protected:
    StaticMarinerSpawner* Spawner(int slots, std::vector<int> quantities) {
        auto tpl = std::make_unique<engine::GameObject>("SeaFloorTpl");
        // The template stays inactive so that it serves as a source for copies and does not act as
        // a creature in the world itself.
        tpl->SetActive(false);
        tpl->AddComponent<StaticMariner>()->SetData(Kind("starfish"));
        // The world takes ownership of the template; the raw pointer is kept for the spawner's
        // reference.
        StaticMariner* prefab = w->Adopt(std::move(tpl))->GetComponent<StaticMariner>();
        engine::GameObject* g = w->CreateObject("Spawner");
        // Kept asleep until its prefab, quantities, delay and slots are filled in, so that it
        // wakes with complete settings.
        g->SetActive(false);
        auto* s = g->AddComponent<StaticMarinerSpawner>();
        s->prefab.Reset(prefab);
        s->quantitiesByLevel = std::move(quantities);
        // Equal minimum and maximum remove the randomness from the delay, which lets the tests
        // predict counts from elapsed time.
        s->delayCaller.timeDelayMin = s->delayCaller.timeDelayMax = 1.0f;
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot = w->CreateObject("Slot" + std::to_string(i));
            slot->transform().SetPosition({float(i) * 3.0f, -10, 0});
            s->containers.emplace_back(slot->AddComponent<StaticMarinerContainer>());
        }
        g->SetActive(true);
        return s;
    }
    // Returns a snapshot in slot order, with empty slots left out. It does not follow later
    // changes, so call it again after stepping or collecting.
    std::vector<StaticMariner*> Placed(const StaticMarinerSpawner& s) {
        std::vector<StaticMariner*> out;
        for (const auto& c : s.containers)
            if (c->HasMariner()) out.push_back(c->Mariner());
        return out;
    }
};

} // namespace

using SeaFloorSpawning = SpawnerFixture;

TEST_F(SeaFloorSpawning, PlacesUpToTheMaximumAndRefillsOnlyOnceAllAreCollected) {
    StaticMarinerSpawner* s = Spawner(4, {3});
    w.StepSeconds(5.0);
    std::vector<StaticMariner*> placed = Placed(*s);
    ASSERT_EQ(placed.size(), 3u);
    placed[0]->BeCatched();
    placed[1]->BeCatched();
    w.StepSeconds(5.0);
    EXPECT_EQ(Placed(*s).size(), 1u) << "a round ends only when everything placed is collected";
    placed[2]->BeCatched();
    w.StepSeconds(0.5);
    EXPECT_EQ(Placed(*s).size(), 0u) << "a fresh delay starts with the last collection";
    w.StepSeconds(1.0);
    EXPECT_EQ(Placed(*s).size(), 1u);
}

// The quantity asks for 3 but there are 2 slots, so after 6 s further ticks have found no room.
// Had such a tick raised a count, it would read 3 here and still be 1 after both creatures are
// collected.
TEST_F(SeaFloorSpawning, WithNoFreeSlotATickNeitherCountsNorSpawns) {
    StaticMarinerSpawner* s = Spawner(2, {3});
    w.StepSeconds(6.0);
    EXPECT_EQ(Placed(*s).size(), 2u);
    EXPECT_EQ(s->ObjCount(), 2);
    EXPECT_EQ(s->SpawnCount(), 2);
    for (StaticMariner* m : Placed(*s))
        m->BeCatched();
    EXPECT_EQ(s->ObjCount(), 0);
    EXPECT_EQ(s->SpawnCount(), 0) << "the counts come back to zero: nothing phantom was placed";
}

namespace {

// A player level and the kind IDs that may show up there.
struct KindsCase {
    const char* name;
    int level;
    /// Kinds that may be placed at that level.
    std::vector<std::string> allowed;
};
void PrintTo(const KindsCase& c, std::ostream* os) {
    *os << c.name;
}

/// A strip listing three sea-floor kinds (open from levels 0, 2 and 4) whose template shows
/// starfish art, as the shipped one does.
class SpawnerKinds : public SpawnerFixture, public ::testing::WithParamInterface<KindsCase> {
protected:
    StaticMarinerSpawner* KindsSpawner(std::vector<std::shared_ptr<MarinerData>> kinds) {
        StaticMarinerSpawner* s = Spawner(6, {6});
        // The art becomes a child of the template after the spawner is awake. That is still early
        // enough, because no time has been stepped and the 1 s delay has yet to run.
        engine::GameObject* art = w->CreateObject("Art", &s->prefab->gameObject());
        art->AddComponent<game::FishArt>()->kind = "starfish";
        for (auto& k : kinds) {
            engine::AssetRef<MarinerData> ref;
            ref.asset = std::move(k);
            s->marinerDatas.push_back(std::move(ref));
        }
        return s;
    }
    /// The creature's art kind and the mesh its body draws.
    static std::pair<std::string, std::string> ArtOf(const StaticMariner& m) {
        auto* art = m.gameObject().GetComponentInChildren<game::FishArt>(true);
        // A creature without art gives two empty strings, which fails the caller's comparison with
        // its ID instead of crashing.
        if (!art) return {};
        engine::GameObject* body = art->gameObject().FindChild("Body");
        auto* r = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
        return {art->kind, r ? r->mesh.shape : ""};
    }
};

} // namespace

TEST_P(SpawnerKinds, PlacesOnlyListedKindsTheLevelAllowsEachShowingItsOwnArt) {
    const KindsCase& c = GetParam();
    engine::Prefs().SetInt("LEVEL", c.level);
    StaticMarinerSpawner* s = KindsSpawner({Kind("starfish", 0), Kind("sea_urchin", 2), Kind("conch", 4)});
    s->OnLevelChange();
    // Six slots at 1 s each need about 6 s; the extra 2 s leave a margin for the exact count
    // checked below.
    w.StepSeconds(8.0);
    std::vector<StaticMariner*> placed = Placed(*s);
    ASSERT_EQ(placed.size(), 6u);
    std::set<std::string> seen;
    for (StaticMariner* m : placed) {
        ASSERT_NE(m->Data(), nullptr);
        const std::string id = m->Data()->ID;
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), id), c.allowed.end()) << id << " placed";
        const auto [kind, mesh] = ArtOf(*m);
        EXPECT_EQ(kind, id) << "the art shows the creature's own kind";
        EXPECT_EQ(mesh, game::FishMeshes::FindKind(id)->name);
        seen.insert(id);
    }
    // One allowed kind must give exactly one seen. With two or three allowed, at least two must
    // turn up among the six, but the full set is not demanded because the draw may miss one.
    EXPECT_EQ(seen.size() > 1, c.allowed.size() > 1) << "several open kinds share the strip";
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnerKinds,
                         ::testing::Values(KindsCase{"OnlyTheFirstOpen", 0, {"starfish"}},
                                           KindsCase{"TwoOpen", 2, {"starfish", "sea_urchin"}},
                                           KindsCase{"AllOpen", 9, {"starfish", "sea_urchin", "conch"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one listed kind opens at level 2 while the player is at level 0. The spawner must not leave
// the strip empty in that case: it places the kind with its own art but inactive.
TEST_F(SpawnerKinds, WithEveryListedKindLockedTheyArePlacedWithTheirLock) {
    engine::Prefs().SetInt("LEVEL", 0);
    StaticMarinerSpawner* s = KindsSpawner({Kind("sea_urchin", 2)});
    s->OnLevelChange();
    w.StepSeconds(8.0);
    ASSERT_FALSE(Placed(*s).empty());
    StaticMariner* m = Placed(*s).front();
    EXPECT_EQ(ArtOf(*m).first, "sea_urchin");
    EXPECT_FALSE(m->IsActiving()) << "a locked kind is shown, not collectable";
}
