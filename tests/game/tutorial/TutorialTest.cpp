/*
 * Drives tutorial steps through their life: begin, complete, save the completion, and chain to the
 * next step. Helpers build steps with fixed identities, link them with triggers and supply an
 * inactive path guide from which the steps spawn their own. The tests then step the world frame by
 * frame, since start checks, guide upkeep and the camera tour run there. Saved completion is keyed
 * by a step's identity, so two objects with the same identity stand for one step in two runs.
 */
#include "src/tutorial/Tutorial.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "src/core/PoolObjects.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataIdentifier.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/player/ControlPositionJoyStick.h"
#include "src/tutorial/CatchFishTutorial.h"
#include "src/tutorial/MovingTutorial.h"
#include "src/tutorial/PathTutorial.h"
#include "src/tutorial/TutorialFocus.h"
#include "src/tutorial/TutorialPoint.h"
#include "src/tutorial/TutorialTrigger.h"
#include "tests/game/marine/MarineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using BrivoExtension::PreferenceStoreExtension;
using marine_test::MarineFixture;

/// The map in miniature (pool, aquarium manager following a diver, fish) plus tutorials and a
/// path-guide template.
class TutorialTest : public MarineFixture {
protected:
    // Pads the name with leading zeros to a 32-character identity, so "first" gets 27 zeros in
    // front. The name must not be longer than 32 characters, or the unsigned subtraction wraps.
    // Using a name again gives the same identity and so the same saved completion. The identity is
    // set before the tutorial component is added.
    template <class T = Tutorial> T* MakeTutorial(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
        engine::GameObject* g = w->CreateObject(name);
        g->transform().SetPosition(at);
        g->AddComponent<DataIdentifier>()->UniqueID = std::string(32 - name.size(), '0') + name;
        return g->AddComponent<T>();
    }
    // Puts the trigger on the later step's own object and points it back at the earlier one. Call
    // it before the next world step, so that the link is in place when the trigger starts. A null
    // prev is allowed and stands for a missing predecessor.
    AfterCompleteTutorialTrigger* After(Tutorial* next, Tutorial* prev) {
        auto* trigger = next->gameObject().AddComponent<AfterCompleteTutorialTrigger>();
        trigger->prevTutorial.Reset(prev);
        return trigger;
    }
    PathTutorial* GuideTemplate() {
        if (guideTpl) return guideTpl;
        auto root = std::make_unique<engine::GameObject>("Path Tutorial");
        // Switched off before the world adopts it, so the template itself never runs as a guide.
        // The raw pointer kept in guideTpl stays valid through the move, because only ownership
        // changes hands.
        root->SetActive(false);
        root->AddComponent<engine::LineRenderer>();
        guideTpl = root->AddComponent<PathTutorial>();
        engine::GameObject* g = w->Adopt(std::move(root));
        guideTpl->pointerArrow.Reset(w->CreateObject("Arrow", g));
        return guideTpl;
    }
    FishManager* Area(int fish) {
        // This Area hides the base one of the same name, so the base call has to be qualified.
        FishPool* area = MarineFixture::Area({0, -2, 0}, {100, 4, 100});
        auto* fm = area->gameObject().AddComponent<FishManager>();
        auto kind = Kind("clownfish");
        // Fish start 3 units apart on x: three of them stand at 2, 5 and 8, so their distances
        // from a diver at the origin differ clearly.
        for (int i = 0; i < fish; ++i)
            fm->PushFish(SpawnFreeFish(kind, area, {2.0f + 3.0f * i, -2, 0}));
        return fm;
    }
    // Null both for a missing guide and for a guide whose target is gone.
    static engine::GameObject* Target(PathTutorial* guide) { return guide ? guide->targetPosition.Get() : nullptr; }

    PathTutorial* guideTpl = nullptr;
};

TEST_F(TutorialTest, CompletionIsSavedAndRaisedOnceSoTheNextStepStartsOnce) {
    Tutorial* first = MakeTutorial("first");
    Tutorial* second = MakeTutorial("second");
    After(second, first);
    int begun = 0, completed = 0;
    auto s1 = second->OnBegin.Subscribe([&] { ++begun; });
    auto s2 = first->OnComplete.Subscribe([&] { ++completed; });
    // Lets the trigger make its start check while the first step is still undone, so a later begin
    // can only come from the completion.
    w.Step();
    EXPECT_FALSE(second->IsBegan());

    first->CheckToShow();
    EXPECT_TRUE(first->IsBegan());
    EXPECT_FALSE(first->IsCompleted());
    first->Complete();
    // The repeated call must change nothing: both counters below stay at 1.
    first->Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(begun, 1);
    // The fallback is false, so true can only come from a saved value.
    EXPECT_TRUE(PreferenceStoreExtension::GetBool(first->CompleteKey(), false));
    EXPECT_EQ(first->CompleteKey(), "IS_SHOWED_TUTORIAL" + first->UniqueID());

    // A completed step never begins again, whatever its trigger says.
    first->CheckToShow();
    EXPECT_FALSE(first->IsBegan());
}

TEST_F(TutorialTest, AChainedStepChecksItsPredecessorAtStart) {
    struct Case {
        const char* name;
        bool prevDoneEarlier;
        bool prevMissing;
        bool beginsAtStart;
    };
    // Gives each case its own identities (p1001 and n1001, then p1002 and n1002), so a completion
    // saved by one case cannot leak into the next.
    int n = 0;
    for (const Case c : {Case{"predecessor finished in an earlier run", true, false, true},
                         Case{"predecessor still to do", false, false, false},
                         Case{"predecessor taken out of the chain", false, true, true}}) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(1000 + ++n);
        Tutorial* prev = MakeTutorial<Tutorial>("p" + tag);
        Tutorial* next = MakeTutorial<Tutorial>("n" + tag);
        // Written straight to the store, so OnComplete is never raised in this run and the next
        // step can begin only through the check at its start.
        if (c.prevDoneEarlier) PreferenceStoreExtension::SetBool(prev->CompleteKey(), true);
        After(next, c.prevMissing ? nullptr : prev);
        w.Step();
        EXPECT_EQ(next->IsBegan(), c.beginsAtStart);
    }
}

TEST_F(TutorialTest, ABegunStepThatWasNotFinishedBeginsAgainInTheNextRun) {
    Tutorial* prev = MakeTutorial("prv1");
    PreferenceStoreExtension::SetBool(prev->CompleteKey(), true);
    Tutorial* step = MakeTutorial("stp1");
    After(step, prev);
    w.Step();
    ASSERT_TRUE(step->IsBegan());
    // The old object goes first, so that two live steps never share one identity. Only completion
    // is expected to outlive it, not the begun state.
    w->DestroyImmediate(&step->gameObject());

    // The next run's copy of the same step, under the same identity.
    Tutorial* again = MakeTutorial("stp1");
    After(again, prev);
    w.Step();
    EXPECT_TRUE(again->IsBegan());
    EXPECT_FALSE(again->IsCompleted());
}

TEST_F(TutorialTest, StraightGuideLiftsUnderwaterEndsToTheHigherEnd) {
    struct Case {
        float start, target, drawnStart, drawnTarget;
    };
    // An end below 0 is raised to the higher of the two ends, then both ends get 0.2 on top. From
    // 0.5 to -3 both are drawn at 0.7, and from -2 to -5 both at -1.8. With both ends above water,
    // 1 and 2 keep their own heights and become 1.2 and 2.2.
    for (const Case c : {Case{0.5f, -3.0f, 0.7f, 0.7f}, Case{-2.0f, -5.0f, -1.8f, -1.8f}, Case{1.0f, 2.0f, 1.2f, 2.2f},
                         Case{-1.0f, 0.5f, 0.7f, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        const auto points = PathTutorial::StraightPoints({0, c.start, 0}, {5, c.target, 5});
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].y, c.drawnStart, 1e-5f);
        EXPECT_NEAR(points[1].y, c.drawnTarget, 1e-5f);
        // Only the height is adjusted, so x must come through exactly.
        EXPECT_EQ(points[1].x, 5.0f);
    }
}

TEST_F(TutorialTest, AGuideGoesBackToThePoolWhenItsTargetIsGone) {
    enum class Fate { SwitchedOff, Respawned, Destroyed };
    for (const Fate fate : {Fate::SwitchedOff, Fate::Respawned, Fate::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(fate));
        engine::GameObject* target = w->CreateObject("Target");
        PathTutorial* guide = SpawnPathGuide(GuideTemplate(), target);
        ASSERT_NE(guide, nullptr);
        w.Step();
        ASSERT_TRUE(guide->gameObject().ActiveInHierarchy());
        EXPECT_EQ(guide->points.size(), 2u);

        switch (fate) {
        case Fate::SwitchedOff:
            target->SetActive(false);
            break;
        case Fate::Respawned:
            // The object stays alive and active at the same address, so only the changed
            // generation tells the guide that this is no longer the target it was given.
            target->BumpSpawnGeneration();
            break;
        case Fate::Destroyed:
            w->DestroyImmediate(target);
            break;
        }
        w.Step();
        // The guide can still be read here because it is switched off for reuse, not destroyed. It
        // must also have dropped its target, or its next user would inherit a stale one.
        EXPECT_FALSE(guide->gameObject().ActiveInHierarchy());
        EXPECT_FALSE(guide->HasTarget());
    }
}

TEST_F(TutorialTest, CatchGuideMovesOnWhenItsFishIsCaughtOrLeaves) {
    diver->transform().SetPosition({0, 0, 0});
    FishManager* fm = Area(3);
    auto* catching = MakeTutorial<CatchFishTutorial>("ctch");
    catching->fishManager.Reset(fm);
    catching->pathTutorialPrefab.Reset(GuideTemplate());
    w.Step();
    catching->CheckToShow();
    w.Step(2);
    Fish* first = fm->GetNearestFish();
    ASSERT_NE(first, nullptr);
    // Nothing moves between asking for the nearest fish and this check, so both sides describe the
    // same frame.
    EXPECT_EQ(Target(catching->showingTutorial.Get()), &first->gameObject());

    first->BeCatched();
    w.StepSeconds(0.3);
    // On to another fish of the area (the caught one's replacement may be the nearest now).
    engine::GameObject* next = Target(catching->showingTutorial.Get());
    Fish* second = next ? next->GetComponent<Fish>() : nullptr;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsActiving());

    // Swims back into the pool without being caught: the guide still follows a live fish.
    second->Recyle();
    w.StepSeconds(0.3);
    PathTutorial* guide = catching->showingTutorial.Get();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->HasTarget());
    EXPECT_NE(Target(guide), &second->gameObject());

    // Completing must release the guide at once, with no frame in between.
    catching->Complete();
    EXPECT_EQ(catching->showingTutorial.Get(), nullptr);
    EXPECT_FALSE(guide->gameObject().ActiveInHierarchy());
    // Waits as long as the earlier changes of target were given, to show that a completed step
    // does not spawn a new guide.
    w.StepSeconds(0.3);
    EXPECT_EQ(catching->showingTutorial.Get(), nullptr);
}

TEST_F(TutorialTest, APointStepHidesItsGuideWhileTheTargetIsHiddenAndEndsWhenItIsGone) {
    engine::GameObject* zone = w->CreateObject("Zone");
    auto* point = MakeTutorial<TutorialPoint>("pnt1");
    point->tutorialPrefab.Reset(GuideTemplate());
    point->target.Reset(zone);
    w.Step();
    point->CheckToShow();
    w.Step();
    ASSERT_NE(point->tutorial_.Get(), nullptr);
    EXPECT_EQ(Target(point->tutorial_.Get()), zone);

    // A hidden target may come back, so the step only drops its guide and stays open. A destroyed
    // target cannot, so further down the step completes instead of waiting for ever.
    zone->SetActive(false);
    w.Step(2);
    EXPECT_EQ(point->tutorial_.Get(), nullptr);
    EXPECT_FALSE(point->IsCompleted());
    zone->SetActive(true);
    w.Step(2);
    EXPECT_EQ(Target(point->tutorial_.Get()), zone);

    w->DestroyImmediate(zone);
    w.Step();
    EXPECT_TRUE(point->IsCompleted());
    EXPECT_EQ(point->tutorial_.Get(), nullptr);
}

TEST_F(TutorialTest, JoystickHintLoopsAtAnEvenPaceAndGoesOnTheFirstNoticeableMove) {
    engine::GameObject* g = w->CreateObject("Hint");
    g->AddComponent<DataIdentifier>()->UniqueID = "00000000000000000000000000000hnt";
    auto* tutorial = g->AddComponent<Tutorial>();
    auto* hint = g->AddComponent<MovingTutorial>();
    hint->time_ = 2.0f;
    hint->hand.Reset(w->CreateObject("Hand", g));
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 0), glm::vec3(3, 1, 0), glm::vec3(0, 0, 0)}) {
        engine::GameObject* point = w->CreateObject("P", g);
        point->transform().SetLocalPosition(p);
        hint->paths.emplace_back(point);
    }
    w.Step();
    // Path length 3 + 1 + sqrt(10): a quarter loop lies on the first segment.
    const float total = 4.0f + std::sqrt(10.0f);
    // The loop is about 7.16 long and takes 2 s, so after 0.5 s the hand is 1.79 along the first
    // segment. Sharing the time equally between the three segments would put it at 2.25 instead.
    // The 2.5 s check is the same spot one loop later.
    EXPECT_NEAR(hint->HandAt(0.5f).x, total / 4.0f, 1e-4f);
    EXPECT_NEAR(hint->HandAt(2.5f).x, total / 4.0f, 1e-4f);
    // The time at which 3.5 units are covered: 3 along the first segment, then 0.5 up the second.
    EXPECT_NEAR(hint->HandAt(2.0f * 3.5f / total).y, 0.5f, 1e-4f);

    // An input of about 0.011 in length must count as noise, while 0.3 below ends the hint and
    // completes the tutorial on the same object.
    ControlPositionJoyStick::OnChangeMoveInput(glm::vec2(0.005f, -0.01f));
    EXPECT_TRUE(g->ActiveSelf());
    ControlPositionJoyStick::OnChangeMoveInput(glm::vec2(0.0f, 0.3f));
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_TRUE(tutorial->IsCompleted());

    // The next run: a finished hint does not come back.
    engine::GameObject* again = w->CreateObject("Hint Again");
    // The same identity as the first hint, so the saved completion applies. Hand and paths stay
    // unset, as the hint has to switch itself off on its first frame.
    again->AddComponent<DataIdentifier>()->UniqueID = "00000000000000000000000000000hnt";
    again->AddComponent<Tutorial>();
    again->AddComponent<MovingTutorial>();
    w.Step();
    EXPECT_FALSE(again->ActiveSelf());
}

TEST_F(TutorialTest, CameraTourVisitsEachPointForItsBlendAndASecondThenReturns) {
    auto* brain = w->CreateObject("Brain")->AddComponent<engine::CameraBrain>();
    brain->defaultBlend = 2.0f;
    camera->mainCamera.Reset(brain);
    for (int i = 0; i < 2; ++i)
        camera->cameras.emplace_back(w->CreateObject("Vcam")->AddComponent<engine::VirtualCamera>());
    camera->currentCamera = camera->cameras[0];
    // Looks up the current camera on each call, because the tour may switch between the two
    // virtual cameras.
    auto following = [this] { return camera->currentCamera->follow.Get(); };
    auto* tour = MakeTutorial<TutorialFocus>("tour");
    std::vector<engine::GameObject*> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(w->CreateObject("Point " + std::to_string(i)));
    for (engine::GameObject* p : points)
        tour->CFTPoints.emplace_back(p);
    // The empty entry sits between the first and second points and must be skipped without using
    // up any time.
    tour->CFTPoints.insert(tour->CFTPoints.begin() + 1, engine::Ref<engine::GameObject>()); // a point gone
    w.Step();
    tour->CheckToShow();
    EXPECT_EQ(following(), points[0]);
    // Each stop lasts the 2 s blend plus 1 s, so the changes fall at 3, 6 and 9 s. The checks come
    // at 3.5, 8.9 and 9.1 s: second point, third point just before it ends, then back on the
    // diver.
    w.StepSeconds(3.5);
    EXPECT_EQ(following(), points[1]);
    w.StepSeconds(5.4);
    EXPECT_EQ(following(), points[2]);
    EXPECT_FALSE(tour->IsCompleted());
    w.StepSeconds(0.2);
    EXPECT_EQ(following(), diver);
    EXPECT_TRUE(tour->IsCompleted());
}

} // namespace
