/*
 * Runs one round of the pipe puzzle, from laying out a level to the return to the world scene.
 * Start picks a level, has the reader decode it, and builds tiles and pieces from the result;
 * Update then turns presses into rays that rotate the piece they hit. GameStatus gates this:
 * presses count under Play alone, and the target piece moves the status on once water reaches it.
 * Pieces are kept in PipeList, which the water search and the win effects walk and which
 * ClearLevel empties before another level is built.
 */
#include "src/minigame/MinigameManager.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/EventSystem.h"
#include "src/audio/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/game/LoadingGUI.h"
#include "src/minigame/GamePlayMiniGameGUI.h"
#include "src/minigame/Pipe.h"
#include "src/minigame/PipeManager.h"
#include "src/minigame/ReadLevelData.h"
#include "src/minigame/UIWinMiniGame.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

#include <glm/gtc/quaternion.hpp>

void MinigameManager::Start() {
    GameManager* gm = GameManager::Ins();
    if (engine::GameObject* hack = Hack_.Get()) hack->SetActive(gm && gm->IsCheating);
    // The map's play screen stays behind; the puzzle has its own.
    if (GUIController* gui = GUIController::Ins(); gui && gui->IsShown(GuiName::GamePlay))
        gui->HideGUI(GuiName::GamePlay);
    // InitPipe turns sources and targets through RotatePipe, which does nothing under Win, so the
    // status is set before the pieces are built.
    GameStatus = MiniGameStatus::InitLevel;
    InitLevel(PickLevel());
    GameStatus = MiniGameStatus::Play;
    if (GUIController* gui = GUIController::Ins())
        gui->ShowGUI(GuiName::GamePlayMiniGame);
    else
        engine::Log::Warning("No GUIController for GamePlayMiniGameGUI");
}

int MinigameManager::PickLevel() const {
    ReadLevelData* reader = ReadLevelData_.Get();
    // A fixed level may lie beyond kPlayedLevels as long as its table is playable; an unplayable
    // one falls through to the random draw.
    if (fixedLevel > 0 && reader && reader->IsPlayable(fixedLevel)) return fixedLevel;
    std::vector<int> playable;
    for (int level = 1; level <= kPlayedLevels; ++level)
        if (reader && reader->IsPlayable(level)) playable.push_back(level);
    if (playable.empty()) {
        engine::Log::Error("No playable pipe level");
        // Levels count from 1, so 0 stands for no level.
        return 0;
    }
    return playable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(playable.size())))];
}

void MinigameManager::ClearLevel() {
    for (auto& p : PipeList)
        if (Pipe* pipe = p.Get()) GetWorld().Destroy(&pipe->gameObject());
    PipeList.clear();
    if (engine::GameObject* board = Board.Get())
        for (auto& square : board->Children())
            GetWorld().Destroy(square.get());
}

void MinigameManager::BuildBoard(int level) {
    engine::GameObject* board = Board.Get();
    ReadLevelData* reader = ReadLevelData_.Get();
    if (!board || !reader || !tilePrefab) return;
    const auto& rows = reader->SwitchCurrentLevelData(level);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].Length(); ++c) {
            // Row plus column decides the shade: (0, 0) is even and plain, (0, 1) is odd and dark.
            // Without a dark tile the whole board is plain.
            engine::GameObject* tile =
                (r + static_cast<std::size_t>(c)) % 2 && tileDarkPrefab ? tileDarkPrefab.Get() : tilePrefab.Get();
            if (engine::GameObject* made = engine::Instantiate(*tile, board))
                made->transform().SetLocalPosition({static_cast<float>(c - 4), 0.0f, -static_cast<float>(r)});
        }
}

void MinigameManager::InitLevel(int level) {
    ClearLevel();
    won_ = false;
    ReadLevelData* reader = ReadLevelData_.Get();
    PipeManager* parent = PipeManager_.Get();
    // By now the previous level has been cleared, so a missing reference leaves the board without
    // a new one.
    if (!reader || !parent) {
        engine::Log::Errorf("{}: no level reader or pipe parent", gameObject().Path());
        return;
    }
    reader->ReadData(level);
    BuildBoard(level);
    for (const PipeData& data : reader->CurrentLevel.pipeDatas) {
        if (!data.pipeModel) continue;
        engine::GameObject* made = engine::Instantiate(data.pipeModel->gameObject(), &parent->gameObject());
        if (!made) continue;
        // Same grid as the tiles: column 0 sits at x = -4 and row 2 at z = -2, so a piece lands on
        // its own square.
        made->transform().SetLocalPosition(
            {static_cast<float>(data.Column() - 4), 0.0f, static_cast<float>(-data.Row())});
        made->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        Pipe* pipe = made->GetComponent<Pipe>();
        if (!pipe) continue;
        // Set before InitPipe, because the turn made there looks up the manager's status.
        pipe->minigameManager.Reset(this);
        pipe->InitPipe(data.id, data.pipeType, data.pipeStatus);
        PipeList.emplace_back(pipe);
    }
    parent->FindSourceAgain();
    if (engine::GameObject* follow = CameraFollowPos.Get()) {
        const LevelData& l = reader->CurrentLevel;
        // The halves are whole-number divisions: 9 columns and 8 rows give x = 4 - 5 = -1 and z =
        // 1 - 4 = -3.
        follow->transform().SetPosition(
            {static_cast<float>(l.ColumeCount / 2 - 5), 0.0f, static_cast<float>(1 - l.RowCount / 2)});
    }
}

void MinigameManager::Update() {
    if (GameStatus != MiniGameStatus::Play) return;
    engine::Input* input = engine::Input::Current();
    if (!input) return;
    for (const auto& p : input->Pointers())
        if (p.pressedThisFrame) {
            engine::EventSystem* ui = engine::EventSystem::Current();
            // A press on a button must not also turn the piece behind it.
            if (ui && ui->IsPointerOverUI(p.id)) continue;
            pointer_ = p.position;
            CastRay();
        }
}

void MinigameManager::CastRay() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(pointer_);
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(GetWorld())
             .Raycast(ray.origin, ray.direction, camera->farClipPlane - camera->nearClipPlane, ~0u, hit))
        return;
    // The tag is tested on the object that was hit, while the Pipe is looked up through its
    // parents.
    if (!hit.collider || !hit.collider->gameObject().CompareTag(Pipe::kTag)) return;
    Pipe* pipe = hit.collider->gameObject().GetComponentInParent<Pipe>();
    if (!pipe || (pipe->GetPipeType() != PipeType::Straight && pipe->GetPipeType() != PipeType::Curvy)) return;
    pipe->RotatePipe(0.5f);
    TapFeedback(*pipe);
}

void MinigameManager::TapFeedback(Pipe& pipe) {
    // A small squash and the click: the piece answers the finger even before it has turned.
    engine::Transform& t = pipe.transform();
    t.SetLocalScale(glm::vec3(0.86f, 1.0f, 0.86f));
    engine::TransformTween::Scale(t, glm::vec3(1.0f), 0.25f).SetEase(engine::Ease::OutBack);
    if (auto* audio = BrivoExtension::Common::Audio::AudioManager::Ins()) audio->PlayButtonClickSFX();
}

void MinigameManager::FindWaterSourceForElemets() {
    for (auto& p : PipeList) {
        Pipe* pipe = p.Get();
        // A source carries its water from InitPipe, and FindSourceWater does not test the piece it
        // starts from.
        if (!pipe || pipe->IsWaterSource()) continue;
        pipe->isHasWater = pipe->isEnableWater = pipe->FindSourceWater();
    }
}

void MinigameManager::Win() {
    // A repeated call would repair and open the win screen again; InitLevel lowers the flag for
    // the next level.
    if (won_) return;
    won_ = true;
    // Kept at once, so no load race or quit on the way back can lose the solved puzzle.
    if (GameManager* gm = GameManager::Ins()) gm->RepairTank();
    if (GUIController* gui = GUIController::Ins()) {
        gui->HideGUI(GuiName::GamePlayMiniGame);
        gui->ShowGUI(GuiName::WinMiniGame);
    }
    for (auto& p : PipeList)
        if (Pipe* pipe = p.Get(); pipe && pipe->GetPipeType() == PipeType::Target)
            for (auto* fx : pipe->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
                // The search takes in inactive children, hence each effect is switched on before
                // it plays.
                fx->gameObject().SetActive(true);
                fx->Play();
            }
}

void MinigameManager::LoadWorld() {
    if (LoadingGUI* loading = LoadingGUI::Ins()) {
        loading->LoadScene(kWorldScene, {});
        return;
    }
    engine::Log::Warning("No LoadingGUI: loading World directly");
    if (engine::World* w = engine::World::Current()) w->Scenes().LoadSceneAsync(kWorldScene);
}
