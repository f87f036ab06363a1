/*
 * Tests a timeline that plays tweens, pauses and callbacks in turn or at set times. A sequence
 * starts by itself once created and advances as the world is stepped; no test calls a start
 * method. Each frame lasts 0.25 s and the moves are linear, so expected positions follow from
 * simple arithmetic. The fixture's `x` is the value being moved, and `fired` collects the times at
 * which callbacks ran.
 */
#include "engine/tween/Sequence.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct SequenceTest : ::testing::Test {
    // Keeps the clock's limit on frame length well above the 0.25 s steps, so that they are not
    // shortened.
    SequenceTest() { world->Clock().maximumDeltaTime = 1.0f; }
    test::TestWorld world{0.25f};
    float x = 0.0f;
    std::vector<double> fired;

    // No start value is passed; the tween reads it through the getter, so it depends on where `x`
    // stands when the move begins.
    Tween MoveX(float end, float duration) {
        return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Stamp() {
        // Records the time of the frame that ran the callback, not the callback's place on the
        // timeline.
        return [this] { fired.push_back(world->Clock().time); };
    }
};

} // namespace

TEST_F(SequenceTest, CallbacksFireWhenTheTimelineReachesThem) {
    Sequence::Create()
        .Append(MoveX(1.0f, 1.0f))
        .AppendCallback(Stamp())
        .AppendInterval(0.5f)
        .AppendCallback(Stamp())
        .InsertCallback(0.25f, Stamp())
        .InsertCallback(0.0f, Stamp());
    world.Step(8);
    // The callbacks at 0 and 0.25 both run in the first frame and are stamped 0.25. The others
    // follow the 1 s move and the 0.5 s pause, at 1.0 and 1.5.
    EXPECT_EQ(fired, (std::vector<double>{0.25, 0.25, 1.0, 1.5}));
}

TEST_F(SequenceTest, EachStepStartsFromWhereThePreviousEnded) {
    float y = 0.0f;
    x = 1.0f;
    Tween up = MoveX(2.0f, 0.5f);
    Sequence s = Sequence::Create()
                     .Append(up)
                     .Join(Tween::To([&] { return y; }, [&](float v) { y = v; }, 4.0f, 0.5f).SetEase(Ease::Linear))
                     .Append(MoveX(1.0f, 0.5f))
                     .Insert(1.5f, MoveX(3.0f, 0.5f));
    // The appended moves fill 0 to 1.0, the joined one runs beside the first, and the inserted one
    // runs from 1.5 to 2.0, leaving a gap of 0.5 s.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    world.Step();
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    world.Step();
    EXPECT_FLOAT_EQ(x, 2.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(x, 1.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(x, 1.0f); // the gap before the inserted step holds still
    world.Step(2);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FALSE(s.IsActive());
    // The handle of a step goes inactive along with the sequence that played it.
    EXPECT_FALSE(up.IsActive());
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        float midSecondRound;
        int callbacks;
    };
    // The callback sits at the end of the timeline. Restart reaches it in all three rounds; the
    // second yoyo round runs backwards and does not fire it, which leaves two. At 1.5 s both types
    // stand at 0.5, so only the count tells them apart.
    const Case cases[] = {{LoopType::Restart, 0.5f, 3}, {LoopType::Yoyo, 0.5f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // The previous case left `x` at 1, and the move takes its start from there.
        x = 0.0f;
        int calls = 0;
        int completed = 0;
        Sequence::Create()
            .Append(MoveX(1.0f, 1.0f))
            .AppendCallback([&] { ++calls; })
            .SetLoops(3, c.type)
            .OnComplete([&] { ++completed; });
        world.Step(3);
        EXPECT_FLOAT_EQ(x, 0.75f);
        world.Step(3);
        EXPECT_FLOAT_EQ(x, c.midSecondRound);
        world.Step(6);
        EXPECT_FLOAT_EQ(x, 1.0f);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(SequenceTest, RestartLoopRewindsBeforeReplaying) {
    // Two steps on one value: the second reads its start from the first on every round.
    x = 1.0f;
    std::vector<float> atRoundEnds;
    Sequence::Create()
        .Append(MoveX(2.0f, 0.5f))
        .Append(MoveX(0.0f, 0.5f))
        .AppendCallback([&] { atRoundEnds.push_back(x); })
        .SetLoops(-1);
    world.Step(5);
    // Starting round two from the 0 where round one ended would give 1.0 here instead.
    EXPECT_FLOAT_EQ(x, 1.5f); // 0.25 s into round two: first step again from 1
    world.Step(3);
    EXPECT_EQ(atRoundEnds, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(SequenceTest, KillStopsChildrenAndCompleteRunsTheRest) {
    int childCompleted = 0, later = 0;
    Tween child = MoveX(1.0f, 1.0f).OnComplete([&] { ++childCompleted; });
    Sequence killed = Sequence::Create().Append(child).AppendCallback([&] { ++later; });
    world.Step();
    killed.Kill();
    EXPECT_FALSE(child.IsActive());
    world.Step(8);
    EXPECT_EQ(childCompleted, 0);
    EXPECT_EQ(later, 0);
    // A kill leaves the value where it was, a quarter of the way from 0 to 1, although the 2 s
    // stepped since would have finished the move.
    EXPECT_FLOAT_EQ(x, 0.25f);

    int completed = 0;
    Sequence done =
        Sequence::Create().Append(MoveX(5.0f, 1.0f)).AppendCallback([&] { ++later; }).OnComplete([&] { ++completed; });
    world.Step();
    // Runs the rest at once, without another frame: the move jumps to its end, the waiting
    // callback fires and OnComplete is called once.
    done.Complete();
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    Sequence inner = Sequence::Create().Append(MoveX(1.0f, 0.5f)).AppendCallback(Stamp());
    Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(Stamp());
    world.Step(3);
    // At 0.75 s the inner sequence has played for 0.25 s, because its time starts after the
    // parent's 0.5 s pause; that is half of its move.
    EXPECT_FLOAT_EQ(x, 0.5f);
    world.Step(2);
    // The inner callback and the parent's both fall at 1.0 and run in the same frame.
    EXPECT_EQ(fired, (std::vector<double>{1.0, 1.0}));
}

TEST_F(SequenceTest, CallbackMayExtendOrKillItsOwnSequence) {
    Sequence s = Sequence::Create();
    // `s` is created before this chain so that the callback can reach it. By the time the callback
    // runs, the pause has made the timeline 0.5 s long, so the new callback lands at its end and
    // still fires within the three frames.
    s.AppendCallback([&] { s.AppendCallback(Stamp()); }).AppendInterval(0.5f);
    world.Step(3);
    EXPECT_EQ(fired.size(), 1u);
    Sequence k = Sequence::Create();
    k.Append(MoveX(9.0f, 1.0f)).InsertCallback(0.25f, [&] { k.Kill(); });
    world.Step(8);
    // The move of the frame that kills the sequence is kept, so `x` stays at 2.25 for the
    // remaining frames.
    EXPECT_FLOAT_EQ(x, 9.0f * 0.25f);
}
