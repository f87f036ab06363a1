#pragma once

#include "src/data/BaseData.h"

#include <string>

/// One reward of a calendar day or a quest: what it shows and what claiming it gives.
class RewardData : public BaseData {
public:
    /// The text shown beside the reward's picture.
    virtual std::string RewardContent() const { return {}; }
    /// Gives the reward to the player.
    virtual void Claim() {}
};
