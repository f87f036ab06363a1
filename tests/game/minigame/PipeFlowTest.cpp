#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tests/game/minigame/PuzzleFixture.h"

#include <cmath>

using minigame_test::PuzzleFixture;
using minigame_test::Table;

namespace {

using WaterFlow = PuzzleFixture;

// The target takes water from the west only, so the chain turns down and back east:
//   S | ┐
//       └ T
// The straight piece starts north-south and needs one turn; the curved ones start as laid.
std::vector<SheetCellData> SolvedChain() {
    return Table({{"115", "226", "334", "0"}, {"0", "0", "432", "445"}});
}

} // namespace

TEST_F(WaterFlow, ShippedPieceTemplatesOpenWhereTheBoardModelSaysTheyDo) {
    // The solver's idea of each piece must match the connectors the templates carry.
    Build(SolvedChain());
    for (auto& p : manager->PipeList) {
        Pipe* pipe = p.Get();
        ASSERT_NE(pipe, nullptr);
        int sides = 0;
        for (auto& c : pipe->PipeConnects) {
            glm::vec3 d = c->transform().Position() - pipe->transform().Position();
            if (d.z > 0.3f) sides |= PipeBoard::North;
            if (d.z < -0.3f) sides |= PipeBoard::South;
            if (d.x > 0.3f) sides |= PipeBoard::East;
            if (d.x < -0.3f) sides |= PipeBoard::West;
        }
        const int turns = static_cast<int>(std::lround(pipe->Angle() / 90.0f)) % 4;
        EXPECT_EQ(sides, PipeBoard::Openings(pipe->GetPipeType(), turns)) << pipe->GetID();
    }
}

TEST_F(WaterFlow, WaterAdvancesPieceByPieceToTheTargetAndWins) {
    Build(SolvedChain());
    Pipe* straight = At(0, 1);
    ASSERT_NE(straight, nullptr);
    straight->RotatePipe(0.0f); // now east-west: the board is solved
    Pipe* curved = At(0, 2);
    Pipe* bend = At(1, 2);
    Pipe* target = At(1, 3);
    ASSERT_TRUE(curved && bend && target);

    w.Step(3);
    EXPECT_TRUE(Wet(straight)) << "water enters the first piece at once";
    EXPECT_FALSE(Wet(curved));
    w.StepSeconds(0.55);
    EXPECT_TRUE(Wet(curved)) << "0.5 s through a straight piece";
    EXPECT_FALSE(Wet(bend));
    w.StepSeconds(1.08);
    EXPECT_TRUE(Wet(bend)) << "1.03 s through a curved one";
    EXPECT_FALSE(Wet(target));
    w.StepSeconds(1.08);
    EXPECT_TRUE(Wet(target));
    EXPECT_EQ(manager->GameStatus, MiniGameStatus::Win);
    EXPECT_TRUE(game->HasPendingRepair()) << "the win keeps the repair at once";

    // Won: taps no longer turn anything.
    const float angle = straight->Angle();
    straight->RotatePipe(0.5f);
    w.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(straight->Angle(), angle);
}

TEST_F(WaterFlow, UnsolvedBoardNeverWatersTheTarget) {
    Build(SolvedChain()); // the straight piece still runs north-south
    w.StepSeconds(5.0);
    EXPECT_FALSE(Wet(At(0, 1)));
    EXPECT_FALSE(At(1, 3)->GetHasWater());
    EXPECT_EQ(manager->GameStatus, MiniGameStatus::Play);
    EXPECT_FALSE(game->HasPendingRepair());
}

TEST_F(WaterFlow, BreakingTheChainMidFlowDriesEveryPieceBeyondTheBreak) {
    // S | | | ┐ then a bend that leads nowhere (so the puzzle is not won and stays turnable);
    // the middle straight is turned away once the water has passed it.
    Build(Table({{"115", "226", "226", "226", "334", "0"}, {"0", "0", "0", "0", "531", "645"}}));
    for (int c = 1; c <= 3; ++c)
        At(0, c)->RotatePipe(0.0f);
    w.StepSeconds(1.7);
    ASSERT_TRUE(Wet(At(0, 3)));
    At(0, 2)->RotatePipe(0.0f); // break in the middle
    w.Step(10);
    EXPECT_TRUE(Wet(At(0, 1)));
    EXPECT_FALSE(Wet(At(0, 2)));
    EXPECT_FALSE(Wet(At(0, 3)));
    EXPECT_FALSE(At(0, 3)->GetHasWater());
}

TEST_F(WaterFlow, FourTapsBringACurvedPieceBackAndQuickTapsQueueTurns) {
    Build(SolvedChain());
    Pipe* curved = At(0, 2);
    const PipeStatus status = curved->GetPipeStatus();
    const float angle = curved->Angle();
    for (int i = 0; i < 4; ++i) {
        curved->RotatePipe(0.5f);
        w.StepSeconds(0.6);
    }
    EXPECT_EQ(curved->GetPipeStatus(), status);
    EXPECT_NEAR(curved->Angle(), angle, 0.05f);

    curved->RotatePipe(0.5f);
    w.Step(3); // still turning
    curved->RotatePipe(0.5f);
    w.StepSeconds(1.0);
    EXPECT_NEAR(std::fmod(curved->Angle() - angle + 360.0f, 360.0f), 180.0f, 0.05f);
}

TEST_F(WaterFlow, PressOnAPieceTurnsItAndTheSourceAndTargetStayPut) {
    Build(SolvedChain());
    auto* cam = w->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({-2.5f, 9.0f, -0.5f});
    cam->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    w.Step();
    auto press = [&](Pipe* p) {
        const glm::vec3 s = camera->WorldToScreenPoint(p->transform().Position() + glm::vec3(0, 0.2f, 0));
        engine::Input::Of(w.world()).PointerDown(0, {s.x, s.y});
        w.Step();
        engine::Input::Of(w.world()).PointerUp(0, {s.x, s.y});
        w.StepSeconds(0.6);
    };
    Pipe* curved = At(0, 2);
    const PipeStatus before = curved->GetPipeStatus();
    const float angle = curved->Angle();
    press(curved);
    EXPECT_NEAR(std::fmod(curved->Angle() - angle + 360.0f, 360.0f), 90.0f, 0.05f);
    EXPECT_NE(curved->GetPipeStatus(), before);
    for (Pipe* fixed : {At(0, 0), At(1, 3)}) {
        const float a = fixed->Angle();
        press(fixed);
        EXPECT_FLOAT_EQ(fixed->Angle(), a) << fixed->GetID();
    }
}
