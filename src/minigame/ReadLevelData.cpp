/*
 * Decodes a level's table of digit texts into pieces and the grid size they need. Decode clears
 * CurrentLevel, fetches the rows and hands over the cells row by row; ConvertDataCellToPipeInfo
 * appends the pieces and widens the size as it goes. IsPlayable is a separate check that decoding
 * does not make itself.
 */
#include "src/minigame/ReadLevelData.h"

#include "engine/core/Log.h"
#include "src/minigame/Pipe.h"

#include <algorithm>
#include <cctype>

const std::vector<SheetCellData>& ReadLevelData::SwitchCurrentLevelData(int levelNumber) const {
    // Static because a reference is returned and must outlive the call.
    static const std::vector<SheetCellData> none;
    return SheetLevelData_ ? SheetLevelData_->Rows(levelNumber) : none;
}

// Grows the size but never shrinks it, so it depends on Decode starting from a fresh level. A
// curved piece in row 3 asks for 3 + 2 + 1 = 6 rows.
void ReadLevelData::SetRowVsColumeCount(int row, int rowAddition, int colume, int columeAddition) {
    CurrentLevel.RowCount = std::max(CurrentLevel.RowCount, row + rowAddition + 1);
    CurrentLevel.ColumeCount = std::max(CurrentLevel.ColumeCount, colume + columeAddition + 1);
}

void ReadLevelData::ConvertDataCellToPipeInfo(int row, int colume, const std::string& cell,
                                              std::vector<PipeData>& pipes) {
    if (cell.empty() ||
        !std::all_of(cell.begin(), cell.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return;
    // A leading zero marks an empty square, whatever digits follow.
    if (cell[0] == '0') return;
    PipeData data;
    // The digits are id, type and turn: "132" gives id "1", a curved piece and status TopRight. A
    // missing type or turn digit reads as '0'.
    data.id = std::string(1, cell[0]);
    data.pos = {-row, colume};
    const char type = cell.size() > 1 ? cell[1] : '0';
    switch (type) {
    case '1':
        data.pipeType = PipeType::WaterSource;
        data.pipeModel = WaterSourcePrefab.Get();
        SetRowVsColumeCount(row, 1, colume, 1);
        break;
    case '2':
        data.pipeType = PipeType::Straight;
        data.pipeModel = StraightPipePrefab.Get();
        SetRowVsColumeCount(row, 1, colume, 1);
        break;
    case '3':
        data.pipeType = PipeType::Curvy;
        data.pipeModel = CurvedPipePrefab.Get();
        SetRowVsColumeCount(row, 2, colume, 2);
        break;
    case '4':
        data.pipeType = PipeType::Target;
        data.pipeModel = TargetPrefab.Get();
        SetRowVsColumeCount(row, 1, colume, 2);
        break;
    default:
        break; // no model: the puzzle does not build it
    }
    // A piece of unknown type is still appended, so code that uses the list must test hasType, as
    // PipeBoard does.
    data.hasType = type >= '1' && type <= '4';
    const char turn = cell.size() > 2 ? cell[2] : '0';
    if (data.hasType && data.pipeType == PipeType::Curvy) {
        // The digits equal the PipeStatus values, so the cast needs this range check. Other digits
        // leave the status at its default.
        if (turn >= '1' && turn <= '4') data.pipeStatus = static_cast<PipeStatus>(turn - '0');
    } else if (turn == '5' || turn == '6') {
        data.pipeStatus = static_cast<PipeStatus>(turn - '0');
    }
    pipes.push_back(std::move(data));
}

void ReadLevelData::ReadData(int levelNumber) {
    Decode(levelNumber);
    engine::Log::Debugf("{} {}", CurrentLevel.ColumeCount, CurrentLevel.RowCount);
}

void ReadLevelData::Decode(int levelNumber) {
    level = levelNumber;
    CurrentLevel = LevelData{};
    CurrentLevel.level = levelNumber;
    const auto& rows = SwitchCurrentLevelData(levelNumber);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < SheetCellData::kColumns; ++c)
            ConvertDataCellToPipeInfo(static_cast<int>(r), c, rows[r].Colume[static_cast<std::size_t>(c)],
                                      CurrentLevel.pipeDatas);
}

bool ReadLevelData::IsPlayable(int levelNumber) const {
    if (!SheetLevelData_) {
        engine::Log::Warningf("{}: no level data", gameObject().Path());
        return false;
    }
    // Tested on its own because Problems also returns an empty list for a level without rows.
    if (SheetLevelData_->Rows(levelNumber).empty()) {
        engine::Log::Warningf("Pipe level {} has no table; skipped", levelNumber);
        return false;
    }
    auto problems = SheetLevelData_->Problems(levelNumber);
    for (const auto& p : problems)
        engine::Log::Warningf("Pipe level skipped: {}", p);
    return problems.empty();
}
