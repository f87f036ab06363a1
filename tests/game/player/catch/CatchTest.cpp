/*
 * Tests the rules of a catch over time: when it starts, completes, is cancelled, and what it shows
 * and plays. Fish are held still and put in range by direct calls, so the outcome depends on the
 * seconds stepped. Catches are checked just before and just after their due time. A catch is
 * counted in the bag at once, while the collected counter rises when the flight into the bag ends,
 * so tests that need the second step further. Several tests run two catches or two divers together
 * to check that they do not disturb each other.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "src/audio/AudioManager.h"
#include "src/player/catch/CatchGraphic.h"
#include "tests/game/player/catch/CatchFixture.h"

using namespace catch_test;

namespace {

struct TimingCase {
    const char* name;
    float catchTime;
    float reduce;
    /// Seconds after the start at which the fish swims out (negative: it stays).
    float leaveAt;
    /// Seconds a catch really takes.
    float duration;
};
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class CatchTiming : public CatchFixture, public ::testing::WithParamInterface<TimingCase> {};

} // namespace

TEST_P(CatchTiming, CompletesAfterTheCatchTimeOnlyWhileInRange) {
    const TimingCase c = GetParam();
    auto d = MakeDiver("Diver", 5);
    // The reduction is a share of the catch time: 2.0 seconds with 0.25 saved take 2.0 * 0.75 =
    // 1.5.
    d->catcher->SetReduceTimeCatch(c.reduce);
    Fish* fish = FishAt(Register(Kind("clownfish", 0, c.catchTime)));
    Enter(*d, fish);
    w.Step();
    ASSERT_TRUE(fish->IsBeingCatched());
    if (c.leaveAt >= 0.0f) {
        w.StepSeconds(c.leaveAt);
        Exit(*d, fish);
        EXPECT_FALSE(fish->IsBeingCatched());
        // Waits a full catch time with the fish out of range, so a catch still running unseen
        // would show up in the count.
        w.StepSeconds(c.duration);
        EXPECT_EQ(d->bag->GetCount(), 0) << "a fish that left is not caught";
        Enter(*d, fish); // back in range: the catch starts again from zero
        w.Step();
    }
    // Stops 0.05 seconds short of the due time; the 0.1 step further down then ends 0.05 past it.
    // This also proves the restart, because progress kept from the first 0.9 seconds would finish
    // the catch too early.
    w.StepSeconds(c.duration - 0.05);
    EXPECT_EQ(d->bag->GetCount(), 0) << "not before its time";
    w.StepSeconds(0.1);
    EXPECT_EQ(d->bag->GetCount(), 1);
    EXPECT_FALSE(d->catcher->IsCatching());
    EXPECT_FALSE(fish->IsActiving());
}

INSTANTIATE_TEST_SUITE_P(Catches, CatchTiming,
                         ::testing::Values(TimingCase{"StaysInRange", 1.0f, 0.0f, -1.0f, 1.0f},
                                           TimingCase{"VehicleSavesAQuarter", 2.0f, 0.25f, -1.0f, 1.5f},
                                           TimingCase{"LeavesJustBeforeTheEnd", 1.0f, 0.0f, 0.9f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

using Catching = CatchFixture;

TEST_F(Catching, AKindAboveThePlayersLevelIsNeverStarted) {
    // The player's level is 1 and the kind needs 2, so the fish may be in range but must not be
    // started.
    engine::Prefs().SetInt("LEVEL", 1);
    auto d = MakeDiver("Diver", 5);
    Fish* locked = FishAt(Register(Kind("lionfish", 2)));
    Enter(*d, locked);
    w.StepSeconds(5.0);
    EXPECT_FALSE(locked->IsBeingCatched());
    EXPECT_EQ(d->bag->GetCount(), 0);
    ASSERT_EQ(d->catcher->InRangeFishes().size(), 1u) << "it waits in range, skipped";
    // The lock sign is driven by separate calls on the fish itself, not by the catcher's range
    // list, so it is tested directly here.
    locked->OnPlayerGetInRange(&d->fisher->gameObject());
    EXPECT_EQ(locked->LockLevelShown(), 2) << "the lock sign shows the level it needs";
    locked->OnPlayerGetOutRange(&d->fisher->gameObject());
    EXPECT_FALSE(locked->LockLevelShown().has_value());
}

TEST_F(Catching, FillingTheBagSwitchesTheVolumeOffAndCancelsOtherCatches) {
    // One place in the bag but two catches at a time, so the first to finish fills the bag while
    // the other is still running.
    auto d = MakeDiver("Diver", 1, 2);
    Fish* quick = FishAt(Register(Kind("clownfish", 0, 1.0f)));
    Fish* slow = FishAt(Register(Kind("blue_tang", 0, 1.5f)), {1, -2, 0});
    Enter(*d, quick);
    Enter(*d, slow);
    w.Step(2);
    ASSERT_TRUE(quick->IsBeingCatched() && slow->IsBeingCatched());
    EXPECT_FALSE(d->marker->ActiveSelf());
    w.StepSeconds(1.1);
    EXPECT_EQ(d->bag->GetCount(), 1);
    EXPECT_FALSE(d->catcher->IsActiving()) << "full: the volume is off";
    EXPECT_TRUE(d->marker->ActiveSelf()) << "and the full marker is up";
    EXPECT_FALSE(slow->IsBeingCatched());
    EXPECT_EQ(d->catcher->InRangeFishes().size(), 1u) << "the cancelled fish stays in range";
    // Long enough for the slower catch of 1.5 seconds to finish if it had not really been
    // cancelled.
    w.StepSeconds(3.0);
    EXPECT_EQ(d->bag->GetCount(), 1);

    // Popping makes room without a new Enter, so the waiting fish must be picked up from the range
    // list. Its catch starts from zero, and 1.7 seconds cover the 1.5 it needs.
    d->bag->PopFirst();
    EXPECT_TRUE(d->catcher->IsActiving()) << "room again: catching resumes";
    w.StepSeconds(1.7);
    EXPECT_EQ(d->bag->GetCount(), 1);
    EXPECT_EQ(d->bag->GetBagData("blue_tang")->Quantity, 1);
}

TEST_F(Catching, OneFishEndsInOneBagWhoeverTriesToCatchIt) {
    auto a = MakeDiver("A", 5);
    auto b = MakeDiver("B", 5);
    Fish* fish = FishAt(Register(Kind("clownfish", 0, 1.0f)));
    Enter(*a, fish);
    Enter(*b, fish);
    w.Step();
    // The sums leave open which diver wins, because that depends on update order and is not part
    // of the rule.
    EXPECT_EQ(a->catcher->CatchingFishes().size() + b->catcher->CatchingFishes().size(), 1u)
        << "a fish being caught is skipped by the other diver";
    w.StepSeconds(1.1);
    EXPECT_EQ(a->bag->GetCount() + b->bag->GetCount(), 1);
    w.StepSeconds(FishBag::kMaxFlightSeconds);
    EXPECT_EQ(a->collected + b->collected, 1);
    const std::size_t stored = a->view->StoredFishes().size() + b->view->StoredFishes().size();
    EXPECT_EQ(stored, 1u);
}

TEST_F(Catching, ACaptureBySomeoneElseEndsTheRunningCatchUncounted) {
    auto d = MakeDiver("Diver", 5);
    Fish* fish = FishAt(Register(Kind("clownfish", 0, 1.0f)));
    Enter(*d, fish);
    w.Step();
    ASSERT_TRUE(d->catcher->IsCatching());
    fish->BeCatched(); // a worker takes it directly
    // Checked without a step in between: the running catch has to end within the BeCatched call,
    // not on the next frame.
    EXPECT_FALSE(d->catcher->IsCatching());
    w.StepSeconds(2.0);
    EXPECT_EQ(d->bag->GetCount(), 0);
    // Either outcome is accepted: the fish has left the range list, or it is still listed but no
    // longer active.
    EXPECT_TRUE(d->catcher->InRangeFishes().empty() || !d->catcher->InRangeFishes().front()->IsActiving());
}

namespace {

// Two ways for the bag to become unreachable: its jump point is destroyed, or it keeps moving away
// from the fish.
struct FlightCase {
    const char* name;
    bool destroyTarget;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class FlightIntoBag : public CatchFixture, public ::testing::WithParamInterface<FlightCase> {};

} // namespace

TEST_P(FlightIntoBag, LandsAndIsCountedOnceEvenWhenTheBagCannotBeReached) {
    auto d = MakeDiver("Diver", 5);
    Fish* fish = FishAt(Register(Kind("clownfish", 0, 0.5f)), {0, -2, 3});
    Enter(*d, fish);
    w.StepSeconds(0.55);
    ASSERT_EQ(d->bag->GetCount(), 1) << "counted as soon as it is caught";
    engine::GameObject* point = d->view->getFishPoint.Get();
    // Destroyed after the catch is counted, so the fish loses its target during the flight. From
    // here on the pointer is used only in the case that keeps the point.
    if (GetParam().destroyTarget) w->Destroy(point);
    // At 5 units a frame the point moves 1200 units over the 240 frames, so the landing must not
    // depend on reaching it.
    for (int i = 0; i < 60 * 4; ++i) {
        if (!GetParam().destroyTarget)
            point->transform().SetPosition(point->transform().Position() + glm::vec3(5, 0, 0));
        w.Step();
    }
    EXPECT_EQ(d->collected, 1);
    EXPECT_EQ(d->bag->GetCount(), 1);
    EXPECT_EQ(d->view->StoredFishes().size(), 1u);
    EXPECT_FALSE(fish->IsActiving());
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightIntoBag,
                         ::testing::Values(FlightCase{"TargetGone", true}, FlightCase{"DiverOutrunsIt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Catching, TheRingFadesOutOnlyWhenTheLastRunningCatchEnds) {
    auto d = MakeDiver("Diver", 5, 2);
    auto* ring = w->CreateObject("Ring", &d->catcher->gameObject())->AddComponent<CatchGraphic>();
    d->catcher->graphic.Reset(ring);
    EXPECT_EQ(ring->Alpha(), 0.0f) << "it starts invisible";
    Fish* quick = FishAt(Register(Kind("clownfish", 0, 1.0f)));
    Fish* slow = FishAt(Register(Kind("blue_tang", 0, 2.0f)), {1, -2, 0});
    Enter(*d, quick);
    Enter(*d, slow);
    // At 1.5 seconds the first catch ended half a second ago and the second has half a second to
    // go, so a ring that faded on any completed catch would fail here.
    w.StepSeconds(1.5);
    EXPECT_EQ(d->bag->GetCount(), 1);
    EXPECT_FLOAT_EQ(ring->Alpha(), ring->graphicAlpha) << "one catch still runs";
    // Reaches 2.5 seconds, which leaves half a second after the last catch for the fade to arrive
    // at exactly 0.
    w.StepSeconds(1.0);
    EXPECT_EQ(d->bag->GetCount(), 2);
    EXPECT_EQ(ring->Alpha(), 0.0f);
}

TEST_F(Catching, ACompletedCatchPlaysTheCatchSoundOnce) {
    auto out = std::make_unique<engine::NullAudioOutput>();
    // Taken before ownership moves to the mixer; the mixer then keeps the output alive for the
    // checks below.
    engine::NullAudioOutput* output = out.get();
    w->AddSystem<engine::AudioMixer>(w.world(), std::move(out));
    w->CreateObject("AudioManager")->AddComponent<BrivoExtension::Common::Audio::AudioManager>();
    auto d = MakeDiver("Diver", 5);
    d->catcher->catchSound.asset = std::make_shared<engine::AudioClip>("catch", 1000, 1, std::vector<float>(100, 0.1f));
    Fish* fish = FishAt(Register(Kind("clownfish", 0, 1.0f)));
    Enter(*d, fish);
    w.StepSeconds(0.5);
    EXPECT_TRUE(output->Plays().empty()) << "silent while the catch runs";
    w.StepSeconds(0.6);
    ASSERT_EQ(d->bag->GetCount(), 1);
    // Exactly one play is expected, so a sound repeated on every frame after completion would fail
    // as well as a missing one.
    ASSERT_EQ(output->Plays().size(), 1u);
    EXPECT_EQ(output->Plays().front().clip, "catch");
}

TEST_F(Catching, TheRingFillsWithTheRunningCatchAndPopsWithAPlusOneOnTheCatch) {
    auto d = MakeDiver("Diver", 5);
    engine::GameObject& holder = *w->CreateObject("Graphic", &d->catcher->gameObject());
    holder.SetActive(false); // wakes once its ring is named, as a loaded scene would
    auto* ringObject = w->CreateObject("Ring", &holder);
    ringObject->AddComponent<engine::MeshRenderer>();
    auto* ring = holder.AddComponent<CatchGraphic>();
    ring->_mSR.Reset(ringObject->GetComponent<engine::MeshRenderer>());
    d->catcher->graphic.Reset(ring);
    holder.SetActive(true);
    // The test creates neither of these children: they appear when the graphic wakes, which is why
    // they are looked up after the holder is activated.
    engine::GameObject* band = ringObject->FindChild("Fill");
    engine::GameObject* plusOne = holder.FindChild("Plus One");
    ASSERT_TRUE(band && plusOne);
    auto* bandDraw = band->GetComponent<engine::MeshRenderer>();
    auto* plusDraw = plusOne->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(bandDraw && plusDraw);

    Fish* fish = FishAt(Register(Kind("clownfish", 0, 1.0f)));
    Enter(*d, fish);
    w.StepSeconds(0.5);
    // The tolerance of 0.06 allows for a few frames of difference between entering range and the
    // catch starting.
    EXPECT_NEAR(ring->Progress(), 0.5f, 0.06f) << "half way through a 1 s catch";
    EXPECT_TRUE(bandDraw->Enabled());
    EXPECT_FALSE(plusDraw->Enabled()) << "no +1 before the catch";
    // Now 1.05 seconds in, just past the catch, so the pop is seen while it is still running.
    w.StepSeconds(0.55);
    ASSERT_EQ(d->bag->GetCount(), 1);
    EXPECT_TRUE(ring->IsPopping());
    EXPECT_TRUE(plusDraw->Enabled()) << "+1 rises on the catch";
    // The band stays full during the pop and is emptied when it ends, so the player sees a
    // completed ring.
    EXPECT_FLOAT_EQ(ring->Progress(), 1.0f);
    w.StepSeconds(ring->popTime + 0.1f);
    EXPECT_FALSE(ring->IsPopping());
    EXPECT_FALSE(plusDraw->Enabled());
    EXPECT_FLOAT_EQ(ring->Progress(), 0.0f) << "the next catch starts from an empty band";
}
