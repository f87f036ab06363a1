/*
 * Gives access to the authored level tables and checks them before play. Problems walks a level's
 * rows, compares their lengths, judges the cells through CellProblem and counts sources and
 * targets. It gathers all findings instead of stopping at the first, and IsPlayable asks whether
 * there were none.
 */
#include "src/minigame/SheetLevelData.h"

#include "engine/core/Log.h"

#include <cctype>

// Scans from the right, so a gap inside the row still counts: texts in cells 1 and 3 alone give 3.
int SheetCellData::Length() const {
    for (int i = kColumns; i > 0; --i)
        if (!Colume[static_cast<std::size_t>(i - 1)].empty()) return i;
    return 0;
}

const std::vector<SheetCellData>& SheetLevelData::Rows(int level) const {
    static const std::vector<SheetCellData> none;
    if (level < 1 || level > kLevels) return none;
    return Levels[static_cast<std::size_t>(level - 1)];
}

namespace {

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    // The cast matters because isdigit is undefined for negative char values.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

/// Why a cell names no buildable piece; empty when it is an empty square or a good piece.
std::string CellProblem(const std::string& cell) {
    // Comes first because it also rejects an empty text, so cell[0] exists below. A gap inside a
    // row is therefore reported, while an empty square must be written with a leading zero.
    if (!AllDigits(cell)) return "'" + cell + "' is not a number";
    if (cell[0] == '0') return {};
    if (cell.size() < 2) return "'" + cell + "' has no type digit";
    const char type = cell[1];
    if (type < '1' || type > '4') return "'" + cell + "' has the unknown type digit " + std::string(1, type);
    return {};
}

} // namespace

std::vector<std::string> SheetLevelData::Problems(int level) const {
    std::vector<std::string> problems;
    const auto& rows = Rows(level);
    if (rows.empty()) return problems;
    const std::string name = "Level" + std::to_string(level);
    const int width = rows.front().Length();
    int sources = 0, targets = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string where = name + " row " + std::to_string(r + 1);
        const int length = rows[r].Length();
        if (length != width)
            problems.push_back(where + ": " + std::to_string(length) + " cells, the first row has " +
                               std::to_string(width));
        for (int c = 0; c < length; ++c) {
            const std::string& cell = rows[r].Colume[static_cast<std::size_t>(c)];
            // In the branches below, a cell not starting with '0' has passed CellProblem and so
            // has a second digit to read.
            if (std::string p = CellProblem(cell); !p.empty())
                problems.push_back(where + " Colume" + std::to_string(c + 1) + ": " + p);
            else if (cell[0] != '0' && cell[1] == '1')
                ++sources;
            else if (cell[0] != '0' && cell[1] == '4')
                ++targets;
        }
    }
    if (sources != 1) problems.push_back(name + ": " + std::to_string(sources) + " water sources, needs exactly one");
    if (targets != 1) problems.push_back(name + ": " + std::to_string(targets) + " targets, needs exactly one");
    return problems;
}

bool SheetLevelData::IsPlayable(int level) const {
    return !Rows(level).empty() && Problems(level).empty();
}
