#pragma once

class Fish;

/// Whoever runs a catch on a fish: told when the catch time has passed or the catch broke off.
/// Implemented by a component, so it lives exactly as long as that component.
class IFishCatcher {
public:
    virtual ~IFishCatcher() = default;
    virtual void CatchFish(Fish* fish) = 0;
    virtual void CancelCatch(Fish* fish) = 0;
};
