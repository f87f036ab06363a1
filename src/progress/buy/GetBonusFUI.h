#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"
#include "src/ui/follow/BaseGetBonusFUI.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
} // namespace engine

/// A panel over a bonus point: the bonus for creatures from the collection, or for a video.
class GetBonusFUI : public BaseGetBonusFUI {
public:
    static constexpr const char* kVideoPlacement = "get_bonus";

    /// Object carrying the panel's open and close animation.
    engine::Ref<engine::GameObject> anim;
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> watchAdsButton;
    engine::Ref<engine::Button> buyButton;
    QuantityData<MarinerData> buyRequire;

    /// A rewarded video asked for (placement, then whether it was watched to the end). Nothing
    /// is granted unless the ad side answers that it was.
    static inline engine::Event<const std::string&, std::function<void(bool)>> OnRequestRewardedVideo;

    void Open();
    GetBonusFUI& SetBuyRequire(const QuantityData<MarinerData>& require);
    GetBonusFUI& SetIcon(const std::string& icon);
    GetBonusFUI& SetTitle(const std::string& title);
    void Buy();
    void WatchAds();
    /// Grants, then tells the analytics by the panel's title.
    void GetBonus() override;
    /// Closes, then back to the pool.
    void Recyle() override;

protected:
    void OnCreate() override;

private:
    engine::Subscription onBuy_, onWatch_;
};
