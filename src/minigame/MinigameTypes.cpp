/*
 * Makes the puzzle's enums, records and components known to the engine by name, and adds a check
 * of the level tables. RegisterMinigameTypes does the naming: the screen and game types go first,
 * then the enums, the sheet records and the components. CheckLevels is handed to the content
 * validator for the Datas folder; it loads a table, decodes each sound level with ReadLevelData
 * and asks PipeBoard whether it can be solved. What it finds goes into the caller's error list, so
 * one pass can report several problems.
 */
#include "src/minigame/MinigameTypes.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameTypes.h"
#include "src/minigame/CameraMinigameManager.h"
#include "src/minigame/GamePlayMiniGameGUI.h"
#include "src/minigame/MinigameManager.h"
#include "src/minigame/PipeBoard.h"
#include "src/minigame/PipeConnect.h"
#include "src/minigame/PipeKinds.h"
#include "src/minigame/PipeManager.h"
#include "src/minigame/ReadLevelData.h"
#include "src/minigame/SheetLevelData.h"
#include "src/minigame/UIWinMiniGame.h"
#include "src/minigame/WinBurst.h"
#include "src/ui/GuiTypes.h"

#include <array>
#include <filesystem>
#include <string>

namespace game {

namespace {

// The registration depends on T, so Base needs the template keyword to parse as a member template.
// Each concrete piece names Pipe as its base, and none of Pipe's fields are repeated here.
template <class T> void RegisterPipe(const char* name) {
    engine::RegisterComponent<T>(name).template Base<Pipe>();
}

/// Level tables are outside input for the puzzle: every shipped table must be sound, and
/// every level the puzzle plays must be solvable from the way it is laid out.
void CheckLevels(const std::string& file, const engine::Json& json, std::vector<std::string>& errors) {
    // Files of other kinds are passed over without an error.
    if (!json.is_object() || !json.contains("$type") || json["$type"] != "SheetLevelData") return;
    // Folder and extension are cut off: a file named Foo.json is loaded as Datas/Foo.
    const std::string rel = "Datas/" + std::filesystem::path(file).stem().string();
    auto levels = engine::AssetStore::Instance().Load<SheetLevelData>(rel);
    if (!levels) return; // the load error is reported already
    for (int level = 1; level <= SheetLevelData::kLevels; ++level) {
        for (const auto& p : levels->Problems(level))
            errors.push_back(file + ": " + p);
        const std::string name = file + ": Level" + std::to_string(level);
        // A missing level matters just within the played range: with 8 played levels, an empty
        // level 8 is an error and an empty level 9 is not.
        if (levels->Rows(level).empty()) {
            if (level <= MinigameManager::kPlayedLevels) errors.push_back(name + " is played and has no rows");
            continue;
        }
        // The table's problems are in the list already; a faulty level is not decoded, so it adds
        // no misleading verdict about being solvable.
        if (!levels->Problems(level).empty()) continue;
        // A fresh reader for each level, given just the table: no scene object or piece template
        // is set on it.
        ReadLevelData reader;
        reader.SheetLevelData_.asset = levels;
        reader.Decode(level);
        const PipeBoard board(reader.CurrentLevel);
        // An already solved level is as much an error as an unsolvable one, since the target would
        // fill without the player's help.
        if (!board.Solve())
            errors.push_back(name + " cannot be solved by any turning of its pieces");
        else if (board.IsSolved())
            errors.push_back(name + " is solved before the first tap");
    }
}

} // namespace

void RegisterMinigameTypes() {
    RegisterGuiTypes();
    RegisterGameTypes();
    using engine::RegisterComponent;
    // These strings are the spelling content uses; a renamed enumerator can keep its old string,
    // while a changed string breaks the content that has it.
    engine::RegisterEnum<PipeType>({{"WaterSource", PipeType::WaterSource},
                                    {"Straight", PipeType::Straight},
                                    {"Curvy", PipeType::Curvy},
                                    {"Target", PipeType::Target}});
    engine::RegisterEnum<PipeStatus>({{"None", PipeStatus::None},
                                      {"TopLeft", PipeStatus::TopLeft},
                                      {"TopRight", PipeStatus::TopRight},
                                      {"BottomLeft", PipeStatus::BottomLeft},
                                      {"BottomRight", PipeStatus::BottomRight},
                                      {"Horizontal", PipeStatus::Horizontal},
                                      {"Vertical", PipeStatus::Vertical}});
    engine::RegisterEnum<MiniGameStatus>({{"InitLevel", MiniGameStatus::InitLevel},
                                          {"Play", MiniGameStatus::Play},
                                          {"IsCheckWin", MiniGameStatus::IsCheckWin},
                                          {"Win", MiniGameStatus::Win}});
    engine::RegisterEnum<PipeConnectState>(
        {{"Start", PipeConnectState::Start}, {"End", PipeConnectState::End}, {"None", PipeConnectState::None}});

    auto cells = engine::RegisterRecord<SheetCellData>("SheetCellData");
    // Static, because Property is handed a bare character pointer into these strings, which stay
    // valid for the whole run this way. The spelling is part of the data: index 0 becomes Colume1.
    static const std::array<std::string, SheetCellData::kColumns> columeNames = [] {
        std::array<std::string, SheetCellData::kColumns> n;
        for (int i = 0; i < SheetCellData::kColumns; ++i)
            n[static_cast<std::size_t>(i)] = "Colume" + std::to_string(i + 1);
        return n;
    }();
    // Each pair of accessors captures its own copy of i, so Colume1 reads and writes element 0.
    for (std::size_t i = 0; i < columeNames.size(); ++i)
        cells.Property(
            columeNames[i].c_str(), [i](const SheetCellData& d) { return d.Colume[i]; },
            [i](SheetCellData& d, const std::string& v) { d.Colume[i] = v; });
    auto levels =
        engine::RegisterRecord<SheetLevelData>("SheetLevelData").Field("documentID", &SheetLevelData::documentID);
    // Names count from 1 and the array from 0: Level8 is Levels[7].
    static const std::array<std::string, SheetLevelData::kLevels> levelNames = [] {
        std::array<std::string, SheetLevelData::kLevels> n;
        for (int i = 0; i < SheetLevelData::kLevels; ++i)
            n[static_cast<std::size_t>(i)] = "Level" + std::to_string(i + 1);
        return n;
    }();
    for (std::size_t i = 0; i < levelNames.size(); ++i)
        levels.Property(
            levelNames[i].c_str(), [i](const SheetLevelData& d) { return d.Levels[i]; },
            [i](SheetLevelData& d, const std::vector<SheetCellData>& v) { d.Levels[i] = v; });

    RegisterComponent<Pipe>("Pipe")
        .Field("status", &Pipe::status)
        .Field("timePassWater", &Pipe::timePassWater)
        .Field("id", &Pipe::id)
        .Field("waterSegments", &Pipe::waterSegments);
    RegisterPipe<WaterResourcePipe>("WaterResourcePipe");
    RegisterPipe<StraighPipe>("StraighPipe");
    RegisterPipe<CurvyPipe>("CurvyPipe");
    RegisterPipe<TargetPipe>("TargetPipe");
    RegisterComponent<PipeConnect>("PipeConnect")
        .Field("connectState", &PipeConnect::connectState)
        .Field("waterVFX", &PipeConnect::waterVFX);
    RegisterComponent<PipeManager>("PipeManager");
    RegisterComponent<ReadLevelData>("ReadLevelData")
        .Field("AllLevel", &ReadLevelData::AllLevel)
        .Field("SheetLevelData_", &ReadLevelData::SheetLevelData_)
        .Field("StraightPipePrefab", &ReadLevelData::StraightPipePrefab)
        .Field("CurvedPipePrefab", &ReadLevelData::CurvedPipePrefab)
        .Field("WaterSourcePrefab", &ReadLevelData::WaterSourcePrefab)
        .Field("TargetPrefab", &ReadLevelData::TargetPrefab);
    // PipeList, GameStatus and the win flag are absent: Start and InitLevel set them on each run.
    RegisterComponent<MinigameManager>("MinigameManager")
        .LoadsScene(MinigameManager::kWorldScene)
        .Field("IsHack", &MinigameManager::IsHack)
        .Field("ReadLevelData_", &MinigameManager::ReadLevelData_)
        .Field("PipeManager_", &MinigameManager::PipeManager_)
        .Field("CameraFollowPos", &MinigameManager::CameraFollowPos)
        .Field("Hack_", &MinigameManager::Hack_)
        .Field("Board", &MinigameManager::Board)
        .Field("tilePrefab", &MinigameManager::tilePrefab)
        .Field("tileDarkPrefab", &MinigameManager::tileDarkPrefab)
        .Field("fixedLevel", &MinigameManager::fixedLevel);
    // The offset is left out because Awake measures it from where the camera and the centre stand.
    RegisterComponent<CameraMinigameManager>("CameraMinigameManager")
        .Field("CenterPoint", &CameraMinigameManager::CenterPoint)
        .Field("ReadData", &CameraMinigameManager::ReadData)
        .Field("minigameCamera", &CameraMinigameManager::minigameCamera);
    RegisterComponent<WinBurst>("WinBurst")
        .Field("distance", &WinBurst::distance)
        .Field("duration", &WinBurst::duration);
    RegisterComponent<GamePlayMiniGameGUI>("GamePlayMiniGameGUI")
        .Base<BaseGUI>()
        .Field("BackToGameButton", &GamePlayMiniGameGUI::BackToGameButton);
    RegisterComponent<UIWinMiniGame>("UIWinMiniGame")
        .Base<BaseGUI>()
        .Field("pipe1", &UIWinMiniGame::pipe1)
        .Field("pipe2_", &UIWinMiniGame::pipe2_)
        .Field("backButton", &UIWinMiniGame::backButton)
        .Field("winVfx", &UIWinMiniGame::winVfx);

    static bool checkAdded = false;
    // The registration function can be called more than once; the flag keeps the check from being
    // added again, which could report each problem twice.
    if (!checkAdded) {
        engine::ContentValidator::AddFolderCheck("Datas", CheckLevels);
        checkAdded = true;
    }
}

} // namespace game
