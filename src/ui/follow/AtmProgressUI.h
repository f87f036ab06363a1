#pragma once

#include "engine/core/Ref.h"
#include "src/ui/follow/TransformFollowerUI.h"

namespace engine {
class Text;
}

/// The money an automatic teller holds, over it.
class AtmProgressUI : public TransformFollowerUI {
public:
    engine::Ref<engine::Text> moneyRewardText;

    void SetMoneyReward(int money);
};
