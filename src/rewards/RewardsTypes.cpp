#include "src/rewards/RewardsTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/player/PlayerTypes.h"
#include "src/rewards/BonusDiveStyleData.h"
#include "src/rewards/BonusItemData.h"
#include "src/rewards/BonusItemDisplay.h"
#include "src/rewards/BonusItemGUI.h"
#include "src/rewards/BonusItemManager.h"
#include "src/rewards/BonusMoveSpeedData.h"
#include "src/rewards/BonusSpecialBagData.h"
#include "src/rewards/BonusVehicleData.h"
#include "src/rewards/GetBonusItemPoint.h"
#include "src/rewards/GetBonusPoint.h"
#include "src/rewards/GetOtherBonusPoint.h"
#include "src/ui/GuiTypes.h"

namespace {
void RegisterBonusItemTypes() {
    using engine::RegisterComponent;
    using engine::RegisterRecord;
    RegisterRecord<BonusItemData>("BonusItemData")
        .Base<BaseData>()
        .Field("TypeID", &BonusItemData::TypeID)
        .Field("TimeBonus", &BonusItemData::TimeBonus)
        .Field("Model", &BonusItemData::Model);
    RegisterRecord<BonusMoveSpeedData>("BonusMoveSpeedData")
        .Base<BonusItemData>()
        .Field("bonusValue", &BonusMoveSpeedData::bonusValue);
    RegisterRecord<BonusDiveStyleData>("BonusDiveStyleData").Base<BonusItemData>();
    RegisterRecord<BonusSpecialBagData>("BonusSpecialBagData").Base<BonusItemData>();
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
    RegisterComponent<GetBonusItemPoint>("GetBonusItemPoint")
        .Base<GetBonusPoint>()
        .Field("bonusData", &GetBonusItemPoint::bonusData);
    RegisterComponent<GetOtherBonusPoint>("GetOtherBonusPoint")
        .Base<GetBonusPoint>()
        .Field("title", &GetOtherBonusPoint::title)
        .Field("iconSprite", &GetOtherBonusPoint::iconSprite);
}
} // namespace

void RegisterRewardsTypes() {
    RegisterPlayerTypes();
    game::RegisterGuiTypes();
    RegisterBonusItemTypes();
}
