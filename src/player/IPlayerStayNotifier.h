#pragma once

/// Implemented by the player's trigger dispatcher (a component on the player's object): the
/// player calls it at its paced moments to tell the triggers it stands in that it is still there.
/// Enter and exit callbacks reach the dispatcher directly from physics.
class IPlayerStayNotifier {
public:
    virtual ~IPlayerStayNotifier() = default;
    virtual void NotifyStayingTriggers() = 0;
};
