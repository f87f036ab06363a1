#pragma once

#include "src/art/ArtCatalog.h"

#include <vector>

namespace game {

/// The boat the player sails ("Boat Hull", its outboard "Boat Motor", the foam "Boat Wake")
/// and the ridden vehicles ("Vehicle Scooter", "Vehicle Buggy", "Vehicle Jet Ski",
/// "Vehicle Speedboat", "Vehicle Sea Scooter"). All face +z; origins on the floor or the
/// waterline, centred.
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
    static engine::Mesh Buggy();
    static engine::Mesh JetSki();
    static engine::Mesh Speedboat();
    static engine::Mesh SeaScooter();
};

} // namespace game
