#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// The aquarium building and what stands in it: hall, sign, display tanks, and small markers
/// used around the map (catch ring, buy-zone pad, money).
class BuildingMeshes {
public:
    /// Footprint of the hall (x by z), centred on its origin, entrance on the -z side.
    static constexpr float kHallWidth = 22.0f;
    static constexpr float kHallDepth = 14.0f;
    static constexpr float kFloorTop = 0.1f;
    /// Inside of a display tank's water (x, y, z) and the height it starts at.
    static constexpr float kTankWidth = 2.8f;
    static constexpr float kTankHeight = 1.5f;
    static constexpr float kTankDepth = 1.4f;
    static constexpr float kTankBottom = 1.0f;

    static void AddTo(std::vector<ArtEntry>& entries);

    static engine::Mesh Hall();
    static engine::Mesh Sign();
    static engine::Mesh TankStand();
    static engine::Mesh TankFrame();
    static engine::Mesh TankWater();
    static engine::Mesh TankDecor(std::uint32_t seed);
    static engine::Mesh CatchRing();
    /// Steps of the catch ring's progress band ("Catch Ring Fill 1" to "... 16").
    static constexpr int kCatchRingFillSteps = 16;
    /// The progress band over the catch ring, `steps` sixteenths of the way round.
    static engine::Mesh CatchRingFill(int steps);
    static engine::Mesh ZonePad();
    static engine::Mesh MoneyStack();
};

} // namespace game
