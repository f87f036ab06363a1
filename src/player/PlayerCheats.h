#pragma once

#include "engine/event/Subscription.h"

#include <vector>

namespace engine {
class World;
}

/// The developer panel's requests the diver's side answers: more creatures in every swim area
/// that has opened, and every locked feature unlocked.
class PlayerCheats {
public:
    /// Three more free fish in each reached swim area; returns how many came.
    static int AddCreatures(engine::World& world);
    /// Unlocks every locked feature of the loaded scenes; returns how many were locked.
    static int UnlockAll(engine::World& world);
    /// Answers the panel's requests for as long as the tokens live.
    static std::vector<engine::Subscription> Listen(engine::World& world);
};
