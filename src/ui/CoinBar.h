#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

/// The coin counter: shows the balance and shakes when a payment is refused.
class CoinBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinText;

    bool IsPlayingWarning() const { return isPlayingWarning; }
    /// Shakes the counter unless a shake is already playing.
    void PlayWarning();
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    bool isPlayingWarning = false;
    engine::Tween shake_;
    engine::Subscription coinChange_;
    engine::Subscription warning_;
};
