#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"
#include "src/ui/follow/BaseGetBonusFUI.h"

#include <string>

namespace engine {
class Button;
class Text;
class UiImage;
} // namespace engine

/// A panel that sells something for creatures from the player's collection.
class BuyFUI : public BaseGetBonusFUI {
public:
    engine::Ref<engine::UiImage> itemAvatarImage;
    engine::Ref<engine::UiImage> currencyAvatarImage;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> buyButton;
    QuantityData<MarinerData> buyRequire;

    void SetUp(const QuantityData<MarinerData>& require, const std::string& itemAvatar, const std::string& title);
    /// The buy button: grants only when the player could pay.
    void Buy();

protected:
    void OnCreate() override;

private:
    engine::Subscription onBuy_;
};
