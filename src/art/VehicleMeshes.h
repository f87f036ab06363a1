#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// The boat the player sails ("Boat Hull", its outboard "Boat Motor", the foam "Boat Wake")
/// and the ridden vehicles ("Vehicle Scooter", "Vehicle Buggy", "Vehicle Jet Ski",
/// "Vehicle Speedboat", "Vehicle Sea Scooter"), each with its solid body under the rider apart
/// ("Vehicle Jet Ski Hull", ...: what the rider's feet rest on and nothing of him enters). All
/// face +z; origins on the floor or the waterline under the vehicle's own origin.
class VehicleMeshes {
public:
    static void AddTo(std::vector<ArtEntry>& entries);
    /// Icons of the vehicles and the boat, under the names the vehicle table gives
    /// ("avatar_scooter", ..., "avatar_boat").
    static void RegisterAvatars();

    static engine::Mesh BoatHull();
    /// Pivot at the transom mount.
    static engine::Mesh BoatMotor();
    /// A flat V of foam trailing back from the origin, one unit long.
    static engine::Mesh BoatWake();
    static engine::Mesh Scooter();
    static engine::Mesh ScooterHull();
    static engine::Mesh Buggy();
    static engine::Mesh BuggyHull();
    static engine::Mesh JetSki();
    static engine::Mesh JetSkiHull();
    static engine::Mesh Speedboat();
    static engine::Mesh SpeedboatHull();
    static engine::Mesh SeaScooter();
    static engine::Mesh SeaScooterHull();
};

} // namespace game
