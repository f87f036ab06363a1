#pragma once

#include "src/ui/follow/TransformFollowerUI.h"

#include <functional>

/// A follower panel that grants something when its button is used.
class BaseGetBonusFUI : public TransformFollowerUI {
public:
    std::function<void()> OnGetBonus;

    BaseGetBonusFUI& OnGet(std::function<void()> callback) {
        OnGetBonus = std::move(callback);
        return *this;
    }
    virtual void GetBonus() {
        if (OnGetBonus) OnGetBonus();
    }
};
