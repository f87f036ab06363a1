#include "tests/game/player/triggers/TriggerFixture.h"

#include <algorithm>

namespace {

using Log = std::vector<std::string>;

class Dispatcher : public TriggerFixture {
protected:
    /// The player stands in A, then also in B (or in B first when asked).
    void StandInBoth(bool bFirst = false) {
        RecordingZone* outer = Zone(bFirst ? "B" : "A", {0, 0, 0}, 4.0f);
        RecordingZone* inner = Zone(bFirst ? "A" : "B", {1.5f, 0, 0}, 1.0f);
        a = bFirst ? inner : outer;
        b = bFirst ? outer : inner;
        w.Step();
        MovePlayer({0, 0, 0});
        w.Step();
        MovePlayer({1.5f, 0, 0});
        w.Step();
    }
    RecordingZone* a = nullptr;
    RecordingZone* b = nullptr;
};

TEST_F(Dispatcher, StaysWaitForTheFirstMoveThenArePacedInEntryOrder) {
    player->caller.timeDelay = 0.25f;
    StandInBoth();
    w.StepSeconds(1.0);
    EXPECT_EQ(TakeLog(), (Log{"A enter", "B enter"}));

    Walk();
    w.StepSeconds(1.0);
    Log stays = TakeLog();
    ASSERT_GE(stays.size(), 6u);
    for (std::size_t i = 0; i + 1 < stays.size(); i += 2) {
        EXPECT_EQ(stays[i], "A stay");
        EXPECT_EQ(stays[i + 1], "B stay");
    }
    for (std::size_t i = 1; i < a->stayTimes.size(); ++i)
        EXPECT_GE(a->stayTimes[i] - a->stayTimes[i - 1], 0.25 - 1e-6);
}

TEST_F(Dispatcher, LeavingEndsTheStaysOfThatObjectOnly) {
    StandInBoth();
    Walk();
    w.Step(2);
    ASSERT_EQ(TakeLog(), (Log{"A enter", "B enter", "A stay", "B stay", "A stay", "B stay"}));

    MovePlayer({-1.0f, 0, 0}); // still in A, out of B
    w.Step(10);
    Log after = TakeLog();
    // The physics step reports the exit before the frame's stay notifications.
    ASSERT_EQ(after.size(), 11u);
    EXPECT_EQ(after.front(), "B exit");
    EXPECT_TRUE(std::all_of(after.begin() + 1, after.end(), [](auto& l) { return l == "A stay"; }));
}

TEST_F(Dispatcher, ADisabledStayTriggerIsSkippedUntilEnabledAgain) {
    StandInBoth();
    Walk();
    w.Step();
    TakeLog();
    b->SetEnabled(false);
    w.Step(3);
    EXPECT_EQ(TakeLog(), (Log{"A stay", "A stay", "A stay"}));
    b->SetEnabled(true); // still standing in it: no new enter comes
    w.Step();
    EXPECT_EQ(TakeLog(), (Log{"A stay", "B stay"}));
}

TEST_F(Dispatcher, ObjectsWithoutTheInterfacesAreIgnored) {
    Volume("Plain", {0, 0, 0});
    w.Step();
    MovePlayer({0, 0, 0});
    Walk();
    w.Step(5);
    EXPECT_EQ(dispatcher->StayingCount(), 0u);
}

struct GoneCase {
    const char* name;
    std::function<void(engine::World&, RecordingZone&)> act;
};
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class GoneWhileStanding : public Dispatcher, public ::testing::WithParamInterface<GoneCase> {};

// B's stay handler takes A away in the middle of a notification pass: A must not be called.
TEST_P(GoneWhileStanding, IsNeverToldAgain) {
    StandInBoth(/*bFirst=*/true); // B's stays come before A's
    ASSERT_EQ(dispatcher->StayingCount(), 2u);
    Walk();
    TakeLog();
    b->onStay = [&] { GetParam().act(w.world(), *a); };
    w.Step();
    EXPECT_EQ(TakeLog(), (Log{"B stay"}));
    b->onStay = nullptr;
    w.Step(5);
    for (auto& l : TakeLog())
        EXPECT_NE(l, "A stay");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GoneWhileStanding,
    ::testing::Values(GoneCase{"Deactivated",
                               [](engine::World&, RecordingZone& z) { z.gameObject().SetActive(false); }},
                      GoneCase{"Destroyed", [](engine::World& w, RecordingZone& z) { w.Destroy(&z.gameObject()); }},
                      GoneCase{"ComponentDisabled", [](engine::World&, RecordingZone& z) { z.SetEnabled(false); }},
                      GoneCase{"Recycled",
                               [](engine::World&, RecordingZone& z) {
                                   // back to the pool and handed out again within the frame
                                   z.gameObject().SetActive(false);
                                   z.gameObject().BumpSpawnGeneration();
                                   z.gameObject().SetActive(true);
                                   z.gameObject().transform().SetPosition({40, 0, 0});
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
