#pragma once

class Player;

/// Told when the player leaves the object's trigger.
class IPlayerExitTrigger {
public:
    virtual ~IPlayerExitTrigger() = default;
    virtual void OnPlayerExit(Player& player) = 0;
};
