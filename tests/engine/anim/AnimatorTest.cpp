/*
 * Drives an Animator through controllers built in code and checks its state machine, event timing
 * and the poses it writes to the model's parts. The small builder functions make transitions,
 * clips and states; Make puts them into a controller, prepares it and gives it to the fixture's
 * animator. A test then sets parameters, advances the world's clock and reads back the state name,
 * the recorded events or a part's transform. Expected values follow from the 0.01 s step, so
 * changing that step shifts many of them.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/WalkCycle.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// With the default duration of 0 the target becomes the current state in the same frame; a longer
// one starts a cross-fade, during which the old state is still reported as current.
AnimatorTransition To(std::string state, std::vector<AnimatorCondition> conditions, float duration = 0.0f) {
    AnimatorTransition t;
    t.to = std::move(state);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

// The exit time is a fraction of the clip, not seconds: 1.0 on a clip of 0.5 s means leaving after
// 0.5 s.
AnimatorTransition AtExit(std::string state, float exitTime) {
    AnimatorTransition t;
    t.to = std::move(state);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

AnimationClip Clip(std::string name, float duration, bool loop, std::vector<AnimationEventMarker> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.duration = duration;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

// Clips and target states are given by name and resolved in Prepare, so a state may lead to one
// that is listed after it.
AnimatorState State(std::string name, std::string clip, std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.transitions = std::move(transitions);
    return s;
}

/// An animated model: root with an Animator and a few named parts.
class AnimatorTest : public ::testing::Test {
protected:
    // Builds Model with Body below it, and Tail and both legs below Body. The animator has no
    // controller until a test calls Make.
    void SetUp() override {
        RegisterAnimTypes();
        model = w->CreateObject("Model");
        body = w->CreateObject("Body", model);
        tail = w->CreateObject("Tail", body);
        w->CreateObject("LeftLeg", body);
        w->CreateObject("RightLeg", body);
        animator = model->AddComponent<Animator>();
    }

    // Calling this again on the same animator replaces its controller, which the table tests use
    // to start each case afresh. The returned pointer refers to the controller in use, so a test
    // can still change it while it plays. A failed Prepare is reported with its first error, but
    // the test goes on.
    std::shared_ptr<AnimatorController> Make(std::vector<AnimatorParameter> params, std::vector<AnimationClip> clips,
                                             std::vector<AnimatorState> states,
                                             std::vector<AnimatorTransition> any = {}) {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = std::move(params);
        c->clips = std::move(clips);
        c->states = std::move(states);
        c->anyStateTransitions = std::move(any);
        std::vector<std::string> errors;
        EXPECT_TRUE(c->Prepare(&errors)) << (errors.empty() ? "" : errors.front());
        animator->SetController(c);
        return c;
    }

    /// Records every event with the game time it arrived at.
    void Listen() {
        // Assigning to sub replaces the earlier subscription, so a test that calls this once per
        // case still records each event once. The times are absolute; callers subtract their own
        // start.
        sub = animator->OnAnimationEvent.Subscribe([this](const std::string& name) {
            events.push_back({name, w->Clock().time});
        });
    }

    test::TestWorld w{0.01f};
    GameObject* model = nullptr;
    GameObject* body = nullptr;
    GameObject* tail = nullptr;
    Animator* animator = nullptr;
    std::vector<std::pair<std::string, double>> events;
    Subscription sub;
};

// One condition on the parameter P: the first setter leaves it unmet, the second meets it.
struct ParameterCase {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    std::function<void(Animator&)> almost; ///< a value that must not move the state
    std::function<void(Animator&)> set;
};

TEST_F(AnimatorTest, EachParameterKindMovesTheState) {
    // The near misses sit on the threshold itself where they can: 0.1 is not greater than 0.1 and
    // 0.5 is not less than 0.5, so both comparisons must be strict.
    const std::vector<ParameterCase> cases = {
        {"Bool", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, [](Animator& a) { a.SetBool("P", false); },
         [](Animator& a) { a.SetBool("P", true); }},
        {"BoolNot", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0,
         [](Animator& a) { a.SetBool("P", true); }, [](Animator& a) { a.SetBool("P", false); }},
        {"IntEquals", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2,
         [](Animator& a) { a.SetInteger("P", 1); }, [](Animator& a) { a.SetInteger("P", 2); }},
        {"IntNotEqual", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 0,
         [](Animator& a) { a.SetInteger("P", 0); }, [](Animator& a) { a.SetInteger("P", 3); }},
        {"FloatGreater", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.1f,
         [](Animator& a) { a.SetFloat("P", 0.1f); }, [](Animator& a) { a.SetFloat("P", 0.11f); }},
        {"FloatLess", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f,
         [](Animator& a) { a.SetFloat("P", 0.5f); }, [](Animator& a) { a.SetFloat("P", 0.4f); }},
        {"Trigger", AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0,
         [](Animator& a) { a.ResetTrigger("P"); }, [](Animator& a) { a.SetTrigger("P"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // IfNot starts true by default; give it a start value that holds the state.
        float start =
            c.mode == AnimatorConditionMode::IfNot ? 1.0f : (c.mode == AnimatorConditionMode::Less ? 1.0f : 0.0f);
        // Less needs a start of 1 as well, because 0 is already below its threshold of 0.5 and
        // would move the state at once. For the other modes 0 leaves the condition unmet.
        Make({{"P", c.type, start}}, {Clip("loop", 1, true)},
             {State("A", "loop", {To("B", {{"P", c.mode, c.threshold}})}), State("B", "loop")});
        w.Step(3);
        c.almost(*animator);
        w.Step(3);
        EXPECT_EQ(animator->GetCurrentStateName(), "A");
        c.set(*animator);
        w.Step();
        EXPECT_EQ(animator->GetCurrentStateName(), "B");
    }
}

TEST_F(AnimatorTest, ParametersSetInUpdateApplyTheSameFrame) {
    Make({{"Go", AnimatorParameterType::Trigger}}, {Clip("loop", 1, true)},
         {State("A", "loop", {To("B", {{"Go"}})}), State("B", "loop")});
    struct Setter : Behaviour {
        Animator* a = nullptr;
        void Update() override { a->SetTrigger("Go"); }
    };
    // Setter is added after the Animator, and still one step is enough to reach B. The animator
    // therefore has to test its transitions after the Update calls of that frame, whatever the
    // order of the components.
    model->AddComponent<Setter>()->a = animator;
    w.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "B");
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransitionOnly) {
    // A -Go-> B -Go-> C: one SetTrigger must move one step, not two.
    Make({{"Go", AnimatorParameterType::Trigger}}, {Clip("loop", 1, true)},
         {State("A", "loop", {To("B", {{"Go"}})}), State("B", "loop", {To("C", {{"Go"}})}), State("C", "loop")});
    animator->SetTrigger("Go");
    // Five steps give B several frames in which it would move on to C if the trigger were still
    // set.
    w.Step(5);
    EXPECT_EQ(animator->GetCurrentStateName(), "B");
    // For a trigger, GetBool tells whether it is still waiting to be used.
    EXPECT_FALSE(animator->GetBool("Go"));
    animator->SetTrigger("Go");
    w.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "C");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    // "Go" is only tested from B; set while in A it must survive until B is reached.
    Make(
        {{"Go", AnimatorParameterType::Trigger}, {"Next", AnimatorParameterType::Bool}}, {Clip("loop", 1, true)},
        {State("A", "loop", {To("B", {{"Next"}}, 0.2f)}), State("B", "loop", {To("C", {{"Go"}})}), State("C", "loop")});
    animator->SetTrigger("Go");
    w.Step(10);
    EXPECT_EQ(animator->GetCurrentStateName(), "A");
    EXPECT_TRUE(animator->GetBool("Go"));
    animator->SetBool("Next", true);
    w.Step(5); // mid cross-fade: no transition may take the trigger yet
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetBool("Go"));
    // The fade takes 0.2 s, of which about 0.05 s have passed. These 0.2 s finish it, and B then
    // uses the waiting trigger to go to C without a fade.
    w.Step(20);
    EXPECT_EQ(animator->GetCurrentStateName(), "C");
    EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    // Both conditions of a transition must hold: the integer picks the target and the trigger
    // decides when to go. With State at 1 the first transition is passed over and the second is
    // taken.
    Make({{"State", AnimatorParameterType::Int}, {"ChangeState", AnimatorParameterType::Trigger}},
         {Clip("loop", 1, true)}, {State("Swim", "loop"), State("QuickSwim", "loop"), State("Catched", "loop")},
         {To("Swim", {{"ChangeState"}, {"State", AnimatorConditionMode::Equals, 0}}),
          To("QuickSwim", {{"ChangeState"}, {"State", AnimatorConditionMode::Equals, 1}}),
          To("Catched", {{"ChangeState"}, {"State", AnimatorConditionMode::Equals, 2}})});
    animator->SetInteger("State", 1);
    animator->SetTrigger("ChangeState");
    w.Step(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "QuickSwim");
    const float before = animator->GetNormalizedTime();
    animator->SetTrigger("ChangeState"); // same state again: no restart, trigger left set
    w.Step();
    EXPECT_GT(animator->GetNormalizedTime(), before);
    EXPECT_TRUE(animator->GetBool("ChangeState"));
    // No new SetTrigger is needed here: the one refused above is still set, and the transition to
    // Catched uses it as soon as State fits.
    animator->SetInteger("State", 2);
    w.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Catched");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndHeldClipsStayEligible) {
    auto c = Make({{"Back", AnimatorParameterType::Bool}}, {Clip("once", 0.5f, false), Clip("loop", 1, true)},
                  {State("Watch", "once", {AtExit("Idle", 1.0f)}), State("Idle", "loop")});
    // 0.45 s is 0.9 of the 0.5 s clip, short of the exit time of 1.0. The next 0.06 s take it to
    // 0.51 s, past the end.
    w.StepSeconds(0.45);
    EXPECT_EQ(animator->GetCurrentStateName(), "Watch");
    w.StepSeconds(0.06);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    // A looping state with an exit-time condition leaves only as it passes the mark.
    c->states[1].transitions.push_back(AtExit("Watch", 0.5f));
    c->states[1].transitions.back().conditions = {{"Back"}};
    // Prepare has already run on this controller, so the indices it would look up are filled in by
    // hand: state 0 is Watch and parameter 0 is Back.
    c->states[1].transitions.back().toIndex = 0;
    c->states[1].transitions.back().conditions[0].parameterIndex = 0;
    animator->Play("Idle");
    // Idle passes its 0.5 mark while Back is still false. At 0.9 Back is true, but the mark lies
    // behind, so the state stays; at 1.55 the second cycle has crossed 1.5 and the transition
    // fires.
    w.StepSeconds(0.6);
    animator->SetBool("Back", true);
    w.StepSeconds(0.3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    w.StepSeconds(0.65);
    EXPECT_EQ(animator->GetCurrentStateName(), "Watch");
}

// The three speeds multiply, and the event arrives at 0.5 divided by their product: 2 x 2 x 0.5 is
// 2, which gives 0.25 s.
struct TimingCase {
    const char* name;
    float animatorSpeed;
    float stateSpeed;
    float clipSpeed;
    double expectedGameTime; ///< of the event at clip time 0.5
};

TEST_F(AnimatorTest, EventsFireAtTheirTimesUnderPlaybackSpeed) {
    const std::vector<TimingCase> cases = {
        {"normal", 1, 1, 1, 0.5},    {"animator x2", 2, 1, 1, 0.25}, {"state x0.5", 1, 0.5f, 1, 1.0},
        {"clip x4", 1, 1, 4, 0.125}, {"all", 2, 2, 0.5f, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The markers are listed out of order on purpose for the check: Start must still arrive
        // before Hit.
        AnimationClip clip = Clip("stroke", 1, false, {{"Hit", 0.5f}, {"Start", 0.0f}});
        clip.speed = c.clipSpeed;
        AnimatorState s = State("S", "stroke");
        s.speed = c.stateSpeed;
        Make({}, {clip}, {s});
        animator->speed = c.animatorSpeed;
        Listen();
        const double t0 = w->Clock().time;
        // Long enough for the slowest case, where the 1 s clip takes 2 s at half speed. The clip
        // does not loop, so exactly two events are due.
        w.StepSeconds(3.0);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].first, "Start");
        EXPECT_EQ(events[1].first, "Hit");
        // Events are delivered on frames, so one may come up to a 0.01 s step late; the tolerance
        // is just above that.
        EXPECT_NEAR(events[1].second - t0, c.expectedGameTime, 0.0101);
    }
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerCycleEvenWhenAFrameSpansSeveral) {
    Make({}, {Clip("wiggle", 0.1f, true, {{"Beat", 0.05f}})}, {State("S", "wiggle")});
    Listen();
    w.StepSeconds(1.0);
    EXPECT_EQ(events.size(), 10u);
    events.clear();
    w.StepDelta(0.05f); // warm up to a cycle boundary
    // Drops whatever the warm-up frame fired, so the count below belongs to the one long frame
    // alone.
    events.clear();
    animator->speed = 10.0f; // one 0.05 s frame now covers five cycles
    w.StepDelta(0.05f);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(AnimatorTest, EventsFireWhileOffScreenButPartsStayPut) {
    AnimationClip clip = Clip("bob", 1, true, {{"Top", 0.25f}});
    PartTrack track;
    track.part = "Body";
    track.position = {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}};
    clip.tracks = {track};
    Make({}, {clip}, {State("S", "bob")});
    // With this mode a hidden model still advances its state and fires events, but its parts are
    // not written.
    animator->cullingMode = AnimatorCullingMode::CullTransforms;
    animator->SetVisible(false);
    Listen();
    w.StepSeconds(0.3);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(0.0f));
    animator->SetVisible(true);
    w.Step();
    // The clip kept running while hidden and now stands at 0.31 s. The track rises from 0 to 1 in
    // 0.5 s, so the height is 0.31 / 0.5 = 0.62.
    EXPECT_NEAR(body->transform().LocalPosition().y, 0.62f, 0.03f);
}

TEST_F(AnimatorTest, KeepStateOnDisableDecidesWhatSurvivesDeactivation) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep" : "reset");
        model->SetActive(true);
        Make({{"Speed", AnimatorParameterType::Float, 0}, {"Run", AnimatorParameterType::Bool}},
             {Clip("loop", 1, true)}, {State("Idle", "loop", {To("Run", {{"Run"}})}), State("Run", "loop")});
        animator->keepStateOnDisable = keep;
        animator->SetBool("Run", true);
        animator->SetFloat("Speed", 0.7f);
        w.StepSeconds(0.5);
        ASSERT_EQ(animator->GetCurrentStateName(), "Run");
        model->SetActive(false);
        w.StepSeconds(0.5); // hidden animators do not run
        model->SetActive(true);
        EXPECT_EQ(animator->GetCurrentStateName(), keep ? "Run" : "Idle");
        // When the state is not kept, parameters fall back to the values they were declared with,
        // here 0 and false.
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), keep ? 0.7f : 0.0f);
        EXPECT_EQ(animator->GetBool("Run"), keep);
        // One of the 50 steps goes into the switch to Run, which leaves 0.49 s on the 1 s clip.
        // The hidden half second must not be added, or this would be near 0.99.
        EXPECT_NEAR(animator->GetNormalizedTime(), keep ? 0.49f : 0.0f, 0.02f);
    }
}

TEST_F(AnimatorTest, CrossFadeBlendsPartsThenSettles) {
    AnimationClip low = Clip("low", 1, true), high = Clip("high", 1, true);
    PartTrack a, b;
    a.part = b.part = "Body";
    // A track with a single key holds its value for the whole clip, so the height depends on the
    // blend weight alone: 0 for Low, 2 for High.
    a.position = {{0, {0, 0, 0}}};
    b.position = {{0, {0, 2, 0}}};
    low.tracks = {a};
    high.tracks = {b};
    Make({{"Up", AnimatorParameterType::Trigger}}, {low, high},
         {State("Low", "low", {To("High", {{"Up"}}, 0.5f)}), State("High", "high")});
    animator->SetTrigger("Up");
    w.StepSeconds(0.25);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateName(), "High");
    // 0.25 s is half of the 0.5 s fade, so the body is midway between 0 and 2. The tolerance
    // allows for a frame or two of offset.
    EXPECT_NEAR(body->transform().LocalPosition().y, 1.0f, 0.1f);
    w.StepSeconds(0.3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "High");
    EXPECT_FLOAT_EQ(body->transform().LocalPosition().y, 2.0f);
}

TEST_F(AnimatorTest, PartsNotInTheCurrentClipReturnToRest) {
    // Moved before any clip plays, so this is the rest position, and one that cannot be mistaken
    // for the origin.
    body->transform().SetLocalPosition({0, 5, 0});
    AnimationClip moving = Clip("moving", 1, true), still = Clip("still", 1, true);
    PartTrack t;
    t.part = "Body";
    t.position = {{0, {1, 1, 1}}};
    moving.tracks = {t};
    Make({}, {moving, still}, {State("Moving", "moving"), State("Still", "still")});
    w.Step();
    // A track sets the local position instead of adding to the rest position: the result is (1, 1,
    // 1), not (1, 6, 1).
    EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(1.0f));
    animator->Play("Still");
    w.Step();
    EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(0, 5, 0));
}

TEST_F(AnimatorTest, WalkCycleSwingsLegsInOpposition) {
    AnimationClip walk = Clip("walk", 1, true);
    auto cycle = std::make_shared<WalkCycle>();
    // Part paths are relative to the object that holds the Animator, so the legs are reached
    // through Body.
    cycle->leftLeg = "Body/LeftLeg";
    cycle->rightLeg = "Body/RightLeg";
    cycle->body = "Body";
    walk.motions = {cycle};
    Make({}, {walk}, {State("Walk", "walk")});
    w.Step(25); // quarter cycle: full swing
    auto pitch = [&](const char* path) {
        float x = model->FindChild(path)->transform().LocalEulerAngles().x;
        // Euler angles may be given from 0 to 360, where a swing of -30 reads as 330; taking off
        // 360 makes the two legs comparable.
        return x > 180.0f ? x - 360.0f : x;
    };
    EXPECT_NEAR(pitch("Body/LeftLeg"), 30.0f, 1.5f);
    EXPECT_NEAR(pitch("Body/RightLeg"), -30.0f, 1.5f);
    EXPECT_LT(body->transform().LocalPosition().y, 0.01f); // legs spread: body low
    w.Step(25);
    // At half a cycle the legs pass each other upright, and the body is at the top of its bob.
    EXPECT_NEAR(pitch("Body/LeftLeg"), 0.0f, 1.5f);
    EXPECT_NEAR(body->transform().LocalPosition().y, 0.04f, 0.005f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOnceAndIgnored) {
    Make({{"Speed", AnimatorParameterType::Float}}, {Clip("loop", 1, true)}, {State("A", "loop")});
    // Capturing starts after Make, so the number of lines counts only what the calls below report.
    LogCapture log;
    animator->SetFloat("Sped", 1.0f);
    animator->SetFloat("Sped", 2.0f);
    animator->SetInteger("Speed", 3); // wrong type
    animator->Play("Nowhere");
    // Four wrong calls give three lines, because the second use of 'Sped' is not reported again.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("'Sped' does not exist"));
    EXPECT_TRUE(log.Contains("'Speed' is of another type"));
    // The integer 3 is dropped, not converted, so the float keeps its declared 0.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "A");
}

TEST_F(AnimatorTest, HashedNamesReachTheSameParameters) {
    Make({{"MotionState", AnimatorParameterType::Int}, {"ChangeMotionState", AnimatorParameterType::Trigger}},
         {Clip("loop", 1, true)}, {State("Locomotion", "loop"), State("Swim", "loop")},
         {To("Swim", {{"ChangeMotionState"}, {"MotionState", AnimatorConditionMode::Equals, 2}})});
    const int motion = Animator::StringToHash("MotionState");
    const int change = Animator::StringToHash("ChangeMotionState");
    // The parameters are set by hash and read back by name below, so both ways must lead to the
    // same stored value.
    animator->SetInteger(motion, 2);
    animator->SetTrigger(change);
    w.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Swim");
    EXPECT_EQ(animator->GetInteger("MotionState"), 2);
}

} // namespace
