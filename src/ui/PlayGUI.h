#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/Singleton.h"
#include "src/ui/BonusItemView.h"

#include <vector>

/// The play screen of the map: level, the settings, shop and daily-quest buttons (the last
/// two shown from the levels the remote values give) and the row of running bonus timers.
class PlayGUI : public BrivoExtension::Common::Singleton<PlayGUI> {
public:
    engine::Ref<engine::Button> SettingButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> dailyQuestButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> bonusItemParent;
    engine::Ref<BonusItemView> bonusItemPrefab;
    std::vector<engine::Ref<BonusItemView>> instantiatedBonusItem;

    /// A bonus started or was extended: restarts the view of its kind, or adds one.
    void ShowBonusItem(const BonusTimerInfo& bonus);
    void OnFinishShowBonus(BonusItemView& view);
    /// Level text and which buttons the level unlocks.
    void Refresh();

    void Start() override;
    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    std::vector<engine::Subscription> subs_;
};
