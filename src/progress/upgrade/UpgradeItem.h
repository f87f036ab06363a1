#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/data/UpgradeData.h"
#include "src/game/RewardedVideoWatch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
} // namespace engine

/// One upgrade record on the upgrade screen: its level, price, video count and the two ways
/// of buying the next level. At the maximum level both buttons are hidden and refuse.
/// A price above the coins held shows on a greyed coin button.
class UpgradeItem : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> adsCountText;
    engine::Ref<engine::Text> upgradePriceText;
    engine::Ref<engine::Button> adsUpgradeButton;
    engine::Ref<engine::Button> coinUpgradeButton;
    engine::Ref<engine::GameObject> maxObject;
    engine::Ref<engine::GameObject> tutorial;
    std::shared_ptr<UpgradeData> currentData;

    /// Raised after a level was bought, with its record.
    engine::Event<UpgradeData&> OnUpgrade;

    void SetUp(std::shared_ptr<UpgradeData> data);
    void ResetStates();
    void UpgradeByCoin();
    void UpgradeByAds();

    void Start() override;

private:
    friend struct UpgradeItemWatch;
    void HookButtons();
    /// One more video counted toward the current level; the level is bought when enough.
    void CountWatch();
    void Upgrade(const std::string& method);

    /// Greys the coin button while the price is out of reach; it still takes taps, so a
    /// short purse gets the low-money warning.
    void ShowAffordable();

    std::vector<engine::Subscription> clicks_;
    engine::Subscription coinChange_;
    std::optional<engine::Color> coinButtonColor_;
    /// A video is on screen: further taps wait for its answer.
    RewardedVideoWatch video_;
};
