/*
 * Steps a small exhibition through simulated time and checks how visitors queue, watch, leave
 * money, go home and are reused from the pool. The tests stock fish first, because an empty
 * exhibition spawns nobody, and most then wait for the first visitor before changing its agent or
 * settings. The stage of a visit is read from the visitor's availability and state machine, while
 * piles and log lines show how each watch or walk ended. Most tests move visitors with a stub
 * agent; a second fixture repeats the visit on a baked floor.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/ObjectIO.h"
#include "tests/game/npc/NpcFixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace npc_test;

namespace {

enum class Phase { Queue, View, Home, Pool };

// Availability is tested first, so a pooled visitor reports Pool whatever state its machine still
// holds. Home is the remainder: an available visitor in any state but queueing or viewing, or with
// no state yet, counts as Home.
Phase PhaseOf(VisitorBot& v) {
    if (!v.IsAvailable()) return Phase::Pool;
    auto* s = v.Machine()->CurrentState;
    if (dynamic_cast<VisitorQueingState*>(s)) return Phase::Queue;
    if (dynamic_cast<VisitorViewingState*>(s)) return Phase::View;
    return Phase::Home;
}

class Visiting : public NpcFixture {
protected:
    /// Steps until the first visitor is back in the pool, recording each change of phase and
    /// each pile as it appears (with the watch count of the visit at that moment).
    struct Visit {
        std::vector<Phase> phases;
        std::vector<int> pilesAt;
        int maxWatches = 0;
        double seconds = 0;
    };
    // The condition given to StepUntil does the recording as a side effect. If the limit runs out,
    // the visit comes back partly filled, and its phase list then lacks the final Pool.
    Visit FollowFirstVisitor(double limit) {
        Visit visit;
        VisitorBot* v = nullptr;
        std::vector<MoneyProduct*> seen;
        const double start = engine::Time::GameTime();
        StepUntil(
            [&] {
                // The visitor is picked once and kept, so later arrivals cannot change whose visit
                // is recorded.
                if (!v && !Visitors().empty()) v = Visitors().front();
                if (!v) return false;
                const Phase p = PhaseOf(*v);
                // Repeats in a row collapse into one entry, but a return to an earlier phase adds
                // a new one, so the list also proves the order.
                if (visit.phases.empty() || visit.phases.back() != p) visit.phases.push_back(p);
                // Taken from the factory and not from the current state, so the watch counts can
                // be read in every phase.
                auto* viewing = v->Machine()->Factory().GetState<VisitorViewingState>();
                visit.maxWatches = viewing->maxTimeWatch;
                // Other visitors drop piles too: ours are the new ones at its feet.
                for (MoneyProduct* pile : Piles()) {
                    if (std::find(seen.begin(), seen.end(), pile) != seen.end()) continue;
                    // Marked as seen before the distance test, so a pile is judged only when it
                    // first appears. Otherwise another visitor's old pile would count once ours
                    // walked past it.
                    seen.push_back(pile);
                    if (glm::distance(pile->transform().Position(), v->transform().Position()) < 0.6f)
                        visit.pilesAt.push_back(viewing->timeWatch);
                }
                return p == Phase::Pool;
            },
            limit);
        // Counts from the call, so the wait for the visitor to appear is included.
        visit.seconds = engine::Time::GameTime() - start;
        return visit;
    }
};

} // namespace

TEST_F(Visiting, AnEmptyExhibitionSpawnsNobodyAndOneFishStartsIt) {
    // Twice as long as the wait allowed after stocking, so the later spawn comes from the fish and
    // not from a slow start.
    w.StepSeconds(20.0);
    EXPECT_TRUE(Visitors().empty());
    Stock(1);
    EXPECT_TRUE(StepUntil([&] { return !Visitors().empty(); }, 10.0));
}

TEST_F(Visiting, AVisitorQueuesWatchesThreeToFiveTimesLeavingAPileEachAndGoesHome) {
    Stock(3);
    const Visit visit = FollowFirstVisitor(120.0);
    EXPECT_EQ(visit.phases, (std::vector<Phase>{Phase::Queue, Phase::View, Phase::Home, Phase::Pool}));
    EXPECT_GE(visit.maxWatches, 3);
    EXPECT_LE(visit.maxWatches, 5);
    // A pile only after a completed watch, never on arrival; one per watch.
    std::vector<int> expected;
    // For four watches the expected list is 1, 2, 3, 4. A pile dropped on arrival, a missing one
    // or a double one would each break the match.
    for (int i = 1; i <= visit.maxWatches; ++i)
        expected.push_back(i);
    EXPECT_EQ(visit.pilesAt, expected);
    for (MoneyProduct* p : Piles())
        EXPECT_EQ(p->Value(), VisitorBot::kMoneyPerWatch);
    // The bare model never raises "Watched": the watch ends by its timeout, not never.
    EXPECT_TRUE(Logged("no \"Watched\""));
}

TEST_F(Visiting, QueueHoldsFourAndAPooledVisitorKeepsOneGoHomeHandler) {
    Stock(1);
    // Nobody is let in while the exhibition is full.
    exhibition->maxViewingCustomer = 0;
    w.StepSeconds(60.0);
    EXPECT_EQ(exhibition->QueuingCount(), 4u) << "the queue positions bound the queue";
    EXPECT_EQ(Visitors().size(), 4u);
    exhibition->maxViewingCustomer = 3;
    // Every visitor visits and comes back from the pool for another visit.
    w.StepSeconds(240.0);
    const auto visitors = Visitors();
    // After 240 seconds there are still at most ten visitor objects, so further visits have to
    // reuse pooled ones.
    EXPECT_LE(visitors.size(), 4u + 3u + 3u);
    // One handler per visitor object, however many visits each has made; handlers piling up with
    // each spawn would exceed this.
    EXPECT_EQ(exhibition->GoHomeHandlerCount(), visitors.size());
    for (VisitorBot* v : visitors)
        EXPECT_LE(v->OnGoHome.HandlerCount(), 1u) << "a handler is replaced, not added, on each spawn";
}

TEST_F(Visiting, AStuckVisitorIsSentHomeAndRecycled) {
    Stock(1);
    ASSERT_TRUE(StepUntil([&] { return !Visitors().empty(); }, 10.0));
    VisitorBot* v = Visitors().front();
    v->GetComponent<FakeAgent>()->speed = 0.0f; // walled in: it never gets anywhere
    // Shortened so that the 15 second wait below is enough for the stuck check to act.
    v->stuckSeconds = 10.0f;
    exhibition->maxViewingCustomer = 0;
    EXPECT_TRUE(StepUntil([&] { return !v->IsAvailable(); }, 15.0));
    EXPECT_TRUE(Logged("made no progress"));
    EXPECT_FALSE(v->IsGoingHome() && v->IsAvailable());
    w.Step(2);
    // Sending one visitor home must leave the others in play. The stuck one is exempt, as it may
    // be pooled or already out again.
    for (VisitorBot* other : Visitors())
        EXPECT_TRUE(other == v || other->IsAvailable());
}

TEST_F(Visiting, DestinationsOffTheMeshSnapWithinTwoMetresOrAreRefused) {
    Stock(1);
    ASSERT_TRUE(StepUntil([&] { return !Visitors().empty(); }, 10.0));
    VisitorBot* v = Visitors().front();
    auto* agent = v->GetComponent<FakeAgent>();
    // The Bot:: prefix calls the base version directly. The stub's mesh ends at x = 20, so 21.5 is
    // 1.5 away and snaps to the edge, while 26 is 6 away and is refused.
    EXPECT_TRUE(v->Bot::SetDestination({21.5f, 0, 0}));
    EXPECT_FLOAT_EQ(agent->destination.x, 20.0f);
    EXPECT_FLOAT_EQ(v->targetMove.x, 20.0f) << "the target is the point it can reach";
    // Counting the calls also catches a repeat of the same destination, which comparing
    // coordinates would miss.
    const int set = agent->destinationsSet;
    EXPECT_FALSE(v->Bot::SetDestination({26.0f, 0, 0}));
    EXPECT_EQ(agent->destinationsSet, set) << "the agent is left alone";
    agent->SetEnabled(false);
    EXPECT_FALSE(v->Bot::SetDestination({1, 0, 1}));
    EXPECT_FLOAT_EQ(v->targetMove.x, 1.0f) << "a switched-off agent still records the target";
}

TEST_F(Visiting, LookToStaysLevelAndRotationTestsUseTwoDegrees) {
    Stock(1);
    ASSERT_TRUE(StepUntil([&] { return !Visitors().empty(); }, 10.0));
    VisitorBot* v = Visitors().front();
    // The expected direction holds only while the visitor stays where it is, so its agent must not
    // walk it away.
    v->GetComponent<FakeAgent>()->SetEnabled(false);
    // The node is 3 across and 10 up. Levelled, the direction is (1,0,0); without levelling, y
    // would be about 0.96.
    engine::GameObject* above = Node("Above", nullptr, v->transform().Position() + glm::vec3(3, 10, 0));
    for (int i = 0; i < 300; ++i) {
        v->LookTo(*above);
        w.Step();
    }
    const glm::vec3 f = v->transform().Forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
    EXPECT_TRUE(v->IsLookingTo(*above));
    const glm::quat r = v->transform().Rotation();
    // 1.5 and 2.5 degrees lie on either side of the two-degree tolerance.
    EXPECT_TRUE(v->IsSameRotation(r * glm::angleAxis(glm::radians(1.5f), glm::vec3(0, 1, 0))));
    EXPECT_FALSE(v->IsSameRotation(r * glm::angleAxis(glm::radians(2.5f), glm::vec3(0, 1, 0))));
}

TEST_F(Visiting, TheShippedVisitorModelEndsItsWatchWithWatched) {
    engine::GameObject* model = engine::InstantiateTemplate("templates/artVisitor0");
    ASSERT_NE(model, nullptr);
    auto* a = model->GetComponent<CustomerAnimator>();
    ASSERT_NE(a, nullptr);
    w.Step();
    a->Watch();
    EXPECT_TRUE(a->IsWatching());
    ASSERT_TRUE(StepUntil([&] { return !a->IsWatching(); }, 10.0));
    EXPECT_FALSE(Logged("no \"Watched\"")) << "the clip's event ended it, not the timeout";
    EXPECT_FALSE(a->animator->IsInState("Walk"));
    // Run is played by the animator's "Walk" state. Asking for it twice in a row must not keep the
    // animator from getting there.
    a->ChangeAnimation(CustomerAnimState::Run);
    a->ChangeAnimation(CustomerAnimState::Run);
    w.Step(20);
    EXPECT_TRUE(a->animator->IsInState("Walk"));
}

namespace {

class RealNavigation : public NpcFixture {
protected:
    RealNavigation() : NpcFixture(true) {}
};

} // namespace

TEST_F(RealNavigation, VisitorsWalkTheWholeVisitOnABakedFloor) {
    Stock(2);
    VisitorBot* v = nullptr;
    // The condition also assigns v, so the pointer is set by the time the wait succeeds.
    ASSERT_TRUE(StepUntil([&] { return (v = Visitors().empty() ? nullptr : Visitors().front()) != nullptr; }, 10.0));
    ASSERT_TRUE(StepUntil([&] { return PhaseOf(*v) == Phase::View; }, 30.0));
    ASSERT_TRUE(StepUntil([&] { return !Piles().empty(); }, 40.0));
    // The first pile lies at a watch point.
    const glm::vec3 pile = Piles().front()->transform().Position();
    // Height is left out: only the ground distance from the pile to the closest visit position
    // counts.
    float nearest = 1e9f;
    for (auto& p : exhibition->visitPositions)
        nearest = std::min(nearest, glm::distance(glm::vec2(pile.x, pile.z),
                                                  glm::vec2(p->transform().Position().x, p->transform().Position().z)));
    EXPECT_LT(nearest, 1.1f);
    EXPECT_TRUE(StepUntil([&] { return !v->IsAvailable(); }, 90.0));
    // Without this the return to the pool could also have come from the stuck check instead of a
    // finished walk home.
    EXPECT_FALSE(Logged("made no progress"));
}

TEST_F(Visiting, KnockBackLocksTheSpeedForTwoSecondsThenRestoresIt) {
    Stock(1);
    ASSERT_TRUE(StepUntil([&] { return !Visitors().empty(); }, 10.0));
    VisitorBot* v = Visitors().front();
    auto* agent = v->GetComponent<FakeAgent>();
    BotMover* mover = v->GetMover();
    const glm::vec3 at = v->transform().Position();
    // Standing one unit behind on z, the pusher gives a push along +z, so a distance of 3 ends at
    // z + 3.
    engine::GameObject* pusher = Node("Pusher", nullptr, at + glm::vec3(0, 0, -1));
    int finished = 0;
    mover->KnockBack(*pusher, 3.0f, [&] { ++finished; });
    EXPECT_FLOAT_EQ(agent->Speed(), NavMeshAgentController::kKnockBackSpeed);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 0.0f);
    EXPECT_NEAR(agent->destination.z, at.z + 3.0f, 1e-4f) << "pushed straight away from the pusher";
    // A second push during the first keeps the speed from before the first.
    w.StepSeconds(1.0);
    pusher->transform().SetPosition(v->transform().Position());
    mover->KnockBack(*pusher, 3.0f, nullptr);
    // Now 2.5 s after the first push and 1.5 s after the second: the first lock would have ended
    // at 2.0, the second lasts until 3.0. The next check, at 3.2 s, finds the speed restored.
    w.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(agent->Speed(), NavMeshAgentController::kKnockBackSpeed) << "the second push restarted the 2 s";
    EXPECT_EQ(finished, 0);
    w.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(agent->Speed(), 3.5f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), mover->OriginalAngularSpeed());
    EXPECT_EQ(finished, 1) << "the first push's finish still runs, once, when the pushing ends";
    // Waits out another full lock time, to show that no late timer runs the finish a second time.
    w.StepSeconds(2.1);
    EXPECT_EQ(finished, 1);
}
