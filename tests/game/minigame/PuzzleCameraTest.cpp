/*
 * Checks the puzzle camera's field of view and position over a range of screen shapes and board
 * sizes. Each case sets the screen size, builds a fresh world with a reader, centre and camera,
 * wakes the manager with those references, and steps one frame before measuring.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/minigame/CameraMinigameManager.h"
#include "src/minigame/ReadLevelData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Half the visible height at distance 1 for a vertical angle in degrees; multiplied by the aspect
// it gives half the visible width.
float HalfTan(float degrees) {
    return std::tan(glm::radians(degrees) * 0.5f);
}

// The board fills the level's angle in height on a wide screen; on any narrower one its
// width must still be on screen, so the view across never shrinks below that share.
TEST(PuzzleCamera, KeepsTheBoardsSidesOnScreenAtEveryShape) {
    struct Case {
        glm::ivec2 screen;
        int columns, rows;
    };
    const std::vector<Case> cases = {
        {{1280, 720}, 6, 6}, {{1920, 1080}, 4, 3}, {{1000, 1000}, 6, 5}, {{768, 1024}, 5, 3},
        {{720, 1280}, 6, 6}, {{390, 844}, 6, 5},   {{300, 1200}, 8, 8},
    };
    // The screen size is shared state that outlives each test world, so it is kept here and put
    // back after the loop.
    const glm::ivec2 before = engine::Screen::Size();
    for (const Case& c : cases) {
        engine::test::TestWorld w;
        engine::Screen::SetSize(c.screen);
        auto* reader = w->CreateObject("Reader")->AddComponent<ReadLevelData>();
        reader->CurrentLevel.ColumeCount = c.columns;
        reader->CurrentLevel.RowCount = c.rows;
        engine::GameObject* centre = w->CreateObject("Centre");
        auto* camera = w->CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 10, -4});
        engine::GameObject* holder = w->CreateObject("Puzzle Camera");
        holder->SetActive(false); // wakes with its references set, as a loaded scene does
        auto* manager = holder->AddComponent<CameraMinigameManager>();
        manager->CenterPoint.Reset(centre);
        manager->ReadData.Reset(reader);
        manager->minigameCamera.Reset(camera);
        holder->SetActive(true);
        w.Step();

        // A 6 by 6 board gives 36 * 0.05 + 60 = 61.8 degrees.
        const float level = float(c.columns * c.rows) * 0.05f + 60.0f;
        const float aspect = float(c.screen.x) / float(c.screen.y);
        ASSERT_FLOAT_EQ(camera->Aspect(), aspect);
        const std::string where = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        if (aspect >= CameraMinigameManager::kNarrowest) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, level) << where << ": a wide screen keeps the level's angle";
        }
        // Compares half widths at distance 1, since angles do not scale linearly with width. The
        // 1e-4 absorbs float rounding.
        EXPECT_GE(HalfTan(camera->fieldOfView) * aspect, HalfTan(level) * CameraMinigameManager::kNarrowest - 1e-4f)
            << where << ": too narrow a view across";
        EXPECT_LT(camera->fieldOfView, 180.0f) << where;
        EXPECT_EQ(camera->transform().Position(), glm::vec3(0, 10, -4)) << "placed at the centre plus its offset";
    }
    engine::Screen::SetSize(before);
}

} // namespace
