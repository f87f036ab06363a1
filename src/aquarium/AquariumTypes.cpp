/*
 * Registers the aquarium's components with the content registry under the names and keys that
 * content uses. The progress, marine and follow types are registered first, because components
 * below build on bases that this function does not register itself. Within the function Product
 * precedes MoneyProduct for the same reason. What is bound is the setup of each component;
 * callbacks, events and subscriptions are wired by code at run time.
 */
#include "src/aquarium/AquariumTypes.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/aquarium/ActionBubbleFP.h"
#include "src/aquarium/AddFishPoint.h"
#include "src/aquarium/AquariumModel.h"
#include "src/aquarium/AquariumQuest.h"
#include "src/aquarium/CashierDesk.h"
#include "src/aquarium/Door.h"
#include "src/aquarium/ExhibitionTankManager.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/FishTankModel.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/aquarium/MoneyGetPoint.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/aquarium/ReleaseFishPoint.h"
#include "src/aquarium/ShoppingTank.h"
#include "src/aquarium/ShowPopupTrigger.h"
#include "src/aquarium/TankCountFP.h"
#include "src/aquarium/TankManager.h"
#include "src/data/ListModelData.h"
#include "src/data/TankManagerConfigs.h"
#include "src/marine/FishManager.h"
#include "src/marine/MarineTypes.h"
#include "src/player/PlayerTrigger.h"
#include "src/progress/ProgressTypes.h"
#include "src/ui/follow/FollowTypes.h"

void RegisterAquariumTypes() {
    using BrivoExtension::Common::RecylableObject;
    using engine::RegisterComponent;
    // These three calls must stay ahead of the components. LockedFeature, IdentifiedObject,
    // RecylableObject, BaseFollowPoint and TransformFollowerUI are named as bases below but are
    // not registered in this function.
    RegisterProgressTypes();
    RegisterMarineTypes();
    game::RegisterFollowTypes();

    // Keys are matched as text, so the capital P of PipeLevel is part of the key even though the
    // others start in lower case.
    RegisterComponent<FishTank>("FishTank")
        .Base<LockedFeature>()
        .Field("fishData", &FishTank::fishData)
        .Field("breakOffObjects", &FishTank::breakOffObjects)
        .Field("spawnFishPoint", &FishTank::spawnFishPoint)
        .Field("repairFx", &FishTank::repairFx)
        .Field("cameraFT", &FishTank::cameraFT)
        .Field("upLevel", &FishTank::upLevel)
        .Field("infinityCapacity", &FishTank::infinityCapacity)
        .Field("PipeLevel", &FishTank::PipeLevel);
    RegisterComponent<TankManager>("TankManager")
        .Field("tanks", &TankManager::tanks)
        .Field("config", &TankManager::config);
    RegisterComponent<FishTankModel>("FishTankModel")
        .Field("obstacles", &FishTankModel::obstacles)
        .Field("normalModel", &FishTankModel::normalModel)
        .Field("brokenModel", &FishTankModel::brokenModel);
    // All three keys may be left unset: without modelData the data manager's tank models are used,
    // without modelParent the model goes under this object, and without autoInit nothing appears
    // until someone calls Init.
    RegisterComponent<AquariumModel>("AquariumModel")
        .Field("modelData", &AquariumModel::modelData)
        .Field("modelParent", &AquariumModel::modelParent)
        .Field("autoInit", &AquariumModel::autoInit);
    RegisterComponent<TankCountFUI>("TankCountFUI")
        .Base<TransformFollowerUI>()
        .Field("avatarImage", &TankCountFUI::avatarImage)
        .Field("quantityText", &TankCountFUI::quantityText)
        .Field("warningColor", &TankCountFUI::warningColor);
    RegisterComponent<TankCountFP>("TankCountFP").Base<BaseFollowPoint>();
    // The tap callback is not a key. It is handed over through Show and used up by the next tap,
    // so it has no lasting value to store.
    RegisterComponent<ActionBubbleFUI>("ActionBubbleFUI")
        .Base<TransformFollowerUI>()
        .Field("actionIconImage", &ActionBubbleFUI::actionIconImage)
        .Field("mainButton", &ActionBubbleFUI::mainButton);
    // The C++ parent is the template UIFollowPoint<ActionBubbleFUI>, but the registered base is
    // BaseFollowPoint, so that is where its inherited keys come from.
    RegisterComponent<ActionBubbleFP>("ActionBubbleFP").Base<BaseFollowPoint>();
    // Has to stay above MoneyProduct, which names Product as its base and gets the value key that
    // way.
    RegisterComponent<Product>("Product").Base<RecylableObject>().Field("value", &Product::value);
    RegisterComponent<MoneyProduct>("MoneyProduct")
        .Base<Product>()
        .Field("collectSound", &MoneyProduct::collectSound)
        .Field("trigger", &MoneyProduct::trigger)
        .Field("collectFx", &MoneyProduct::collectFx);
    RegisterComponent<MoneyContainer>("MoneyContainer")
        .Base<IdentifiedObject>()
        .Field("productData", &MoneyContainer::productData)
        .Field("productPrefab", &MoneyContainer::productPrefab)
        .Field("distanceX", &MoneyContainer::distanceX)
        .Field("distanceY", &MoneyContainer::distanceY)
        .Field("distanceZ", &MoneyContainer::distanceZ)
        .Field("rowCount", &MoneyContainer::rowCount)
        .Field("colCount", &MoneyContainer::colCount)
        .Field("maxLayerCount", &MoneyContainer::maxLayerCount)
        .Field("defaultMoney", &MoneyContainer::defaultMoney);
    RegisterComponent<MoneyGetPoint>("MoneyGetPoint")
        .Field("baseMoneyReward", &MoneyGetPoint::baseMoneyReward)
        .Field("timeCoolDown", &MoneyGetPoint::timeCoolDown)
        .Field("graphic", &MoneyGetPoint::graphic);
    // The key hightlighter is spelled exactly like the member. Content has to use the same
    // spelling, so changing the string here means changing the content along with it.
    RegisterComponent<ReleaseFishPoint>("ReleaseFishPoint")
        .Field("releaseCaller", &ReleaseFishPoint::releaseCaller)
        .Field("hightlighter", &ReleaseFishPoint::hightlighter)
        .Field("releasePoint", &ReleaseFishPoint::releasePoint)
        .Field("fishManagers", &ReleaseFishPoint::fishManagers);
    // The class starts these at 3 fish, price 0 and closeOnBonus true. With price 0, GetBonus
    // skips the coin step; a quantity of 0 or less, or no tank, makes it refuse with a warning.
    RegisterComponent<AddFishPoint>("AddFishPoint")
        .Field("quantity", &AddFishPoint::quantity)
        .Field("tank", &AddFishPoint::tank)
        .Field("price", &AddFishPoint::price)
        .Field("closeOnBonus", &AddFishPoint::closeOnBonus);
    RegisterComponent<ExhibitionTankManager>("ExhibitionTankManager")
        .Field("queuePositions", &ExhibitionTankManager::queuePositions)
        .Field("visitPositions", &ExhibitionTankManager::visitPositions)
        .Field("botPrefab", &ExhibitionTankManager::botPrefab)
        .Field("firstVisitPosition", &ExhibitionTankManager::firstVisitPosition)
        .Field("maxViewingCustomer", &ExhibitionTankManager::maxViewingCustomer)
        .Field("caller", &ExhibitionTankManager::caller)
        .Field("queueCaller", &ExhibitionTankManager::queueCaller)
        .Field("spawnPosition", &ExhibitionTankManager::spawnPosition)
        .Field("goHomePosition", &ExhibitionTankManager::goHomePosition)
        .Field("tanks", &ExhibitionTankManager::tanks);
    RegisterComponent<ShoppingTank>("ShoppingTank").Field("tankAnim", &ShoppingTank::tankAnim);
    // Two keys decide whether the desk can take money. With hasCashier set it works without a
    // player, otherwise a player must be standing in trigger. The number of queuePositions matters
    // too: with too few of them the first payment may never become possible, which the desk
    // reports once.
    RegisterComponent<CashierDesk>("CashierDesk")
        .Field("queuePositions", &CashierDesk::queuePositions)
        .Field("moneyContainer", &CashierDesk::moneyContainer)
        .Field("cashAudio", &CashierDesk::cashAudio)
        .Field("trigger", &CashierDesk::trigger)
        .Field("cashParticle", &CashierDesk::cashParticle)
        .Field("cashierSlot", &CashierDesk::cashierSlot)
        .Field("hasCashier", &CashierDesk::hasCashier);
    // Both door types have two leaves and a duration. This one is set up by an angle for each leaf
    // and also has ease and obstacles; DoorSliding shares a single distance and has neither.
    RegisterComponent<DoorOpening>("DoorOpening")
        .Field("leftDoor", &DoorOpening::leftDoor)
        .Field("rightDoor", &DoorOpening::rightDoor)
        .Field("leftAngle", &DoorOpening::leftAngle)
        .Field("rightAngle", &DoorOpening::rightAngle)
        .Field("timeDo", &DoorOpening::timeDo)
        .Field("ease", &DoorOpening::ease)
        .Field("obstacles", &DoorOpening::obstacles);
    RegisterComponent<DoorSliding>("DoorSliding")
        .Field("leftDoor", &DoorSliding::leftDoor)
        .Field("rightDoor", &DoorSliding::rightDoor)
        .Field("distance", &DoorSliding::distance)
        .Field("timeDo", &DoorSliding::timeDo);
    // Each key is one quest slot and may stay empty, since Add skips a quest that does not
    // resolve. The same quest put in two slots would receive progress from both events.
    RegisterComponent<AquariumQuest>("AquariumQuest")
        .Field("collectFishQuest", &AquariumQuest::collectFishQuest)
        .Field("fillFishTankQuest", &AquariumQuest::fillFishTankQuest)
        .Field("earnMoneyQuest", &AquariumQuest::earnMoneyQuest)
        .Field("useMoneyQuest", &AquariumQuest::useMoneyQuest)
        .Field("bonusVehicleQuest", &AquariumQuest::bonusVehicleQuest);
    // Registered by name alone: content can attach it but has no keys to set on it.
    RegisterComponent<ShowPopupTrigger>("ShowPopupTrigger");
}
