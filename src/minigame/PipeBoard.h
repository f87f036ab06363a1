#pragma once

#include "src/minigame/LevelData.h"

#include <optional>
#include <vector>

/// A level's pieces as a grid of pipe ends, the way the piece templates are built: which
/// sides of its square a piece opens to after its quarter turns. Used to check that a
/// level can be solved before it ships, and to solve it in tests.
class PipeBoard {
public:
    /// Sides of a square. North is the row above (+z on the board), east the next column.
    enum Side : int { North = 1, East = 2, South = 4, West = 8 };

    struct Piece {
        PipeType type = PipeType::Straight;
        int row = 0;
        int column = 0;
        /// Quarter turns clockwise (seen from above) from the template; 0 … 3.
        int turns = 0;
    };

    /// The open sides of a piece of this type after `turns` quarter turns.
    static int Openings(PipeType type, int turns);
    /// The quarter turns a piece starts with: the source and the target one (they are
    /// turned once as they are set up), curved pieces by their corner, straight pieces none.
    static int StartTurns(PipeType type, PipeStatus status);

    /// The buildable pieces of a level in their starting turns.
    explicit PipeBoard(const LevelData& level);
    PipeBoard() = default;

    std::vector<Piece>& Pieces() { return pieces_; }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    /// Pieces reached by water from the source through ends that meet, source included.
    std::vector<bool> Watered() const;
    /// Whether water reaches the target.
    bool IsSolved() const;
    /// Turns for every piece that solve the board (the source and target keep theirs);
    /// none when no turning of the pieces can.
    std::optional<std::vector<int>> Solve() const;

private:
    int IndexAt(int row, int column) const;
    std::vector<Piece> pieces_;
};
