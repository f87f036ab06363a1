#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/data/PetData.h"
#include "src/game/RewardedVideoWatch.h"
#include "src/ui/BaseDataItem.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
} // namespace engine

/// One pet on the pet screen: locked, it is unlocked with its creature price or by watching its
/// rewarded videos to the end; unlocked, it is put to use (one pet at a time).
class PetItem : public BaseDataItem<PetData> {
public:
    static constexpr const char* kAdPlacement = "get_bonus";

    engine::Ref<engine::Text> watchText;
    engine::Ref<engine::GameObject> usingGroup;
    engine::Ref<engine::Button> watchButton;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> priceText;
    /// The picture of the creature the price is paid in.
    engine::Ref<engine::UiImage> priceImage;

    void SetData(std::shared_ptr<PetData> data) override;
    void Refresh();
    /// One rewarded video toward the unlock: counted at once when the game shows no ads,
    /// otherwise only when the video was watched to the end.
    void Watch();
    /// The creature price taken from the diver's collection; nothing changes when short.
    void Buy();
    void Unlock();
    /// Puts the pet to use and closes the pet screen.
    void Use();
    bool IsWaitingVideo() const { return video_.Waiting(); }

    void Awake() override;

private:
    void Hook();
    void CountWatch();
    PetData* Data() const { return HoldingData.get(); }

    std::vector<engine::Subscription> subs_;
    RewardedVideoWatch video_;
};
