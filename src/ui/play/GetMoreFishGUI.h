#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/BasePopupGUI.h"

#include <functional>
#include <vector>

/// The more-fish popup: a swinging wheel picks the multiplier; claiming (straight away on the
/// first opening, after a video on later ones) hands it to the caller and closes.
class GetMoreFishGUI : public BasePopupGUI {
public:
    static constexpr const char* kFirstOpenKey = "FIRST_OPEN_GET_MORE_FISH_GUI";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::UiImage> avatarImage;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::GameObject> spinner;
    engine::Ref<engine::Button> watchClaimButton;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> exitButton;
    std::function<void(int)> onReward;

    /// The multiplier of a wheel angle in degrees (any turn).
    static int Multiplier(float angle);
    int CurrentMultiplier() const;
    static bool IsFirstTimeOpen();
    void Claim();
    void WatchToClaim();

    /// [name (string), picture (sprite name), callback (int multiplier)].
    void Open(GuiParams initParams, std::function<void()> finish) override;
    void SetUp() override;
    void Update() override;

private:
    std::vector<engine::Subscription> clicks_;
    engine::Sequence exitTween_;
};
