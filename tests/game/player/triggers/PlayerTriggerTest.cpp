/*
 * Checks how a trigger volume turns the player's overlap into enter and exit events, above all the
 * grace period between stepping out and the reported exit. The fixture counts the events of one
 * volume at the origin, and tests move the player between there and x = 5, stepping the world so
 * that physics notices. Coming back within the grace period cancels the exit and raises no second
 * enter. What happens to a player still inside differs from what happens to an exit already
 * pending when the trigger is switched off.
 */
#include "src/player/PlayerTrigger.h"
#include "src/player/triggers/ObjectTrigger.h"
#include "tests/game/player/triggers/TriggerFixture.h"

namespace {

class PlayerTriggers : public TriggerFixture {
protected:
    PlayerTriggers() {
        trigger = Volume("Point", {0, 0, 0})->AddComponent<PlayerTrigger>();
        subs.push_back(trigger->OnEnter.Subscribe([this](Player& p) {
            EXPECT_EQ(&p, player);
            ++enters;
        }));
        subs.push_back(trigger->OnExit.Subscribe([this](Player&) { ++exits; }));
        // Steps once with the player still far away, so the volume is in place before any test
        // moves the player in.
        w.Step();
    }
    PlayerTrigger* trigger = nullptr;
    int enters = 0, exits = 0;
    std::vector<engine::Subscription> subs;
};

struct GraceCase {
    const char* name;
    double outFor;
    int exitsAfterReturn;
    int entersAfterReturn;
};
void PrintTo(const GraceCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitGrace : public PlayerTriggers, public ::testing::WithParamInterface<GraceCase> {};

TEST_P(ExitGrace, StepOutAndBack) {
    const GraceCase& c = GetParam();
    MovePlayer({0, 0, 0});
    w.Step();
    ASSERT_EQ(enters, 1);
    ASSERT_EQ(trigger->StayingPlayer(), player);

    MovePlayer({5, 0, 0});
    w.StepSeconds(c.outFor);
    MovePlayer({0, 0, 0});
    // The extra second would expose an exit that was merely postponed by the return instead of
    // cancelled.
    w.StepSeconds(1.0);
    EXPECT_EQ(exits, c.exitsAfterReturn);
    EXPECT_EQ(enters, c.entersAfterReturn);
    EXPECT_EQ(trigger->StayingPlayer(), player);
}

// The grace period ends somewhere after 0.35 s and before 0.6 s. Within it the pair stays at no
// exits and one enter; after it the return counts as a new visit, giving one exit and two enters.
INSTANTIATE_TEST_SUITE_P(Times, ExitGrace,
                         ::testing::Values(GraceCase{"BackWithinGrace", 0.2, 0, 1},
                                           GraceCase{"BackJustBeforeGraceEnds", 0.35, 0, 1},
                                           GraceCase{"BackAfterGrace", 0.6, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTriggers, ExitGraceCountsRealTime) {
    MovePlayer({0, 0, 0});
    w.Step();
    MovePlayer({5, 0, 0});
    w.Step(); // the overlap ends in this frame's physics step
    engine::Time::SetTimeScale(0.1f);
    w.Step(30); // 0.5 s of real time, only 0.05 s of game time
    // An exit after only 0.05 s of game time proves that the grace period ignores the time scale,
    // since 0.35 s is too short for it in the cases above.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(trigger->StayingPlayer(), nullptr);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PlayerTriggers, OnlyTheTaggedPlayerCounts) {
    engine::GameObject* other = w->CreateObject("Visitor");
    // The visitor has the player's layer and collider but neither its tag nor a Player component,
    // so overlap alone must not count.
    other->SetLayer(kPlayerLayer);
    other->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    w.Step(3);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(trigger->StayingPlayer(), nullptr);
}

TEST_F(PlayerTriggers, SwitchingOffForgetsThePlayerWithoutAnExit) {
    MovePlayer({0, 0, 0});
    w.Step();
    // Switching off drops the player at once and silently. Switching on again finds it still
    // inside, which counts as a second enter without any exit between the two.
    trigger->Active(false);
    EXPECT_EQ(trigger->StayingPlayer(), nullptr);
    w.StepSeconds(1.0);
    EXPECT_EQ(exits, 0);

    trigger->Active(true);
    w.Step(2);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(trigger->StayingPlayer(), player);
}

TEST_F(PlayerTriggers, SwitchedOffUnderThePlayerAndBackEntersAfresh) {
    MovePlayer({0, 0, 0});
    w.Step();
    trigger->gameObject().SetActive(false);
    w.Step(2);
    EXPECT_EQ(trigger->StayingPlayer(), nullptr);
    trigger->gameObject().SetActive(true);
    w.Step(2);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(trigger->StayingPlayer(), player);
}

TEST_F(PlayerTriggers, SwitchedOffJustAfterThePlayerLeftStillReportsTheExit) {
    MovePlayer({0, 0, 0});
    w.Step();
    MovePlayer({5, 0, 0});
    w.Step();
    // Here the exit is already pending when the object goes inactive, so it is still delivered,
    // unlike the cases where the player was inside at that moment.
    trigger->gameObject().SetActive(false);
    w.StepSeconds(1.0);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(trigger->StayingPlayer(), nullptr);
}

TEST_F(PlayerTriggers, ADestroyedTriggerNeverReportsItsPendingExit) {
    MovePlayer({0, 0, 0});
    w.Step();
    MovePlayer({5, 0, 0});
    w.Step();
    w->Destroy(&trigger->gameObject());
    w.StepSeconds(1.0); // must not call into the destroyed trigger
    EXPECT_EQ(exits, 0);
}

class ObjectTriggers : public TriggerFixture {};

TEST_F(ObjectTriggers, ExitCarriesTheObjectUnlessItIsGone) {
    auto* sense = Volume("Sense", {0, 0, 0})->AddComponent<ObjectTrigger>();
    std::vector<std::string> seen;
    engine::Subscription e =
        sense->OnEnter.Subscribe([&](engine::GameObject& g) { seen.push_back("enter " + g.Name()); });
    engine::Subscription x =
        sense->OnExit.Subscribe([&](engine::GameObject& g) { seen.push_back("exit " + g.Name()); });
    w.Step();
    MovePlayer({0, 0, 0});
    w.Step();
    MovePlayer({5, 0, 0});
    w.StepSeconds(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_EQ(sense->StayingObject(), nullptr);

    MovePlayer({0, 0, 0});
    w.Step();
    MovePlayer({5, 0, 0});
    w.Step();
    // Destroys the player while its exit is pending. The event would carry a reference to the
    // object, so it has to be dropped, and the staying object must still be cleared.
    w->Destroy(&player->gameObject());
    w.StepSeconds(0.6);
    EXPECT_EQ(seen.size(), 3u); // a second enter, no exit for the destroyed object
    EXPECT_EQ(sense->StayingObject(), nullptr);
}

} // namespace
