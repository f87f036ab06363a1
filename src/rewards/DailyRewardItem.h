#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/rewards/DailyRewardData.h"
#include "src/rewards/ListRewardItem.h"

#include <memory>
#include <string>

/// The look of a calendar day in one of its states.
struct DailyRewardItemLook {
    std::string sprite;
    engine::Color color = engine::Color::White();
};

/// One day of the calendar screen: "Day N", its rewards, and a background that tells
/// claimed, claimable and still locked apart.
class DailyRewardItem : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> bgImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<ListRewardItem> rewardItems;
    DailyRewardItemLook claimedBg;
    DailyRewardItemLook unclaimBg;
    DailyRewardItemLook claimableBg;
    /// Shown over a claimed day.
    engine::Ref<engine::GameObject> claimedMark;
    int currentDay = 0;
    std::shared_ptr<DailyRewardData> rewardData;

    void SetData(int day, std::shared_ptr<DailyRewardData> data);
    /// The background from the saved state of the day.
    void RefreshBackground();
};
