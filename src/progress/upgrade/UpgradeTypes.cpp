/*
 * Binds the upgrade components' fields to string names in the engine's type registry. One function
 * does it all: the abstract base with its shared fields comes first, then the upgraders that name
 * it as their base, then the item and popup of the upgrade screen. Levels, subscriptions and
 * colours are not bound here, because the components work them out while running.
 */
#include "src/progress/upgrade/UpgradeTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/npc/BotMover.h"
#include "src/player/FisherMan.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/SwimSet.h"
#include "src/progress/upgrade/UpgradeGUI.h"
#include "src/progress/upgrade/UpgradeItem.h"
#include "src/progress/upgrade/Upgraders.h"

// A string here is the name a type or field goes by in the registry, so a member can be renamed in
// C++ while its string stays the same.
void RegisterUpgradeTypes() {
    using engine::RegisterComponent;
    // SetUpgradeLevel is pure virtual, so an Upgrader can't be created by itself; the derived
    // types refer to this registration through Base<Upgrader>().
    RegisterComponent<Upgrader>("Upgrader")
        .Field("upgradeData", &Upgrader::upgradeData)
        .Field("effect", &Upgrader::effect)
        .Field("upgradeCFT", &Upgrader::upgradeCFT)
        .Field("titleText", &Upgrader::titleText);
    RegisterComponent<PlayerSpeedUpgrader>("PlayerSpeedUpgrader")
        .Base<Upgrader>()
        .Field("mover", &PlayerSpeedUpgrader::mover);
    RegisterComponent<BagCapacityUpgrader>("BagCapacityUpgrader")
        .Base<Upgrader>()
        .Field("target", &BagCapacityUpgrader::target);
    RegisterComponent<DiveStyleUpgrader>("DiveStyleUpgrader")
        .Base<Upgrader>()
        .Field("swimSet", &DiveStyleUpgrader::swimSet)
        .Field("characterAnimationController", &DiveStyleUpgrader::characterAnimationController);
    // Both references are bound because SetUpgradeLevel serves the single bot and the list alike.
    RegisterComponent<BotSpeedUpgrader>("BotSpeedUpgrader")
        .Base<Upgrader>()
        .Field("mover", &BotSpeedUpgrader::mover)
        .Field("movers", &BotSpeedUpgrader::movers);
    // currentData is left out: the record is handed over through SetUp while running.
    RegisterComponent<UpgradeItem>("UpgradeItem")
        .Field("iconImage", &UpgradeItem::iconImage)
        .Field("nameText", &UpgradeItem::nameText)
        .Field("levelText", &UpgradeItem::levelText)
        .Field("adsCountText", &UpgradeItem::adsCountText)
        .Field("upgradePriceText", &UpgradeItem::upgradePriceText)
        .Field("adsUpgradeButton", &UpgradeItem::adsUpgradeButton)
        .Field("coinUpgradeButton", &UpgradeItem::coinUpgradeButton)
        .Field("maxObject", &UpgradeItem::maxObject)
        .Field("tutorial", &UpgradeItem::tutorial);
    RegisterComponent<UpgradeGUI>("UpgradeGUI")
        .Base<BasePopupGUI>()
        .Field("mainPopup", &UpgradeGUI::mainPopup)
        .Field("upgradeItemsParent", &UpgradeGUI::upgradeItemsParent)
        .Field("upgradeItemPrefab", &UpgradeGUI::upgradeItemPrefab)
        .Field("upgradeAudio", &UpgradeGUI::upgradeAudio);
}
