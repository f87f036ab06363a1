/*
 * Follows puzzle level tables from cell text to playable pieces, and checks how faulty tables are
 * reported. Rows go into SheetLevelData under a zero-based index, ReadData takes the one-based
 * level number, and the result is read back from CurrentLevel. The same table rules are then
 * tested through three users: the table's own problem list, the manager's choice of level, and the
 * content validator over a JSON file. Reading a raw sheet from disk is covered separately.
 */
#include "engine/assets/ContentValidator.h"
#include "engine/core/Log.h"
#include "src/minigame/SheetReader.h"
#include "tests/game/minigame/PuzzleFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

using minigame_test::PuzzleFixture;
using minigame_test::Table;

namespace {

// A cell's text and the piece it should give. When built is false, the type column is just a
// filler and is not compared; the status still is.
struct CellCase {
    const char* name;
    const char* cell;
    bool piece; ///< a piece is listed at all
    bool built; ///< it has a type (and a model)
    PipeType type;
    PipeStatus status;
    const char* id;
};

class CellDecoding : public ::testing::TestWithParam<CellCase> {};

// Makes a reader outside any world, with rows as the table of one level. Levels count from 1 and
// the array from 0, so level must be at least 1.
std::unique_ptr<ReadLevelData> ReaderOver(std::vector<SheetCellData> rows, int level = 1) {
    auto reader = std::make_unique<ReadLevelData>();
    reader->SheetLevelData_.asset = std::make_shared<SheetLevelData>();
    reader->SheetLevelData_.asset->Levels[static_cast<std::size_t>(level - 1)] = std::move(rows);
    return reader;
}

} // namespace

TEST_P(CellDecoding, CellGivesItsPiece) {
    const CellCase& c = GetParam();
    // The leading "0" lists no piece but still takes up column 0, so the cell under test must come
    // out first in the list and at position (0, 1).
    auto reader = ReaderOver(Table({{"0", c.cell}}));
    reader->ReadData(1);
    const auto& pieces = reader->CurrentLevel.pipeDatas;
    ASSERT_EQ(pieces.size(), c.piece ? 1u : 0u);
    if (!c.piece) return;
    EXPECT_EQ(pieces[0].id, c.id);
    EXPECT_EQ(pieces[0].pos, glm::ivec2(0, 1));
    EXPECT_EQ(pieces[0].hasType, c.built);
    if (c.built) {
        EXPECT_EQ(pieces[0].pipeType, c.type);
    }
    EXPECT_EQ(pieces[0].pipeStatus, c.status);
}

// The first digit is the id, the second the type and the third the direction. "132" is id 1, type
// 3 (curved), direction 2 (top right). Direction 5 means horizontal for a straight piece but
// nothing for a curved one, so "935" gets no status. Digits after the third are ignored, and text
// that is not a plain positive number lists no piece.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellDecoding,
    ::testing::Values(
        CellCase{"CurvedTopRight", "132", true, true, PipeType::Curvy, PipeStatus::TopRight, "1"},
        CellCase{"StraightHorizontal", "225", true, true, PipeType::Straight, PipeStatus::Horizontal, "2"},
        CellCase{"CurvedWithoutTurn", "13", true, true, PipeType::Curvy, PipeStatus::None, "1"},
        CellCase{"UnknownTypeIsNotBuilt", "305", true, false, PipeType::WaterSource, PipeStatus::Horizontal, "3"},
        CellCase{"SingleDigitHasNoType", "7", true, false, PipeType::WaterSource, PipeStatus::None, "7"},
        CellCase{"CurvedIgnoresLineDigit", "935", true, true, PipeType::Curvy, PipeStatus::None, "9"},
        CellCase{"ExtraDigitsIgnored", "41699", true, true, PipeType::WaterSource, PipeStatus::Vertical, "4"},
        CellCase{"EmptySquare", "0", false, false, PipeType::WaterSource, PipeStatus::None, ""},
        CellCase{"EmptyText", "", false, false, PipeType::WaterSource, PipeStatus::None, ""},
        CellCase{"NotDigits", "1a2", false, false, PipeType::WaterSource, PipeStatus::None, ""},
        CellCase{"Negative", "-12", false, false, PipeType::WaterSource, PipeStatus::None, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelReading, SourceAndTargetGivePositionsAndTheGrowthRulesSize) {
    auto reader = ReaderOver(Table({{"111", "0", "0", "241"}}));
    reader->ReadData(1);
    const auto& pieces = reader->CurrentLevel.pipeDatas;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].pos, glm::ivec2(0, 0));
    EXPECT_EQ(pieces[1].pos, glm::ivec2(0, 3));
    EXPECT_EQ(pieces[1].pipeStatus, PipeStatus::None);
    // The counts are larger than the table itself: one row of four cells gives 2 and 6, and the
    // three rows further down give 5. Do not use them as table dimensions.
    EXPECT_EQ(reader->CurrentLevel.RowCount, 2);
    EXPECT_EQ(reader->CurrentLevel.ColumeCount, 6);
    // Rows below the first give negative rows in pos.
    auto lower = ReaderOver(Table({{"0"}, {"0"}, {"0", "0", "132"}}));
    lower->ReadData(1);
    ASSERT_EQ(lower->CurrentLevel.pipeDatas.size(), 1u);
    EXPECT_EQ(lower->CurrentLevel.pipeDatas[0].pos, glm::ivec2(-2, 2));
    EXPECT_EQ(lower->CurrentLevel.RowCount, 5);
}

TEST(LevelReading, LevelsOutsideOneToTwentyEightReadEmpty) {
    for (int level : {0, 29, -3}) {
        // Level 1 is given real rows, so an empty result comes from the level number being
        // refused. Without that check, level 0 would turn into index -1.
        auto reader = ReaderOver(Table({{"111", "241"}}));
        reader->ReadData(level);
        EXPECT_TRUE(reader->CurrentLevel.pipeDatas.empty()) << level;
        EXPECT_EQ(reader->CurrentLevel.RowCount, 0);
        EXPECT_EQ(reader->CurrentLevel.ColumeCount, 0);
    }
}

struct TableCase {
    const char* name;
    std::vector<SheetCellData> rows;
    const char* expected; ///< a part of the problem line, or null for a sound table
};

class LevelTableChecks : public ::testing::TestWithParam<TableCase> {};

TEST_P(LevelTableChecks, BadTablesAreReportedWithLevelAndRow) {
    SheetLevelData sheet;
    // Index 4 holds level 5, the number that the messages have to show.
    sheet.Levels[4] = GetParam().rows;
    auto problems = sheet.Problems(5);
    if (!GetParam().expected) {
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
        EXPECT_TRUE(sheet.IsPlayable(5));
        return;
    }
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // A table may produce several problem lines, so the expected text may be in whichever of them;
    // their order does not matter.
    for (auto& p : problems)
        found = found || p.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << problems[0];
    EXPECT_FALSE(sheet.IsPlayable(5));
}

// The second digit decides the role: 1 is a source and 4 a target, so "115" with "215" makes two
// sources. Rows and cells are numbered from 1 in the messages, and a row's length is measured
// against the first row.
INSTANTIATE_TEST_SUITE_P(
    Tables, LevelTableChecks,
    ::testing::Values(TableCase{"Sound", Table({{"115", "226", "345"}, {"0", "0", "0"}}), nullptr},
                      TableCase{"NoSource", Table({{"0", "226", "345"}}), "Level5: 0 water sources"},
                      TableCase{"NoTarget", Table({{"115", "226", "0"}}), "Level5: 0 targets"},
                      TableCase{"TwoSources", Table({{"115", "215", "345"}}), "Level5: 2 water sources"},
                      TableCase{"ShortRow", Table({{"115", "226", "345"}, {"0", "0"}}), "Level5 row 2: 2 cells"},
                      TableCase{"UnknownType", Table({{"115", "275", "345"}}), "Level5 row 1 Colume2"},
                      TableCase{"NotANumber", Table({{"115", "2x5", "345"}}), "'2x5' is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

using LevelChoice = PuzzleFixture;

TEST_F(LevelChoice, BrokenLevelIsSkippedWithALogLineAndOnlyTheFirstEightArePlayed) {
    engine::LogCapture log;
    Build(Table({{"115", "226", "345"}}), 3); // level 3 sound; levels 1, 2, 4 … 8 have no table
    // Changed after Build, which has already set up the stage on the sound level 3. The reader
    // shares this sheet, so PickLevel sees the new tables.
    reader->SheetLevelData_.asset->Levels[0] = Table({{"0", "226", "345"}});   // level 1: no source
    reader->SheetLevelData_.asset->Levels[9] = Table({{"115", "226", "345"}}); // level 10: never played
    // Zero lifts the fixed level that Build set, so the manager chooses by itself. Twenty picks
    // give a wrong level a fair chance to show up.
    manager->fixedLevel = 0;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(manager->PickLevel(), 3);
    EXPECT_TRUE(log.Contains("Level1: 0 water sources"));
}

TEST(SheetReading, LocalSheetIsReadAndLookedUpByKey) {
    test_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "doc");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(dir.Path() / "doc" / "Level1.json")
        << R"({"range":"Level1!A1:C3","majorDimension":"ROWS","values":[[" title ","Pipes "],["row"," 1","2 ",3],["x"]]})";
    SheetData got;
    SheetReader::ReadFromSheet(dir.Path(), "doc", "Level1", [&](const SheetData& s) { got = s; });
    EXPECT_EQ(got.range, "Level1!A1:C3");
    // Cells are trimmed, so " title " is found as "title", and the number 3 comes back as text.
    // GetValue takes the second cell of the row whose first cell matches.
    EXPECT_EQ(got.GetValue("title"), "Pipes");
    EXPECT_EQ(got.GetValue("missing"), "");
    EXPECT_EQ(got.GetValues("row"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(got.GetValues("title").empty()) << "GetValues wants three cells";

    bool called = false;
    // The callback captures locals by reference and its effect is checked right after the call, so
    // it has to run before ReadFromSheet returns.
    SheetReader::ReadFromSheet(dir.Path(), "doc", "Nope", [&](const SheetData& s) {
        called = true;
        EXPECT_TRUE(s.values.empty());
    });
    EXPECT_TRUE(called) << "a missing sheet still answers, with no rows";
}

TEST(LevelContent, ValidatorNamesTheLevelRowAndCellOfABadTable) {
    game::test::UseShippedContent();
    test_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Datas");
    // Level1 has a source, an unknown type 7, a short second row and no target. Level2 has one
    // source and one target and passes those counts, but the empty square between them leaves no
    // path. Level3 is left out entirely.
    std::ofstream(dir.Path() / "Datas" / "Levels.json")
        << R"({"$type":"SheetLevelData","Level1":[{"Colume1":"115","Colume2":"275"},{"Colume1":"0"}],)"
        << R"("Level2":[{"Colume1":"115","Colume2":"0","Colume3":"445"}]})";
    auto errors = engine::ContentValidator(dir.Path()).Run();
    // The file name and the text must occur in the same error, so a message about another file
    // cannot satisfy the check.
    auto has = [&](const std::string& text) {
        for (auto& e : errors)
            if (e.find("Levels.json") != std::string::npos && e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Level1 row 1 Colume2: '275' has the unknown type digit 7"));
    EXPECT_TRUE(has("Level1 row 2: 1 cells, the first row has 2"));
    EXPECT_TRUE(has("Level1: 0 targets"));
    EXPECT_TRUE(has("Level2 cannot be solved")) << "nothing bridges the gap";
    EXPECT_TRUE(has("Level3 is played and has no rows"));
}
