#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/minigame/LevelData.h"
#include "src/minigame/SheetLevelData.h"

#include <string>
#include <vector>

/// Turns a level's table into the pieces the puzzle builds.
class ReadLevelData : public engine::Behaviour {
public:
    static constexpr const char* LevelData_ = "level_data";

    std::vector<engine::AssetRef<SheetLevelData>> AllLevel;
    engine::AssetRef<SheetLevelData> SheetLevelData_;
    engine::Ref<Pipe> StraightPipePrefab;
    engine::Ref<Pipe> CurvedPipePrefab;
    engine::Ref<Pipe> WaterSourcePrefab;
    engine::Ref<Pipe> TargetPrefab;
    LevelData CurrentLevel;
    int level = 0;

    /// Reads a level into CurrentLevel; a level outside 1 … 28 reads as empty.
    void ReadData(int levelNumber);
    /// ReadData without the log line (checks over many levels).
    void Decode(int levelNumber);
    const std::vector<SheetCellData>& SwitchCurrentLevelData(int levelNumber) const;
    /// Decodes one cell and appends its piece; an empty or malformed cell adds nothing.
    void ConvertDataCellToPipeInfo(int row, int colume, const std::string& cell, std::vector<PipeData>& pipes);
    void SetRowVsColumeCount(int row, int rowAddition, int colume, int columeAddition);
    /// Whether the level exists and its table has no problem (logs why not).
    bool IsPlayable(int levelNumber) const;
};
