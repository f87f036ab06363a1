/*
 * Describes the play screens' components to the engine's type registry, giving each a name and
 * tying field names to members. Only settings and links to other objects are listed; state built
 * while running, such as subscriptions, tweens and row maps, is left out. A new member that should
 * be set from outside needs its own line here.
 */
#include "src/ui/play/PlayUiTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/aquarium/AquariumTypes.h"
#include "src/data/MarinerData.h"
#include "src/ui/GuiTypes.h"
#include "src/ui/play/CollectedMarinerIcon.h"
#include "src/ui/play/GetMoreFishGUI.h"
#include "src/ui/play/InventoryBar.h"
#include "src/ui/play/LevelUpGUI.h"
#include "src/ui/play/LimitedBagUI.h"
#include "src/ui/play/LimitedInventoryBar.h"
#include "src/ui/play/MarinerBagItem.h"
#include "src/ui/play/UnlimitedBagUI.h"

namespace game {

void RegisterPlayUiTypes() {
    // Comes first because popups below name BasePopupGUI as their base, and that type is not
    // registered in this function.
    RegisterGuiTypes();
    using engine::RegisterComponent;
    // The names are plain strings, so renaming a member leaves its string as it was. Change a
    // string only together with the data that uses it.
    RegisterComponent<InventoryBar>("InventoryBar")
        .Field("data", &InventoryBar::data)
        .Field("quantityText", &InventoryBar::quantityText)
        .Field("getPointBar", &InventoryBar::getPointBar)
        .Field("getSound", &InventoryBar::getSound);
    // The guard against repeated calculation is private working state and has no entry.
    RegisterComponent<LimitedInventoryBar>("LimitedInventoryBar")
        .Field("inventoryData", &LimitedInventoryBar::inventoryData)
        .Field("getButton", &LimitedInventoryBar::getButton)
        .Field("spawnPos", &LimitedInventoryBar::spawnPos)
        .Field("quantityText", &LimitedInventoryBar::quantityText)
        .Field("plusIcon", &LimitedInventoryBar::plusIcon)
        .Field("getPointBar", &LimitedInventoryBar::getPointBar)
        .Field("HeartTimer", &LimitedInventoryBar::HeartTimer);
    // The two durations are set per template; at their defaults of 0.5 s each, a flight lasts 1 s
    // in all.
    RegisterComponent<CollectedMarinerIcon>("CollectedMarinerIcon")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("avatar", &CollectedMarinerIcon::avatar)
        .Field("plusImage", &CollectedMarinerIcon::plusImage)
        .Field("timeMove", &CollectedMarinerIcon::timeMove)
        .Field("timeScale", &CollectedMarinerIcon::timeScale);
    // The spelling of "avatarHightLightAnim" and "alwayDisplay" follows the members and must be
    // kept in data too. The quantity is not listed, as it comes from the bag.
    RegisterComponent<MarinerBagItem>("MarinerBagItem")
        .Field("catchFishItemPrefab", &MarinerBagItem::catchFishItemPrefab)
        .Field("parentRect", &MarinerBagItem::parentRect)
        .Field("avatar", &MarinerBagItem::avatar)
        .Field("quantitiesText", &MarinerBagItem::quantitiesText)
        .Field("avatarHightLightAnim", &MarinerBagItem::avatarHightLightAnim)
        .Field("data", &MarinerBagItem::data)
        .Field("alwayDisplay", &MarinerBagItem::alwayDisplay);
    // Registered ahead of the two panels that build on it. availableItems is a list, while the map
    // of rows is filled from it in Awake.
    RegisterComponent<MarinerBagUI>("MarinerBagUI")
        .Field("bagItemPrefab", &MarinerBagUI::bagItemPrefab)
        .Field("bagItemParent", &MarinerBagUI::bagItemParent)
        .Field("getItemRect", &MarinerBagUI::getItemRect)
        .Field("availableItems", &MarinerBagUI::availableItems)
        .Field("playerPath", &MarinerBagUI::playerPath);
    // Lists only its own field; the row template, parents and player path belong to MarinerBagUI.
    // The count and capacity are read from the bag.
    RegisterComponent<LimitedBagUI>("LimitedBagUI")
        .Base<MarinerBagUI>()
        .Field("quantitiesText", &LimitedBagUI::quantitiesText);
    // Adds no fields, but needs its own name so that this panel's OnInit is the one that runs.
    RegisterComponent<UnlimitedBagUI>("UnlimitedBagUI").Base<MarinerBagUI>();
    // currentData is not listed, because Open receives the creature as a parameter.
    RegisterComponent<LevelUpGUI>("LevelUpGUI")
        .Base<BasePopupGUI>()
        .Field("levelText", &LevelUpGUI::levelText)
        .Field("fishIconImage", &LevelUpGUI::fishIconImage)
        .Field("fishPriceText", &LevelUpGUI::fishPriceText)
        .Field("fishNameText", &LevelUpGUI::fishNameText);
    // onReward is likewise left out: it is a callback that each fresh opening replaces.
    RegisterComponent<GetMoreFishGUI>("GetMoreFishGUI")
        .Base<BasePopupGUI>()
        .Field("titleText", &GetMoreFishGUI::titleText)
        .Field("avatarImage", &GetMoreFishGUI::avatarImage)
        .Field("multiplierText", &GetMoreFishGUI::multiplierText)
        .Field("spinner", &GetMoreFishGUI::spinner)
        .Field("watchClaimButton", &GetMoreFishGUI::watchClaimButton)
        .Field("claimButton", &GetMoreFishGUI::claimButton)
        .Field("exitButton", &GetMoreFishGUI::exitButton);
}

} // namespace game
