#pragma once

/// Kind of a pipe piece, as level data stores it.
enum class PipeType { WaterSource = 0, Straight = 1, Curvy = 2, Target = 3 };

/// Orientation of a piece: the four corners for curved pieces, the two lines for the others.
enum class PipeStatus {
    None = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
    Horizontal = 5,
    Vertical = 6
};

enum class MiniGameStatus { InitLevel = 0, Play = 1, IsCheckWin = 2, Win = 3 };

/// Water enters a pipe at a `Start` connector and leaves at an `End` one.
enum class PipeConnectState { Start = 0, End = 1, None = 2 };
