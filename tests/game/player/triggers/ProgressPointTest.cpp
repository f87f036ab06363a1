/*
 * Checks points that fill a progress while the player stands in them and raise a completion event
 * when it is full. The fixture builds one such point and records when and by whom it was
 * completed, so tests can compare that with the frame of entry. Leaving or switching off part way
 * discards the progress, and the next entry begins from empty. Other tests swap in a scaling
 * progress, follow completion through to an opened screen, and watch a highlight that depends on
 * the player's presence alone.
 */
#include "src/player/triggers/ProgressPoint.h"
#include "src/data/DataIdentifier.h"
#include "src/player/BaseInteractionPoint.h"
#include "src/player/PlayerTrigger.h"
#include "src/player/triggers/FillProgress.h"
#include "src/player/triggers/ScaleProgress.h"
#include "src/player/triggers/ShowGUIPoint.h"
#include "src/ui/GUIController.h"
#include "src/ui/IHighlightAnimation.h"
#include "tests/game/player/triggers/TriggerFixture.h"

#include <optional>

namespace {

class ProgressPoints : public TriggerFixture {
protected:
    ProgressPoints() {
        engine::GameObject* g = Volume("Point", {0, 0, 0});
        point = g->AddComponent<ProgressPoint>();
        fill = w->CreateObject("Fill", g)->AddComponent<FillProgress>();
        point->progress.Reset(fill);
        sub = point->OnCompleteProgress.Subscribe([this](engine::GameObject* p) {
            completedAt = Now();
            completedBy = p;
        });
        w.Step();
    }
    /// Moves the player in and returns the time of the frame whose physics step saw it enter.
    double Enter() {
        MovePlayer({0, 0, 0});
        w.Step();
        return Now();
    }
    // At x = 5 the player is well clear: the volume reaches 0.5 from its centre and the player's
    // sphere adds 0.4, so contact ends beyond 0.9. The step lets physics see it.
    void Leave() {
        MovePlayer({5, 0, 0});
        w.Step();
    }

    ProgressPoint* point = nullptr;
    FillProgress* fill = nullptr;
    // Empty until the completion event arrives, which lets a test tell "not yet" from any real
    // time.
    std::optional<double> completedAt;
    engine::GameObject* completedBy = nullptr;
    engine::Subscription sub;
};

TEST_F(ProgressPoints, DefaultFillCompletesHalfASecondAfterEntry) {
    const double entered = Enter();
    w.StepSeconds(0.45);
    EXPECT_FALSE(completedAt);
    w.StepSeconds(0.1);
    ASSERT_TRUE(completedAt);
    // The tolerance of one and a half frames is there because completion can only be noticed on a
    // frame boundary.
    EXPECT_NEAR(*completedAt - entered, 0.5, 1.5 / 60.0);
    EXPECT_EQ(completedBy, &player->gameObject());
    EXPECT_FLOAT_EQ(fill->Fill(), 1.0f);
}

TEST_F(ProgressPoints, LeavingJustBeforeTheEndCancelsAndTheNextEntryStartsEmpty) {
    const double first = Enter();
    // Subtracts the time already spent since entry, so the player leaves 0.4 s into a fill of 0.5
    // s.
    w.StepSeconds(0.4 - (Now() - first));
    Leave();
    w.StepSeconds(1.0);
    EXPECT_FALSE(completedAt);
    EXPECT_LT(fill->Fill(), 1.0f);

    const double second = Enter();
    EXPECT_LT(fill->Fill(), 0.1f);
    // Had the first 0.4 s been kept, these 0.3 s would already complete the fill. Only the second
    // wait, 0.6 s in all, may do so.
    w.StepSeconds(0.3);
    EXPECT_FALSE(completedAt);
    w.StepSeconds(0.3);
    ASSERT_TRUE(completedAt);
    EXPECT_NEAR(*completedAt - second, 0.5, 1.5 / 60.0);
}

TEST_F(ProgressPoints, SwitchedOffPointIgnoresEntries) {
    point->Active(false);
    Enter();
    w.StepSeconds(1.0);
    EXPECT_FALSE(completedAt);
    // The player does not move again, so the point has to pick up someone who was already inside
    // when it was switched on.
    point->Active(true);
    w.StepSeconds(1.0);
    EXPECT_TRUE(completedAt);
}

// Pairs a way of switching a point off with the matching way back on. Plain function pointers are
// enough because the lambdas capture nothing.
struct SwitchOffCase {
    const char* name;
    void (*off)(ProgressPoint&);
    void (*on)(ProgressPoint&);
};
void PrintTo(const SwitchOffCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchedOffMidWay : public ProgressPoints, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchedOffMidWay, NeverCompletesAndStartsEmptyWhenBack) {
    Enter();
    w.StepSeconds(0.25);
    GetParam().off(*point);
    // Only 0.25 s of the fill had passed, so a progress left running would complete during this
    // second.
    w.StepSeconds(1.0);
    EXPECT_FALSE(completedAt);

    GetParam().on(*point); // the player still stands there: a fresh entry
    w.Step();
    EXPECT_LT(fill->Fill(), 0.1f);
    w.StepSeconds(0.6);
    EXPECT_TRUE(completedAt);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOffMidWay,
                         ::testing::Values(SwitchOffCase{"Active", [](ProgressPoint& p) { p.Active(false); },
                                                         [](ProgressPoint& p) { p.Active(true); }},
                                           SwitchOffCase{"Deactivated",
                                                         [](ProgressPoint& p) { p.gameObject().SetActive(false); },
                                                         [](ProgressPoint& p) { p.gameObject().SetActive(true); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressPoints, ScaleProgressGrowsThenCompletes) {
    auto* scale = w->CreateObject("Mark", &point->gameObject())->AddComponent<ScaleProgress>();
    scale->scale = glm::vec3(2.0f);
    // Shorter than the default fill of half a second, so completing within the 0.4 s below shows
    // that the replaced progress sets the duration.
    scale->timeDo = 0.3f;
    point->progress.Reset(scale);
    w.Step();
    // The mark has to start at zero size; the value of 2 assigned above is not its initial scale.
    EXPECT_EQ(scale->transform().LocalScale(), glm::vec3(0.0f));
    Enter();
    w.StepSeconds(0.4);
    ASSERT_TRUE(completedAt);
}

class ShowGUIPoints : public ProgressPoints {};

TEST_F(ShowGUIPoints, CompletionOpensTheScreenAndRaisesOnShow) {
    auto* gui = w->CreateObject("GUI")->AddComponent<GUIController>();
    point->gameObject().AddComponent<DataIdentifier>()->UniqueID = "shop";
    auto* show = point->gameObject().AddComponent<ShowGUIPoint>();
    show->defaultUnlocked = true;
    show->guiName = "ShopGUI";
    int shown = 0;
    engine::Subscription s = show->OnShow.Subscribe([&] { ++shown; });
    w.Step();
    Enter();
    // Outlasts the half-second fill, after which the screen must be open and the event raised
    // exactly once.
    w.StepSeconds(0.6);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(gui->IsShown("ShopGUI"));
}

// Records the order of the calls it gets. The callbacks passed in are dropped without being
// called, so nothing that waits for an animation to finish would go on.
class Highlight : public engine::Behaviour, public IHighlightAnimation {
public:
    std::vector<std::string> calls;
    void TurnOn(std::function<void()>) override { calls.push_back("on"); }
    void TurnOff(std::function<void()>) override { calls.push_back("off"); }
    void ResetState() override {}
};

TEST_F(ProgressPoints, InteractionPointHighlightsWhilePlayerIsNear) {
    // Placed at x = 10 so that it does not overlap the fixture's own point at the origin.
    engine::GameObject* g = Volume("Bonus", {10, 0, 0});
    g->AddComponent<DataIdentifier>()->UniqueID = "bonus";
    g->AddComponent<PlayerTrigger>();
    auto* highlight = w->CreateObject("Glow", g)->AddComponent<Highlight>();
    auto* ip = g->AddComponent<BaseInteractionPoint>();
    ip->defaultUnlocked = true;
    ip->highlighter.Reset(&highlight->gameObject());
    w.Step();
    MovePlayer({10, 0, 0});
    w.Step();
    MovePlayer({20, 0, 0});
    // The highlight goes off only with the trigger's delayed exit, so the wait has to be longer
    // than the grace period.
    w.StepSeconds(0.6);
    EXPECT_EQ(highlight->calls, (std::vector<std::string>{"on", "off"}));
}

} // namespace
