#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// The shop's pieces: "Cashier Desk" (a counter, its front at +z, the top at kDeskHeight),
/// "Cashier Till" (a register standing on the counter), "Queue Line" (a dashed floor strip
/// kQueueLength long along +z from the origin, with posts at both ends), "Shopping Tank Frame"
/// and "Shopping Tank Water" (the tank a buyer carries, its base at the origin) and
/// "Cashier Cap" (a visor cap sitting on a visitor head at the crown) and "Cashier Gate" (a side
/// panel, kGateLength long along z, that closes the cashier's aisle at one end of the desk).
class CashierMeshes {
public:
    static constexpr float kDeskWidth = 3.0f;
    static constexpr float kDeskDepth = 1.0f;
    static constexpr float kDeskHeight = 1.05f;
    static constexpr float kQueueLength = 6.0f;
    static constexpr float kTankWidth = 0.44f;
    static constexpr float kTankHeight = 0.3f;
    static constexpr float kTankDepth = 0.3f;
    static constexpr float kGateLength = 1.8f;
    static constexpr float kGateHeight = 0.95f;

    static void AddTo(std::vector<ArtEntry>& entries);
    static engine::Mesh Desk();
    static engine::Mesh Till();
    static engine::Mesh QueueLine();
    static engine::Mesh ShoppingTankFrame();
    static engine::Mesh ShoppingTankWater();
    static engine::Mesh Cap();
    static engine::Mesh Gate();
};

} // namespace game
