/*
 * Records the order in which a state machine calls Enter and Exit on its states. Each state writes
 * to its owner's log, and Walk also notes whether the machine already names it as current. That
 * note exposes the difference between changing to a state and going back to one.
 */
#include "src/core/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BrivoExtension::Common;

namespace {

struct Bot {
    std::vector<std::string> log;
    StateMachine<Bot>* machine = nullptr;
};

class Walk : public BaseState<Bot> {
public:
    int visits = 0;
    void Enter() override {
        ++visits;
        // Both owner and stateMachine are dereferenced here, so they must be set before the first
        // Enter.
        owner->log.push_back(stateMachine->CurrentState == this ? "Walk.Enter(current)" : "Walk.Enter(not current)");
    }
    void Exit() override { owner->log.push_back("Walk.Exit"); }
};

class Watch : public BaseState<Bot> {
public:
    void Enter() override { owner->log.push_back("Watch.Enter"); }
    void Exit() override { owner->log.push_back("Watch.Exit"); }
};

} // namespace

TEST(StateMachineTest, StatesAreCachedPerMachineAndReusedAcrossVisits) {
    Bot a, b;
    StateMachine<Bot> ma(&a), mb(&b);
    ma.ChangeState<Walk>();
    auto* firstWalk = ma.CurrentState;
    ma.ChangeState<Watch>();
    ma.ChangeState<Walk>();
    EXPECT_EQ(ma.CurrentState, firstWalk) << "A, B, A reuses the first A";
    // The counter lives in the state object, so 2 shows that data kept in a state survives leaving
    // it. Anything that must start fresh has to be reset in Enter.
    EXPECT_EQ(static_cast<Walk*>(firstWalk)->visits, 2);
    mb.ChangeState<Walk>();
    EXPECT_NE(mb.CurrentState, firstWalk) << "two machines have their own instances";
    // The name is searched rather than compared, so the test does not depend on how the type name
    // is decorated.
    EXPECT_NE(ma.CurrentStateName.find("Walk"), std::string::npos);
}

TEST(StateMachineTest, EnterOrderDiffersBetweenChangeAndBack) {
    Bot bot;
    StateMachine<Bot> m(&bot);
    m.ChangeState<Walk>();
    m.ChangeState<Watch>();
    m.BackToPrevState();
    // ChangeState makes the new state current before calling Enter, whereas BackToPrevState calls
    // Enter first. Code in Enter that reads CurrentState sees the state being left when going
    // back.
    EXPECT_EQ(bot.log, (std::vector<std::string>{"Walk.Enter(current)", "Walk.Exit", "Watch.Enter", "Watch.Exit",
                                                 "Walk.Enter(not current)"}));
    EXPECT_EQ(m.CurrentState, m.PrevState) << "after going back, current and previous are the same state";
    EXPECT_NE(m.CurrentStateName.find("Watch"), std::string::npos) << "going back keeps the last changed-to name";

    bot.log.clear();
    // Walk is already current, yet the change is not skipped: it exits and enters again.
    m.ChangeState<Walk>();
    EXPECT_EQ(bot.log, (std::vector<std::string>{"Walk.Exit", "Walk.Enter(current)"}))
        << "re-entering the current state";
}
