/*
 * Describes the reward module's records and components to the engine, pairing each type and field
 * with a text name. RegisterRewardsTypes is the single entry point: it runs the shared
 * registrations first, then the bonus items, the reward and quest records, and last the components
 * of the daily screens. Within the groups a base such as BonusItemData, GetBonusPoint or
 * RewardData is registered ahead of the types that build on it. The text names are independent of
 * the C++ identifiers, so renaming a member leaves its registered name as it was.
 */
#include "src/rewards/RewardsTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/data/DataTypes.h"
#include "src/player/PlayerTypes.h"
#include "src/rewards/BonusDiveStyleData.h"
#include "src/rewards/BonusItemData.h"
#include "src/rewards/BonusItemDisplay.h"
#include "src/rewards/BonusItemGUI.h"
#include "src/rewards/BonusItemManager.h"
#include "src/rewards/BonusMoveSpeedData.h"
#include "src/rewards/BonusSpecialBagData.h"
#include "src/rewards/BonusVehicleData.h"
#include "src/rewards/CoinRewardGUI.h"
#include "src/rewards/DailyQuestGUI.h"
#include "src/rewards/DailyQuestItem.h"
#include "src/rewards/DailyQuestManager.h"
#include "src/rewards/DailyQuestNotification.h"
#include "src/rewards/DailyRewardGUI.h"
#include "src/rewards/DailyRewardManager.h"
#include "src/rewards/GetBonusItemPoint.h"
#include "src/rewards/GetBonusPoint.h"
#include "src/rewards/GetOtherBonusPoint.h"
#include "src/rewards/ListDailyQuestData.h"
#include "src/rewards/ListDailyRewardData.h"
#include "src/rewards/MarinerRewardData.h"
#include "src/rewards/MoneyRewardData.h"
#include "src/rewards/VehicleRewardData.h"
#include "src/ui/GuiTypes.h"

namespace {
// Covers the timed boosts, their manager and views, and the world points that hand them out.
void RegisterBonusItemTypes() {
    using engine::RegisterComponent;
    using engine::RegisterRecord;
    // The fields common to the boosts are listed once here; the boost records below name this type
    // as their base and add only what is their own.
    RegisterRecord<BonusItemData>("BonusItemData")
        .Base<BaseData>()
        .Field("TypeID", &BonusItemData::TypeID)
        .Field("TimeBonus", &BonusItemData::TimeBonus)
        .Field("Model", &BonusItemData::Model);
    RegisterRecord<BonusMoveSpeedData>("BonusMoveSpeedData")
        .Base<BonusItemData>()
        .Field("bonusValue", &BonusMoveSpeedData::bonusValue);
    // This record and the next register no fields of their own, just those that come with
    // BonusItemData.
    RegisterRecord<BonusDiveStyleData>("BonusDiveStyleData").Base<BonusItemData>();
    RegisterRecord<BonusSpecialBagData>("BonusSpecialBagData").Base<BonusItemData>();
    // VehicleType in the member pointer is the data member of that name, not the enum type it
    // shares the name with.
    RegisterRecord<BonusVehicleData>("BonusVehicleData")
        .Base<BonusItemData>()
        .Field("VehicleType", &BonusVehicleData::VehicleType)
        .Field("BonusVehicle", &BonusVehicleData::BonusVehicle);

    RegisterComponent<BonusItemManager>("BonusItemManager")
        .Field("configs", &BonusItemManager::configs)
        .Field("moneyAvatar", &BonusItemManager::moneyAvatar);
    RegisterComponent<BonusItemGUI>("BonusItemGUI")
        .Base<BasePopupGUI>()
        .Field("titleText", &BonusItemGUI::titleText)
        .Field("descriptionText", &BonusItemGUI::descriptionText)
        .Field("iconImage", &BonusItemGUI::iconImage)
        .Field("getButton", &BonusItemGUI::getButton);
    RegisterComponent<BonusItemDisplay>("BonusItemDisplay").Base<BonusItemView>();

    RegisterComponent<GetBonusPoint>("GetBonusPoint")
        .Base<BaseInteractionPoint>()
        .Field("getBonusFollowPoint", &GetBonusPoint::getBonusFollowPoint)
        .Field("buyRequire", &GetBonusPoint::buyRequire)
        .Field("closeWhenBonus", &GetBonusPoint::closeWhenBonus);
    // The panel anchor, price and closing switch come from GetBonusPoint, so only the boost to
    // start is added.
    RegisterComponent<GetBonusItemPoint>("GetBonusItemPoint")
        .Base<GetBonusPoint>()
        .Field("bonusData", &GetBonusItemPoint::bonusData);
    // The OnGetOtherBonus event is not a registered field; its listeners have to subscribe in
    // code.
    RegisterComponent<GetOtherBonusPoint>("GetOtherBonusPoint")
        .Base<GetBonusPoint>()
        .Field("title", &GetOtherBonusPoint::title)
        .Field("iconSprite", &GetOtherBonusPoint::iconSprite);
}

// Covers the plain data of the calendar and the quests, plus the look record that the calendar
// cells embed.
void RegisterRewardRecords() {
    using engine::RegisterRecord;
    // Has no fields because its text and its claim are virtual methods, which the money, creature
    // and vehicle records below override.
    RegisterRecord<RewardData>("RewardData").Base<BaseData>();
    // A quantity of zero or less is accepted here but gives nothing, since Claim returns early on
    // it.
    RegisterRecord<MoneyRewardData>("MoneyRewardData").Base<RewardData>().Field("quantity", &MoneyRewardData::quantity);
    RegisterRecord<MarinerRewardData>("MarinerRewardData")
        .Base<RewardData>()
        .Field("reward", &MarinerRewardData::reward);
    // The two fields work together: vehicleType picks the type whose default changes, and vehicle
    // is the one that becomes that default.
    RegisterRecord<VehicleRewardData>("VehicleRewardData")
        .Base<RewardData>()
        .Field("vehicleType", &VehicleRewardData::vehicleType)
        .Field("vehicle", &VehicleRewardData::vehicle);
    RegisterRecord<DailyRewardData>("DailyRewardData").Base<BaseData>().Field("Datas", &DailyRewardData::Datas);
    // Datas is inherited from the ListBaseData template, but the record names BaseData as its
    // base, so the list type registers the member itself. ListDailyQuestData below does the same.
    RegisterRecord<ListDailyRewardData>("ListDailyRewardData")
        .Base<BaseData>()
        .Field("Datas", &ListDailyRewardData::Datas);
    // Two bases are declared, so the quest is known both as common data and as quest progress.
    RegisterRecord<DailyQuestData>("DailyQuestData")
        .Base<BaseData>()
        .Base<IQuestProgress>()
        .Field("TotalProgress", &DailyQuestData::TotalProgress)
        .Field("Rewards", &DailyQuestData::Rewards)
        .Field("CompleteOtherQuests", &DailyQuestData::CompleteOtherQuests);
    RegisterRecord<ListDailyQuestData>("ListDailyQuestData")
        .Base<BaseData>()
        .Field("Datas", &ListDailyQuestData::Datas);
    // A plain value without a base. DailyRewardItem holds three of them, one each for the claimed,
    // locked and claimable states.
    RegisterRecord<DailyRewardItemLook>("DailyRewardItemLook")
        .Field("sprite", &DailyRewardItemLook::sprite)
        .Field("color", &DailyRewardItemLook::color);
}

// Covers the managers, popups and cells of the daily rewards and quests. It runs after
// RegisterRewardRecords, so the record types used in these fields are already registered.
void RegisterDailyComponents() {
    using engine::RegisterComponent;
    RegisterComponent<RewardItem>("RewardItem")
        .Field("setAvtNativeSize", &RewardItem::setAvtNativeSize)
        .Field("avatarImage", &RewardItem::avatarImage)
        .Field("rewardContentText", &RewardItem::rewardContentText);
    RegisterListItem<ListRewardItem>("ListRewardItem");
    // The private checked_ flag is left out on purpose of its role: it has to begin as false in
    // each manager for the new-day check to run.
    RegisterComponent<DailyRewardManager>("DailyRewardManager")
        .Field("listData", &DailyRewardManager::listData)
        .Field("isHackNewDay", &DailyRewardManager::isHackNewDay);
    // currentDay and rewardData are not listed because SetData fills them while the game runs; the
    // fields here are the references and looks set up beforehand.
    RegisterComponent<DailyRewardItem>("DailyRewardItem")
        .Field("bgImage", &DailyRewardItem::bgImage)
        .Field("titleText", &DailyRewardItem::titleText)
        .Field("rewardItems", &DailyRewardItem::rewardItems)
        .Field("claimedBg", &DailyRewardItem::claimedBg)
        .Field("unclaimBg", &DailyRewardItem::unclaimBg)
        .Field("claimableBg", &DailyRewardItem::claimableBg)
        .Field("claimedMark", &DailyRewardItem::claimedMark);
    RegisterComponent<DailyRewardGUI>("DailyRewardGUI")
        .Base<BasePopupGUI>()
        .Field("dailyItems", &DailyRewardGUI::dailyItems)
        .Field("claimButton", &DailyRewardGUI::claimButton);
    RegisterComponent<CoinRewardGUI>("CoinRewardGUI")
        .Base<BasePopupGUI>()
        .Field("titleText", &CoinRewardGUI::titleText)
        .Field("rewardText", &CoinRewardGUI::rewardText)
        .Field("iconImage", &CoinRewardGUI::iconImage)
        .Field("claimButton", &CoinRewardGUI::claimButton);
    RegisterComponent<DailyQuestManager>("DailyQuestManager").Field("allQuest", &DailyQuestManager::allQuest);
    RegisterComponent<DailyQuestItem>("DailyQuestItem")
        .Field("titleText", &DailyQuestItem::titleText)
        .Field("desText", &DailyQuestItem::desText)
        .Field("listReward", &DailyQuestItem::listReward)
        .Field("claimButton", &DailyQuestItem::claimButton)
        .Field("progressText", &DailyQuestItem::progressText)
        .Field("progressImage", &DailyQuestItem::progressImage)
        .Field("claimedGroup", &DailyQuestItem::claimedGroup);
    RegisterComponent<DailyQuestGUI>("DailyQuestGUI")
        .Base<BasePopupGUI>()
        .Field("itemPrefab", &DailyQuestGUI::itemPrefab)
        .Field("itemParent", &DailyQuestGUI::itemParent);
    RegisterComponent<DailyQuestNotification>("DailyQuestNotification").Field("tick", &DailyQuestNotification::tick);
}

} // namespace

// The shared registrations come before this module's own, which build on bases such as BaseData,
// BaseInteractionPoint and BasePopupGUI. Keep the records ahead of the components when adding a
// group.
void RegisterRewardsTypes() {
    RegisterPlayerTypes();
    game::RegisterDataTypes();
    game::RegisterGuiTypes();
    RegisterBonusItemTypes();
    RegisterRewardRecords();
    RegisterDailyComponents();
}
