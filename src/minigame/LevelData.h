#pragma once

#include "src/minigame/PipeTypes.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

class Pipe;

/// One piece of a level.
struct PipeData {
    std::string id;
    /// (-row, column).
    glm::ivec2 pos{0};
    PipeType pipeType = PipeType::WaterSource;
    /// False for a cell whose type digit names no piece: there is nothing to build.
    bool hasType = false;
    PipeStatus pipeStatus = PipeStatus::None;
    /// The template the puzzle builds; null when the type is unknown.
    Pipe* pipeModel = nullptr;

    int Row() const { return -pos.x; }
    int Column() const { return pos.y; }
};

/// A level as the puzzle builds it.
struct LevelData {
    int level = 0;
    std::vector<PipeData> pipeDatas;
    std::map<std::string, int> CorrectOption;
    int ColumeCount = 0;
    int RowCount = 0;
};

/// A list of levels (kept for tools).
struct AllLelelData {
    std::vector<LevelData> Levels;
};
