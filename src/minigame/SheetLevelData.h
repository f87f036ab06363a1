#pragma once

#include <array>
#include <string>
#include <vector>

/// One grid row of a level: the cell texts from left to right ("Colume1" … "Colume28").
struct SheetCellData {
    static constexpr int kColumns = 28;
    std::array<std::string, kColumns> Colume;

    /// Cells up to the last one written; an empty text is a cell left out.
    int Length() const;
};

/// The puzzle's levels as authored: one table per level ("Level1" … "Level28"), one entry
/// per grid row.
struct SheetLevelData {
    static constexpr int kLevels = 28;
    /// The spreadsheet the tables were imported from.
    std::string documentID;
    std::array<std::vector<SheetCellData>, kLevels> Levels;

    /// The rows of a level 1 … 28; none for any other number.
    const std::vector<SheetCellData>& Rows(int level) const;

    /// What is wrong with a level's table, each line naming the level and, where it has one,
    /// the row: rows of unequal length, cells that name no piece, no source or no target.
    /// Empty for a level with no rows (not authored).
    std::vector<std::string> Problems(int level) const;
    /// Whether the level has rows and no problem.
    bool IsPlayable(int level) const;
};
