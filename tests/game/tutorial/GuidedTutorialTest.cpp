/*
 * Tests the tutorials that lead the diver along a drawn path: to creatures on the sea floor, and
 * to the release point that takes the fish a full tank refuses. The fixtures build a small map by
 * hand, and the tests raise game events directly, let frames pass, then look at which guide is
 * showing and where it points. A dive is imitated in two parts, the pick event and the catch, and
 * the tests rely on the difference between them. Steps and completion are kept in prefs under the
 * tutorial's ID, so tests that share a world give their tutorials separate IDs.
 */
#include "engine/assets/AssetStore.h"
#include "engine/render/LineRenderer.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/ReleaseFishPoint.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataIdentifier.h"
#include "src/marine/FishManager.h"
#include "src/marine/StaticMariner.h"
#include "src/marine/StaticMarinerContainer.h"
#include "src/marine/StaticMarinerSpawner.h"
#include "src/player/FisherMan.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/MarinerBagData.h"
#include "src/player/dive/DeepDive.h"
#include "src/player/triggers/ShowGUIPoint.h"
#include "src/tutorial/CollectStaticMarinerTutorial.h"
#include "src/tutorial/PathTutorial.h"
#include "src/tutorial/ReleaseFishTutorial.h"
#include "src/tutorial/TutorialCompleter.h"
#include "src/tutorial/TutorialPoint.h"
#include "src/tutorial/TutorialTrigger.h"
#include "tests/game/marine/MarineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using BrivoExtension::PreferenceStoreExtension;

/// The map in miniature with the shipped path guide, a sea floor of three slots that fills
/// within a few seconds, and a diver carrying a bag of ten.
class GuidedTutorialTest : public marine_test::MarineFixture {
protected:
    GuidedTutorialTest() {
        guideTpl = engine::AssetStore::Instance().LoadTemplate("templates/PathTutorial")->GetComponent<PathTutorial>();
        diver->transform().SetPosition({0, 0, 0});
        // The bag's lookup answers `clownfish` for whatever ID it is asked. The member is already
        // set, since default initializers run before the constructor body.
        bag = std::make_shared<BagData>(false, [this](std::string_view) { return clownfish; });
        bag->SetCapacity(10);
        diver->AddComponent<FisherMan>()->SetMainBag(bag);
    }

    StaticMarinerSpawner* SeaFloor(bool active = true) {
        auto tpl = std::make_unique<engine::GameObject>("SeaFloorTpl");
        tpl->SetActive(false);
        tpl->AddComponent<StaticMariner>()->SetData(Kind("starfish"));
        // The world takes ownership of the inactive prefab, so the raw pointer stays usable after
        // the unique_ptr is moved away.
        StaticMariner* prefab = w->Adopt(std::move(tpl))->GetComponent<StaticMariner>();
        engine::GameObject* g = w->CreateObject("Sea Floor");
        g->SetActive(false);
        auto* s = g->AddComponent<StaticMarinerSpawner>();
        s->prefab.Reset(prefab);
        s->quantitiesByLevel = {3};
        // Equal limits take the randomness out of the spawn delay: it is half a second each time.
        s->delayCaller.timeDelayMin = s->delayCaller.timeDelayMax = 0.5f;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* slot = w->CreateObject("Slot" + std::to_string(i));
            // Slots at x 3, 7 and 11 are at different distances from the diver at the origin, so
            // "the nearest" has one answer.
            slot->transform().SetPosition({3.0f + 4.0f * float(i), -3, 0});
            s->containers.emplace_back(slot->AddComponent<StaticMarinerContainer>());
        }
        // With `active` false the floor is built but stays asleep until the test switches it on.
        g->SetActive(active);
        return s;
    }
    CollectStaticMarinerTutorial* Collecting(StaticMarinerSpawner* spawner) {
        engine::GameObject* g = w->CreateObject("Collect");
        g->AddComponent<DataIdentifier>()->UniqueID = "0000000000000000000000000000c011";
        auto* t = g->AddComponent<CollectStaticMarinerTutorial>();
        t->staticMarinerSpawner.Reset(spawner);
        t->pathTutorialPrefab.Reset(guideTpl);
        return t;
    }
    // Accepts null, so a test can compare the target of a guide that is not showing without
    // checking first.
    static engine::GameObject* Target(const PathTutorial* guide) {
        return guide ? guide->targetPosition.Get() : nullptr;
    }
    /// The diver's dive picks `m`, as the dive does: the pick is told, then the creature caught.
    static void DiveFor(StaticMariner* m) {
        // The pick event is what the collect tutorial counts; `BeCatched` on its own leaves its
        // step unchanged, as the first test below shows.
        DeepDive::OnDivePickMariner(*m->Data());
        m->BeCatched();
    }
    static StaticMariner* Guided(const CollectStaticMarinerTutorial* t) {
        // Null when no guide is showing, when it has no target, or when the target is not a
        // creature.
        engine::GameObject* g = Target(t->showingTutorial.Get());
        return g ? g->GetComponent<StaticMariner>() : nullptr;
    }

    PathTutorial* guideTpl = nullptr;
    std::shared_ptr<MarinerData> clownfish = Kind("clownfish");
    std::shared_ptr<BagData> bag;
};

TEST_F(GuidedTutorialTest, TheShippedGuideDrawsFlowingChevronsAlongItsLength) {
    engine::GameObject* target = w->CreateObject("Target");
    target->transform().SetPosition({12, 0, 0});
    PathTutorial* guide = SpawnPathGuide(guideTpl, target);
    ASSERT_NE(guide, nullptr);
    w.Step();
    engine::LineRenderer* line = guide->line.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->material.texture.empty());
    // Twelve units of a half-unit line: one chevron per unit.
    EXPECT_NEAR(line->material.textureScale.x, 12.0f, 1e-3f);
    // The chevrons flow by shifting the texture, so the offset must change over time while staying
    // within one tile; an ever-growing offset would lose float precision.
    const float before = line->material.textureOffset.x;
    w.StepSeconds(0.2);
    EXPECT_NE(line->material.textureOffset.x, before);
    EXPECT_LE(std::abs(line->material.textureOffset.x), 1.0f);
    // At the one tile per unit seen above, 0.1 units would give a tenth of a tile; the result is
    // held at 1.
    EXPECT_EQ(PathTutorial::TileRepeats(0.1f, 0.5f), 1.0f) << "a short line still shows one whole tile";
}

TEST_F(GuidedTutorialTest, CollectGuideWaitsForACreatureAndMovesOnWhenItsCreatureGoesWithoutADive) {
    StaticMarinerSpawner* floor = SeaFloor(false);
    CollectStaticMarinerTutorial* t = Collecting(floor);
    w.Step();
    // Asked to show while the floor is still asleep: the tutorial has to wait and pick up a
    // creature later, without being asked again.
    t->CheckToShow();
    w.StepSeconds(1.0);
    EXPECT_EQ(t->showingTutorial.Get(), nullptr) << "nothing on the sea floor yet";
    floor->gameObject().SetActive(true);
    w.StepSeconds(3.0);
    StaticMariner* first = Guided(t);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Container(), floor->GetStoredContainer()) << "the nearest creature";

    // The diver dives for a creature off the line: that counts as well.
    StaticMariner* other = nullptr;
    // Takes the last creature that is out on the floor and is not the guided one; empty slots are
    // passed over.
    for (const auto& c : floor->containers)
        if (StaticMariner* m = c->Mariner(); m && m != first && m->gameObject().ActiveInHierarchy()) other = m;
    ASSERT_NE(other, nullptr);
    DiveFor(other);
    EXPECT_EQ(t->Step(), 1);
    w.StepSeconds(0.3);
    StaticMariner* second = Guided(t);
    ASSERT_NE(second, nullptr);

    // Back to the pool, or taken by someone else: on to another, and nothing counted.
    second->Recyle();
    w.Step(2);
    StaticMariner* third = Guided(t);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
    // Caught without the pick event, as when somebody else takes it: the guide moves on but the
    // step stays at 1.
    third->BeCatched();
    w.Step(2);
    EXPECT_EQ(t->Step(), 1);
    EXPECT_FALSE(t->IsCompleted());
}

TEST_F(GuidedTutorialTest, CollectGuideCountsSavedCatchesUpToItsTotal) {
    struct Case {
        int savedStep;
        int catchesToComplete;
    };
    int n = 0;
    // The total is 3. With 0 saved it takes three catches and with 1 saved two. With 3 saved but
    // not marked complete, one more catch is still needed, which takes the step to 4.
    for (const Case c : {Case{0, 3}, Case{1, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.savedStep);
        StaticMarinerSpawner* floor = SeaFloor();
        CollectStaticMarinerTutorial* t = Collecting(floor);
        // The rounds share one prefs store, so each gets its own ID, ending in c01, c02 and c03.
        // It is set before `StepKey` is asked for.
        t->gameObject().GetComponent<DataIdentifier>()->UniqueID =
            "00000000000000000000000000000c0" + std::to_string(++n);
        // The saved step goes in before the tutorial's first frame, as it would be in a loaded
        // game.
        w.prefs().SetInt(t->StepKey(), c.savedStep);
        int begun = 0;
        auto sub = t->OnBegin.Subscribe([&] { ++begun; });
        w.Step();
        t->CheckToShow();
        for (int i = 0; i < c.catchesToComplete; ++i) {
            SCOPED_TRACE(i);
            // Time for the floor to grow a creature again and for the guide to find it.
            w.StepSeconds(3.0);
            StaticMariner* m = Guided(t);
            ASSERT_NE(m, nullptr);
            EXPECT_FALSE(t->IsCompleted());
            DiveFor(m);
            // Checked without a frame in between: the guide goes down within the catch itself.
            EXPECT_EQ(t->showingTutorial.Get(), nullptr);
            EXPECT_EQ(t->Step(), c.savedStep + i + 1);
        }
        EXPECT_TRUE(t->IsCompleted());
        EXPECT_EQ(begun, c.catchesToComplete) << "each step begins anew";
        w.StepSeconds(3.0);
        EXPECT_EQ(t->showingTutorial.Get(), nullptr) << "nothing after the last catch";
        // The pick event is shared by the whole game, so a tutorial left over from this round
        // would hear the next round's dives too.
        w->DestroyImmediate(&t->gameObject());
        w->DestroyImmediate(&floor->gameObject());
    }
}

TEST_F(GuidedTutorialTest, ACatchOfTheNamedKindStartsAStepAndAScreenOpenedByItsPointEndsOne) {
    engine::GameObject* g = w->CreateObject("After Clownfish");
    g->AddComponent<DataIdentifier>()->UniqueID = "0000000000000000000000000000ca7c";
    auto* step = g->AddComponent<Tutorial>();
    // Start and end are separate components on the step's object: this trigger begins it on a
    // catch of the kind, the completer below ends it.
    g->AddComponent<AfterCatchFishTutorialTrigger>()->condition.asset = clownfish;
    auto* point = w->CreateObject("Upgrade Point")->AddComponent<ShowGUIPoint>();
    g->AddComponent<ShowGUITutorialCompleter>()->showPoint.Reset(point);
    w.Step();

    MarinerBagData caught;
    caught.DataID = "blue_tang";
    bag->OnCollect(caught, nullptr);
    EXPECT_FALSE(step->IsBegan()) << "another kind";
    // The same record with only its ID changed, so the kind is the one thing that can make the
    // difference.
    caught.DataID = "clownfish";
    bag->OnCollect(caught, nullptr);
    EXPECT_TRUE(step->IsBegan());

    // Raises the point's event directly; no real screen has to open.
    point->OnShow();
    EXPECT_TRUE(step->IsCompleted());
}

/// Two full tanks' worth of pushes and two release points, the first of which keeps another kind.
class ReleaseHintTest : public GuidedTutorialTest {
protected:
    ReleaseHintTest() {
        // The base constructor has already run, so `clownfish`, the bag and the guide template are
        // ready here.
        FishManager* clownArea = Manager(clownfish);
        FishManager* tangArea = Manager(Kind("blue_tang"));
        wrongPoint = Point("Release Tang", tangArea, {-5, 0, 0});
        rightPoint = Point("Release Clown", clownArea, {5, 0, 0});
        spareClownPoint = Point("Release Clown Spare", clownArea, {9, 0, 0});
        engine::GameObject* g = w->CreateObject("Release Hint");
        hint = g->AddComponent<ReleaseFishTutorial>();
        hint->pathTutorialPrefab.Reset(guideTpl);
        // The wrong point comes first, so a hint that simply took the first entry would fail. The
        // two clownfish points share one manager, and the spare comes later in the list and lies
        // farther away.
        hint->releasePoints = {engine::Ref<ReleaseFishPoint>(wrongPoint), engine::Ref<ReleaseFishPoint>(rightPoint),
                               engine::Ref<ReleaseFishPoint>(spareClownPoint)};
        tankA = Tank("Tank A");
        tankB = Tank("Tank B");
        w.Step();
    }
    FishManager* Manager(std::shared_ptr<MarinerData> kind) {
        auto* m = w->CreateObject("Area " + kind->ID)->AddComponent<FishManager>();
        m->SetData(std::move(kind));
        return m;
    }
    ReleaseFishPoint* Point(const std::string& name, FishManager* keeps, glm::vec3 at) {
        engine::GameObject* g = w->CreateObject(name);
        g->transform().SetPosition(at);
        auto* p = g->AddComponent<ReleaseFishPoint>();
        p->fishManagers.emplace_back(keeps);
        return p;
    }
    FishTank* Tank(const std::string& name) {
        engine::GameObject* g = w->CreateObject(name);
        // Inactive until its ID and kind are set, so the tank does not wake up without them.
        g->SetActive(false);
        g->AddComponent<DataIdentifier>()->UniqueID = "id" + name;
        auto* tank = g->AddComponent<FishTank>();
        tank->SetData(clownfish);
        g->SetActive(true);
        return tank;
    }
    PathTutorial* Shown() const {
        // A guide that has been switched off counts as not showing, even if the hint still refers
        // to it.
        PathTutorial* g = hint->showingTutorial.Get();
        return g && g->gameObject().ActiveInHierarchy() ? g : nullptr;
    }

    ReleaseFishPoint* wrongPoint = nullptr;
    ReleaseFishPoint* rightPoint = nullptr;
    ReleaseFishPoint* spareClownPoint = nullptr;
    ReleaseFishTutorial* hint = nullptr;
    FishTank* tankA = nullptr;
    FishTank* tankB = nullptr;
};

TEST_F(ReleaseHintTest, AFullTankPointsToThePointTakingItsKindOncePerTank) {
    // The hint needs fish of the tank's kind in the bag: four clownfish out of a capacity of ten.
    bag->Get(clownfish, 4);
    // The tanks are not really filled; raising the event stands for a push into a full one.
    FishTank::OnTryPushWhenFull(*tankA);
    w.Step();
    PathTutorial* guide = Shown();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Target(guide), &rightPoint->gameObject());
    // The pointer alone could not tell a guide left in place from one taken down and spawned again
    // as the same object; the generation can.
    const auto generation = guide->gameObject().SpawnGeneration();

    FishTank::OnTryPushWhenFull(*tankA);
    w.Step();
    EXPECT_EQ(Shown(), guide);
    EXPECT_EQ(guide->gameObject().SpawnGeneration(), generation) << "the same tank shows no new hint";

    FishTank::OnTryPushWhenFull(*tankB);
    w.Step();
    ASSERT_NE(Shown(), nullptr);
    // The second tank's guide leads to the same place, so the remembered tank is what shows that a
    // new hint began.
    EXPECT_EQ(hint->currentTank.Get(), tankB);
}

TEST_F(ReleaseHintTest, AGonePointHandsTheHintToTheNextThatTakesTheKind) {
    bag->Get(clownfish, 4);
    FishTank::OnTryPushWhenFull(*tankA);
    w.Step();
    ASSERT_EQ(Target(Shown()), &rightPoint->gameObject());
    // One point is switched off and the next destroyed, so both ways of disappearing are covered.
    rightPoint->gameObject().SetActive(false);
    w.Step(3);
    EXPECT_EQ(Target(Shown()), &spareClownPoint->gameObject());
    w->DestroyImmediate(&spareClownPoint->gameObject());
    w.Step(3);
    EXPECT_EQ(Shown(), nullptr) << "no point left for the kind: no guide to nowhere";
    EXPECT_EQ(hint->currentTank.Get(), nullptr);
}

TEST_F(ReleaseHintTest, TheHintGoesWhenTheBagHasRoomAgainOrHoldsNoneOfThatKind) {
    enum class Then { FillThenFree, PourAll, Released };
    for (const Then then : {Then::FillThenFree, Then::PourAll, Then::Released}) {
        SCOPED_TRACE(static_cast<int>(then));
        // The rounds share one fixture, so the bag is emptied and the released flag cleared before
        // each.
        bag->TryPop(*clownfish, bag->GetCount());
        w.prefs().SetInt(ReleaseFishPoint::releasedKey, 0);
        bag->Get(clownfish, 4);
        w.Step();
        // The same tank gets a hint again in every round: once per tank holds while its hint is
        // up, and ending the hint forgets the tank.
        FishTank::OnTryPushWhenFull(*tankA);
        w.StepSeconds(0.5);
        ASSERT_NE(Shown(), nullptr);
        switch (then) {
        case Then::FillThenFree:
            // 4 + 6 = 10 fills the bag and the hint stays. Taking one out leaves 9, and this
            // change from full to free ends it; the free room at 4 of 10 did not.
            bag->Get(clownfish, 6);
            w.StepSeconds(0.5);
            EXPECT_NE(Shown(), nullptr) << "full: still to be released";
            bag->TryPop(*clownfish, 1);
            break;
        case Then::PourAll:
            bag->TryPop(*clownfish, 4);
            break;
        case Then::Released:
            // The flag alone ends the hint: the bag still holds four clownfish and was never full
            // in this round.
            PreferenceStoreExtension::SetBool(ReleaseFishPoint::releasedKey, true);
            break;
        }
        w.Step();
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_EQ(hint->currentTank.Get(), nullptr);
    }
    // Once a fish was released, a full tank shows nothing.
    bag->Get(clownfish, 2);
    // Tank B has had no hint yet and the bag holds its kind, so the released flag is the one thing
    // left to keep the hint away.
    FishTank::OnTryPushWhenFull(*tankB);
    w.Step();
    EXPECT_EQ(Shown(), nullptr);
}

} // namespace
