#pragma once

class Player;

/// Told when the player enters the object's trigger.
class IPlayerEnterTrigger {
public:
    virtual ~IPlayerEnterTrigger() = default;
    virtual void OnPlayerEnter(Player& player) = 0;
};
