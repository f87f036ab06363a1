#pragma once

#include <string>

/// The fish count shown over a tank. The world-anchored count follower implements it; a plain
/// label stands in until then.
class ITankCountIndicator {
public:
    virtual ~ITankCountIndicator() = default;
    virtual void SetAvatar(const std::string& avatar) = 0;
    virtual void UpdateQuantity(int quantity, int total) = 0;
    /// A short shake telling the player the tank is full.
    virtual void PlayWarningEffect() = 0;
};
