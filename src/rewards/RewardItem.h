#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/rewards/RewardData.h"
#include "src/ui/Item.h"

#include <memory>

/// One reward in a list: its picture and its text.
class RewardItem : public Item<RewardData> {
public:
    bool setAvtNativeSize = false;
    engine::Ref<engine::UiImage> avatarImage;
    engine::Ref<engine::Text> rewardContentText;

    void SetData(std::shared_ptr<RewardData> data) override;
};
