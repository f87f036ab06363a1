#pragma once

class Player;

/// Told (paced by the player) while the player stands in the object's trigger.
class IPlayerStayTrigger {
public:
    virtual ~IPlayerStayTrigger() = default;
    virtual void OnPlayerStay(Player& player) = 0;
};
