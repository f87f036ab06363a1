/*
 * Checks and solves a level as a plain grid, with a piece's open sides held as bits of a four-bit
 * mask. The constructor takes the pieces from the level data, Watered floods outward from the
 * sources, and IsSolved reads that result for the target. Solve instead searches the turns
 * depth-first and returns them without changing the pieces. These walks share Openings, Opposite
 * and Step, so a changed template shape must be entered in Openings.
 */
#include "src/minigame/PipeBoard.h"

#include <functional>

namespace {

// Rotates the mask left by one bit per turn, and the bit pushed out at the top comes back at the
// bottom: West 8 becomes 16 | 1, masked to North 1. Turns count modulo four, so 5 acts as 1.
int Turn(int sides, int turns) {
    for (int i = 0; i < (turns & 3); ++i)
        sides = ((sides << 1) | (sides >> 3)) & 15; // N→E→S→W→N
    return sides;
}

int Opposite(int side) {
    return Turn(side, 2);
}

// Takes a single side. A mask with two bits, such as North | East, would move diagonally.
void Step(int side, int& row, int& column) {
    if (side == PipeBoard::North) --row;
    if (side == PipeBoard::South) ++row;
    if (side == PipeBoard::East) ++column;
    if (side == PipeBoard::West) --column;
}

} // namespace

int PipeBoard::Openings(PipeType type, int turns) {
    switch (type) {
    case PipeType::WaterSource:
        return Turn(North, turns);
    case PipeType::Target:
        return Turn(South, turns);
    case PipeType::Straight:
        return Turn(North | South, turns);
    case PipeType::Curvy:
        return Turn(North | West, turns);
    }
    return 0;
}

// The result must agree with the templates in Openings: the source opens North, so its one turn
// makes it open East, and the target goes from South to West.
int PipeBoard::StartTurns(PipeType type, PipeStatus status) {
    switch (type) {
    case PipeType::WaterSource:
    case PipeType::Target:
        return 1;
    case PipeType::Straight:
        return 0;
    case PipeType::Curvy:
        switch (status) {
        case PipeStatus::TopRight:
            return 1;
        case PipeStatus::BottomLeft:
            return 2;
        case PipeStatus::BottomRight:
            return 3;
        default:
            return 0;
        }
    }
    return 0;
}

// Pieces without a type are left out, so an index into pieces_ need not match one into pipeDatas.
PipeBoard::PipeBoard(const LevelData& level) {
    for (const PipeData& d : level.pipeDatas)
        if (d.hasType) pieces_.push_back({d.pipeType, d.Row(), d.Column(), StartTurns(d.pipeType, d.pipeStatus)});
}

// Any position may be asked for, even a negative one off the edge: it matches no piece and gives
// -1.
int PipeBoard::IndexAt(int row, int column) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].row == row && pieces_[i].column == column) return static_cast<int>(i);
    return -1;
}

std::vector<bool> PipeBoard::Watered() const {
    std::vector<bool> wet(pieces_.size(), false);
    std::vector<int> open;
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].type == PipeType::WaterSource) {
            // Marked when pushed, not when popped, so a piece enters the list once and a ring of
            // pipes cannot loop forever.
            wet[i] = true;
            open.push_back(static_cast<int>(i));
        }
    while (!open.empty()) {
        const Piece& p = pieces_[static_cast<std::size_t>(open.back())];
        open.pop_back();
        const int sides = Openings(p.type, p.turns);
        for (int side : {North, East, South, West}) {
            if (!(sides & side)) continue;
            int r = p.row, c = p.column;
            Step(side, r, c);
            const int j = IndexAt(r, c);
            if (j < 0 || wet[static_cast<std::size_t>(j)]) continue;
            const Piece& q = pieces_[static_cast<std::size_t>(j)];
            // Both ends must open to each other. A source opening East (2) beside an upright
            // straight piece (5) fails, since 5 & West 8 is 0.
            if (Openings(q.type, q.turns) & Opposite(side)) {
                wet[static_cast<std::size_t>(j)] = true;
                open.push_back(j);
            }
        }
    }
    return wet;
}

bool PipeBoard::IsSolved() const {
    auto wet = Watered();
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].type == PipeType::Target && wet[i]) return true;
    return false;
}

std::optional<std::vector<int>> PipeBoard::Solve() const {
    // Every turnable piece has two ends, so water runs in a single line from the source:
    // follow it, trying each turn of the next piece that takes the water in.
    std::vector<int> turns;
    // Holds the pieces on the line being tried, so the line cannot cross itself and the recursion
    // goes no deeper than the number of pieces.
    std::vector<bool> used(pieces_.size(), false);
    for (const Piece& p : pieces_)
        turns.push_back(p.turns);
    std::function<bool(int, int)> from = [&](int index, int side) -> bool {
        int r = pieces_[static_cast<std::size_t>(index)].row, c = pieces_[static_cast<std::size_t>(index)].column;
        Step(side, r, c);
        const int j = IndexAt(r, c);
        if (j < 0 || used[static_cast<std::size_t>(j)]) return false;
        const Piece& q = pieces_[static_cast<std::size_t>(j)];
        const int in = Opposite(side);
        if (q.type == PipeType::Target) return (Openings(q.type, q.turns) & in) != 0;
        if (q.type == PipeType::WaterSource) return false;
        used[static_cast<std::size_t>(j)] = true;
        // A straight piece looks the same after two turns (5, 10, 5), so trying more would repeat
        // the search.
        const int distinct = q.type == PipeType::Straight ? 2 : 4;
        for (int t = 0; t < distinct; ++t) {
            const int sides = Openings(q.type, t);
            if (!(sides & in)) continue;
            turns[static_cast<std::size_t>(j)] = t;
            // Removing the entry side leaves the single exit that Step needs: a curve open to 3,
            // entered from East 2, goes on through North 1.
            if (from(j, sides & ~in)) return true;
        }
        // Dead end: the piece is freed for another route and gets its own turn back, so the answer
        // changes only pieces on the final line.
        used[static_cast<std::size_t>(j)] = false;
        turns[static_cast<std::size_t>(j)] = q.turns;
        return false;
    };
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].type != PipeType::WaterSource) continue;
        const int sides = Openings(pieces_[i].type, pieces_[i].turns);
        for (int side : {North, East, South, West})
            if ((sides & side) && from(static_cast<int>(i), side)) return turns;
    }
    return std::nullopt;
}
