#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/BasePopupGUI.h"

#include <functional>

/// The small reward popup of the bonus offers: a title, a picture and the reward, paid after a
/// rewarded video ("collect reward") when ads may be shown, at once otherwise.
/// Opened with [title, icon sprite name, reward text, callback(bool)]; the texts and the sprite
/// name are std::string or const char*, the callback a std::function<void(bool)>.
class CoinRewardGUI : public BasePopupGUI {
public:
    static constexpr const char* kAdPlacement = "collect reward";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Button> claimButton;
    /// Called once with true when the reward is claimed; closing the popup otherwise calls nothing.
    std::function<void(bool)> onReward;

    void SetUp() override;
    void Open(GuiParams initParams, std::function<void()> finish) override;
    /// The claim button: the video first when ads may be shown.
    void OnClickClaim();

private:
    void Claim(std::function<void(bool)> reward);

    engine::Subscription claimClick_;
    bool waitingVideo_ = false;
};
