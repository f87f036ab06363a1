/*
 * Covers call pacing, weighted random choice, level-based boosts and named callbacks. Pacing is
 * driven by stepping a world with a fixed frame length, while the random cases use a seeded
 * generator and compare win counts with expected shares. The boosters and the observer need no
 * world at all.
 */
#include "src/core/Booster.h"
#include "src/core/Caller.h"
#include "src/core/Observer.h"
#include "src/core/WeightRandomer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>

using namespace BrivoExtension;

TEST(CallerTest, NeedsGameTimeStrictlyPastTheNextTime) {
    engine::test::TestWorld world(0.5f);
    // The cap on a frame's length is set above the 0.5 second step so that no step is shortened.
    // Multiples of 0.5 are exact in floating point, which makes the equality at 1.5 a reliable
    // test.
    world->Clock().maximumDeltaTime = 1.0f;
    Common::DelayCaller caller;
    caller.timeDelay = 1.0f;
    EXPECT_FALSE(caller.Call()) << "at game time 0 a fresh caller still waits";
    world.Step(); // t = 0.5
    EXPECT_TRUE(caller.Call());
    // The successful call at 0.5 sets the next time to 0.5 + 1.0 = 1.5. Time 1.5 is refused
    // because it must be exceeded, and the step to 2.0 then passes.
    EXPECT_FLOAT_EQ(caller.nextTime, 1.5f);
    world.Step(2); // t = 1.5, equal to nextTime
    EXPECT_FALSE(caller.CanCall());
    EXPECT_FALSE(caller.Call());
    world.Step();
    EXPECT_TRUE(caller.Call());

    Common::RandomDelayCaller fixed;
    fixed.timeDelayMin = fixed.timeDelayMax = 2.0f;
    // Game time is 2.0 here, so a fresh caller may run at once and its next time becomes 2 + 2 =
    // 4.
    EXPECT_TRUE(fixed.Call());
    EXPECT_FLOAT_EQ(fixed.nextTime, 4.0f) << "equal bounds behave like a delay caller";
}

TEST(WeightRandomerTest, EachEntryWinsItsWeightsShare) {
    engine::Random::InitState(42);
    struct Case {
        std::vector<int> weights;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {{1, 1}, {0.5, 0.5}},
        {{0, 5}, {0.0, 1.0}},
        {{1, 3}, {0.25, 0.75}},
        {{2, 0, 2, 4}, {0.25, 0.0, 0.25, 0.5}},
    };
    for (const auto& c : cases) {
        Randomize::WeightRandomer<int> r;
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            r.AddItem(int(i), c.weights[i]);
        std::map<int, int> wins;
        // For a share of one half, 40000 draws give a standard deviation of 0.0025, so the
        // tolerance of 0.015 is six times that. Fewer draws would need a wider tolerance.
        const int draws = 40000;
        for (int i = 0; i < draws; ++i)
            ++wins[r.GetRandomItem()];
        // Reading a missing key from the map yields 0, so an entry that never won is still
        // compared with its share.
        for (std::size_t i = 0; i < c.shares.size(); ++i)
            EXPECT_NEAR(double(wins[int(i)]) / draws, c.shares[i], 0.015) << "entry " << i;
    }
}

TEST(WeightRandomerTest, NoPositiveWeightFallsBackToAnyEntryAndListRandomHonoursCanGet) {
    Randomize::WeightRandomer<int> r;
    // The total weight is 0, so there is no share to draw from, yet the single entry is still
    // returned.
    r.AddItem(7, 0);
    EXPECT_EQ(r.GetRandomItem(), 7);

    struct Entry : Randomize::RandomData<int> {
        bool allowed = true;
        bool CanGet() const override { return allowed; }
    };
    Randomize::ListRandomData<Entry> list;
    list.Items.resize(2);
    // The barred entry holds 5 of the total weight of 6. If CanGet were ignored, it would almost
    // certainly turn up within 50 draws.
    list.Items[0].Weight = 5;
    list.Items[0].allowed = false;
    list.Items[1].Weight = 1;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(list.GetRandomItem(), &list.Items[1]);
    list.Items[1].allowed = false;
    // With every entry barred the list returns null, unlike the zero-weight fallback above, so
    // callers must check the pointer.
    EXPECT_EQ(list.GetRandomItem(), nullptr);
}

TEST(BoosterTest, ValueGrowsPerLevelAndPrefixOnlyWhenPositive) {
    Data::FloatBooster f{1.5f, 0.5f};
    // The value is the base plus the step times the level: 1.5 + 0.5 * 3 = 3. For the integer
    // booster below, level 2 gives -2 + 2 = 0 and level 3 gives 1.
    EXPECT_FLOAT_EQ(f.GetBoostValue(3), 3.0f);
    Data::IntBooster zero{-2, 1};
    EXPECT_EQ(zero.GetDescriptionPrefix(2), "") << "exactly 0 gets no plus";
    EXPECT_EQ(zero.GetDescriptionPrefix(3), "+");
}

TEST(ObserverTest, PatchRunsNamedCallbacksAndUnknownNamesAreQuiet) {
    Animation::Observer o;
    int picks = 0;
    int id = o.RegisterEvent("DeepDivePick", [&] { ++picks; });
    o.PatchEvent("DeepDivePick");
    o.PatchEvent("Unknown");
    // Removal needs both the name and the id returned at registration. The patch after it must
    // leave the count at 1.
    o.UnregisterEvent("DeepDivePick", id);
    o.PatchEvent("DeepDivePick");
    EXPECT_EQ(picks, 1);
}
