#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/data/UpgradeData.h"
#include "src/ui/BasePopupGUI.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
class UpgradeItem;

/// The upgrade screen: one item per upgrade record. While an upgrade is shown in the world
/// the panel steps aside, and comes back when the show is over.
class UpgradeGUI : public BasePopupGUI {
public:
    engine::Ref<engine::GameObject> mainPopup;
    engine::Ref<engine::GameObject> upgradeItemsParent;
    /// A hidden item copied for each record.
    engine::Ref<UpgradeItem> upgradeItemPrefab;
    engine::AssetRef<engine::AudioClip> upgradeAudio;
    std::vector<engine::Ref<UpgradeItem>> upgradeItems;

    void SetUpList(const std::vector<std::shared_ptr<UpgradeData>>& datas);
    void SetUp() override;
    /// Levels may have changed since the last time (another screen, a restart): refreshed.
    void Open(GuiParams initParams, std::function<void()> finish) override;

private:
    friend struct UpgradeGUIRoutines;
    void OnItemUpgrade(UpgradeData& data);

    std::vector<engine::Subscription> itemUpgrades_;
    std::vector<std::shared_ptr<UpgradeData>> datas_;
    /// Bumped per upgrade, so only the last show brings the panel back.
    unsigned show_ = 0;
};
