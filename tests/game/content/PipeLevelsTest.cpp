/*
 * Checks the shipped pipe puzzle levels, first as data and then by playing them. The first test
 * goes through the level sheet and reports the problems it lists. The second builds each authored
 * level in the puzzle fixture, solves it on the board model, taps the solution into the running
 * game and waits for the win.
 */
#include "engine/assets/AssetStore.h"
#include "tests/game/minigame/PuzzleFixture.h"

#include <memory>

using minigame_test::PuzzleFixture;

namespace {

// The shipped content has to be selected before the asset store is asked for the level sheet.
std::shared_ptr<SheetLevelData> ShippedLevels() {
    game::test::UseShippedContent();
    return engine::AssetStore::Instance().Load<SheetLevelData>("Datas/SheetLevelData");
}

class ShippedPipeLevel : public PuzzleFixture, public ::testing::WithParamInterface<int> {};

} // namespace

TEST(ShippedPipeLevels, EveryPlayedLevelIsAuthoredAndEveryAuthoredLevelIsSound) {
    auto levels = ShippedLevels();
    ASSERT_NE(levels, nullptr);
    for (int level = 1; level <= SheetLevelData::kLevels; ++level) {
        SCOPED_TRACE(level);
        // Levels beyond the played ones may be empty, but those with rows are still checked for
        // problems.
        if (level <= MinigameManager::kPlayedLevels) {
            EXPECT_FALSE(levels->Rows(level).empty());
        }
        for (const auto& p : levels->Problems(level))
            ADD_FAILURE() << p;
    }
}

// Every shipped level is solved by search on the board model, needs at least one tap, and
// the solution really carries water to the target through the shipped pieces.
TEST_P(ShippedPipeLevel, SolvesByTappingThePiecesAsTheSearchSays) {
    auto levels = ShippedLevels();
    ASSERT_NE(levels, nullptr);
    const int level = GetParam();
    // Leaves the test here, so an empty level shows as skipped and not as passed.
    if (levels->Rows(level).empty()) GTEST_SKIP() << "not authored";
    Build(levels->Rows(level), level);
    // Made from the level that Build has just read, so it must come after it.
    PipeBoard board(reader->CurrentLevel);
    ASSERT_TRUE(board.Solve().has_value()) << "no turning of the pieces solves it";
    // Asked after Solve, so it relies on the search leaving the pieces as they were built.
    EXPECT_FALSE(board.IsSolved()) << "solved before the first tap";
    w.StepSeconds(3.0);
    EXPECT_EQ(manager->GameStatus, MiniGameStatus::Play);
    SolveByTapping();
    // The wait grows with the level, as the water needs longer through more pieces: 10 pipes give
    // 15 s.
    w.StepSeconds(1.5 * static_cast<double>(manager->PipeList.size()));
    EXPECT_EQ(manager->GameStatus, MiniGameStatus::Win);
    EXPECT_TRUE(game->HasPendingRepair()) << "water reached the target";
}

// The end of Range is exclusive, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedPipeLevel, ::testing::Range(1, SheetLevelData::kLevels + 1));
