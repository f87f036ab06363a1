/*
 * Sets up a playable pipe puzzle from a table written in the test, and gives tests the means to
 * find, inspect and turn its pieces. Build must run first: it creates the managers, connects them
 * and steps the world so that the pieces exist. The remaining helpers work on what it left in the
 * shared pointers.
 */
#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/game/GameManager.h"
#include "src/minigame/MinigameManager.h"
#include "src/minigame/Pipe.h"
#include "src/minigame/PipeBoard.h"
#include "src/minigame/PipeConnect.h"
#include "src/minigame/PipeManager.h"
#include "src/minigame/ReadLevelData.h"
#include "src/minigame/SheetLevelData.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace minigame_test {

/// A level table from rows of cells, left to right.
inline std::vector<SheetCellData> Table(std::initializer_list<std::initializer_list<const char*>> rows) {
    std::vector<SheetCellData> out;
    for (auto& row : rows) {
        SheetCellData r;
        int c = 0;
        // The index is not checked, so a row must not hold more cells than Colume has room for.
        // Shorter and uneven rows are fine, and cells that are not given keep their default.
        for (const char* cell : row)
            r.Colume[static_cast<std::size_t>(c++)] = cell;
        out.push_back(r);
    }
    return out;
}

/// The puzzle stage with the shipped piece templates and a level table of the test's own,
/// built the way the scene builds it; no screens.
class PuzzleFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    void Build(std::vector<SheetCellData> rows, int level = 1) {
        auto sheet = std::make_shared<SheetLevelData>();
        sheet->Levels[static_cast<std::size_t>(level - 1)] = std::move(rows);
        auto* managers = w->CreateObject("Managers");
        game = managers->AddComponent<GameManager>();
        auto* pipes = w->CreateObject("Pipes", managers);
        pipeManager = pipes->AddComponent<PipeManager>();
        reader = managers->AddComponent<ReadLevelData>();
        reader->SheetLevelData_.asset = sheet;
        auto& store = engine::AssetStore::Instance();
        reader->StraightPipePrefab.Reset(store.LoadTemplate("templates/PipeStraight")->GetComponent<Pipe>());
        reader->CurvedPipePrefab.Reset(store.LoadTemplate("templates/PipeCurved")->GetComponent<Pipe>());
        reader->WaterSourcePrefab.Reset(store.LoadTemplate("templates/PipeSource")->GetComponent<Pipe>());
        reader->TargetPrefab.Reset(store.LoadTemplate("templates/PipeTarget")->GetComponent<Pipe>());
        manager = managers->AddComponent<MinigameManager>();
        manager->ReadLevelData_.Reset(reader);
        manager->PipeManager_.Reset(pipeManager);
        // Fixing the level makes the manager play the test's table instead of choosing one. It is
        // set before the first frames run.
        manager->fixedLevel = level;
        w.Step(2);
    }

    // Pieces sit at x = column - 4 and z = -row, so row 1, column 3 is looked up at (-1, -1).
    // Rounding absorbs small float errors. Squares without a piece give null.
    Pipe* At(int row, int column) {
        for (auto& p : manager->PipeList)
            if (Pipe* pipe = p.Get()) {
                glm::vec3 pos = pipe->transform().LocalPosition();
                if (int(std::lround(pos.x)) == column - 4 && int(std::lround(-pos.z)) == row) return pipe;
            }
        return nullptr;
    }
    /// Whether any end of the pipe shows water coming in.
    static bool Wet(Pipe* p) { return p && p->GetIsWaterEnable(); }

    /// Turns every piece as the board model solves it, a tap at a time.
    void SolveByTapping() {
        PipeBoard board(reader->CurrentLevel);
        auto turns = board.Solve();
        ASSERT_TRUE(turns.has_value());
        const auto& pieces = board.Pieces();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // A straight piece looks the same after two quarter turns, so at most one tap is
            // needed; other pieces repeat after four.
            const int period = pieces[i].type == PipeType::Straight ? 2 : 4;
            // The remainder of a negative number is negative in C++, hence the added period. From
            // 3 turns to 0 with period 4: -3 % 4 is -3, plus 4 is 1 tap.
            int taps = (((*turns)[i] - pieces[i].turns) % period + period) % period;
            Pipe* pipe = At(pieces[i].row, pieces[i].column);
            ASSERT_NE(pipe, nullptr);
            for (; taps > 0; --taps) {
                pipe->RotatePipe(0.5f);
                // Waits slightly longer than the 0.5 s turn, so that each tap finishes before the
                // next.
                w.StepSeconds(0.6);
            }
        }
    }

    // Owns the objects behind the pointers below, which stay null until Build has run.
    engine::test::TestWorld w;
    GameManager* game = nullptr;
    PipeManager* pipeManager = nullptr;
    ReadLevelData* reader = nullptr;
    MinigameManager* manager = nullptr;
};

} // namespace minigame_test
