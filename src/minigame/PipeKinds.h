#pragma once

#include "src/minigame/Pipe.h"

// The piece kinds content names; each behaves as its `type` says.
class WaterResourcePipe : public Pipe {};
class StraighPipe : public Pipe {};
class CurvyPipe : public Pipe {};
class TargetPipe : public Pipe {};
