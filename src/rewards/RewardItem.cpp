/*
 * Shows one reward's picture and text, passing empty strings for both when the data is null.
 */
#include "src/rewards/RewardItem.h"

void RewardItem::SetData(std::shared_ptr<RewardData> data) {
    Item<RewardData>::SetData(data);
    if (engine::UiImage* image = avatarImage.Get()) {
        image->SetSpriteName(data ? data->Avatar : std::string());
        // Has to follow the sprite change, because the native size is taken from the sprite in
        // place.
        if (setAvtNativeSize) image->SetNativeSize();
    }
    if (engine::Text* text = rewardContentText.Get()) text->SetText(data ? data->RewardContent() : std::string());
}
