#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/rewards/DailyQuestData.h"
#include "src/rewards/ListRewardItem.h"

#include <memory>
#include <vector>

/// One quest of the quest screen: name, description, progress, and its rewards until claimed.
class DailyQuestItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> desText;
    engine::Ref<ListRewardItem> listReward;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> progressText;
    /// Filled from 0 to 1 with the progress.
    engine::Ref<engine::UiImage> progressImage;
    /// Shown once the quest is claimed.
    engine::Ref<engine::GameObject> claimedGroup;

    const std::shared_ptr<DailyQuestData>& Data() const { return data_; }
    void SetData(std::shared_ptr<DailyQuestData> data);
    /// Everything shown from the saved state of the quest.
    void Refresh();
    void Claim();

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<DailyQuestData> data_;
    std::vector<engine::Subscription> subs_;
};
