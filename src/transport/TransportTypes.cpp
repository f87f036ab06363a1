/*
 * Ties string names to the C++ types for ships, ridden vehicles, pets and the model shop, and
 * string keys to pointers to their members. Three file-local helpers each cover one group through
 * chained builder calls, and one public function runs them after the player and buy registrations.
 * Where a Base call names a type registered here, that type's registration comes earlier. The keys
 * are separate from the C++ identifiers, so renaming a member leaves its key as it was, and a
 * member without a Field call is not bound here.
 */
#include "src/transport/TransportTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/Player.h"
#include "src/player/PlayerTypes.h"
#include "src/player/bag/FishBag.h"
#include "src/progress/buy/BuyTypes.h"
#include "src/progress/buy/GetBonusFollowPoint.h"
#include "src/transport/BoatEngine.h"
#include "src/transport/GetRandomVehiclePoint.h"
#include "src/transport/GetShipPoint.h"
#include "src/transport/ModelGUI.h"
#include "src/transport/ModelItem.h"
#include "src/transport/ModelTab.h"
#include "src/transport/ModelWearer.h"
#include "src/transport/Pet.h"
#include "src/transport/PetAgent.h"
#include "src/transport/PetAnimator.h"
#include "src/transport/PetGUI.h"
#include "src/transport/PetItem.h"
#include "src/transport/PetManager.h"
#include "src/transport/PlayerVehicleManager.h"
#include "src/transport/Ship.h"
#include "src/transport/ShipDockPoint.h"
#include "src/transport/ShipMover.h"
#include "src/transport/ShopGUI.h"
#include "src/transport/TransportBonusPoint.h"
#include "src/transport/Vehicle.h"
#include "src/transport/WaterVehicle.h"

namespace {

// Also holds TransportBonusPoint, which is no ship type itself but is the base GetShipPoint names.
void RegisterShipTypes() {
    using engine::RegisterComponent;
    RegisterComponent<BoatEngine>("BoatEngine")
        .Field("balanceAngle", &BoatEngine::balanceAngle)
        .Field("maxAngle", &BoatEngine::maxAngle)
        .Field("minAngle", &BoatEngine::minAngle)
        .Field("rotateSpeed", &BoatEngine::rotateSpeed)
        .Field("reduceSpeed", &BoatEngine::reduceSpeed)
        .Field("angleInputStrength", &BoatEngine::angleInputStrength);
    // The upper-case force and angle names are registered as fields like the tunables around them,
    // so they belong to the same set of keys despite looking like constants.
    RegisterComponent<ShipMover>("ShipMover")
        .Field("graphic", &ShipMover::graphic)
        .Field("boat", &ShipMover::boat)
        .Field("wake", &ShipMover::wake)
        .Field("baseMovementSpeed", &ShipMover::baseMovementSpeed)
        .Field("engine", &ShipMover::engine)
        .Field("character", &ShipMover::character)
        .Field("rotationSpeed", &ShipMover::rotationSpeed)
        .Field("speedUpdateStrength", &ShipMover::speedUpdateStrength)
        .Field("INNER_FORCE_POWER", &ShipMover::INNER_FORCE_POWER)
        .Field("INNER_FORCE_REDUCE", &ShipMover::INNER_FORCE_REDUCE)
        .Field("Z_ANGLE_INPUT_STRENGTH", &ShipMover::Z_ANGLE_INPUT_STRENGTH)
        .Field("OUTER_FORCE_CLAMP", &ShipMover::OUTER_FORCE_CLAMP);
    RegisterComponent<Ship>("Ship")
        .Field("activeCFT", &Ship::activeCFT)
        .Field("maxObject", &Ship::maxObject)
        .Field("collectPosition", &Ship::collectPosition)
        .Field("fishBag", &Ship::fishBag)
        .Field("smokeParticle", &Ship::smokeParticle)
        .Field("mover", &Ship::mover)
        .Field("playerModel", &Ship::playerModel)
        .Field("activeSound", &Ship::activeSound)
        .Field("bonusCapacity", &Ship::bonusCapacity)
        .Field("reduceTimeCatch", &Ship::reduceTimeCatch);
    RegisterComponent<ShipDockPoint>("ShipDockPoint")
        .Field("mainShip", &ShipDockPoint::mainShip)
        .Field("player", &ShipDockPoint::player)
        .Field("mainCollider", &ShipDockPoint::mainCollider)
        .Field("berth", &ShipDockPoint::berth);
    RegisterComponent<TransportBonusPoint>("TransportBonusPoint")
        .Base<BaseInteractionPoint>()
        .Field("getBonusFollowPoint", &TransportBonusPoint::getBonusFollowPoint)
        .Field("buyRequire", &TransportBonusPoint::buyRequire)
        .Field("closeWhenBonus", &TransportBonusPoint::closeWhenBonus);
    // Names only its direct base; BaseInteractionPoint is reached through TransportBonusPoint's
    // own Base call, which keeps the chain in one place.
    RegisterComponent<GetShipPoint>("GetShipPoint")
        .Base<TransportBonusPoint>()
        .Field("ship", &GetShipPoint::ship)
        .Field("dockPoint", &GetShipPoint::dockPoint)
        .Field("title", &GetShipPoint::title)
        .Field("iconSprite", &GetShipPoint::iconSprite);
}

void RegisterVehicleTypes() {
    using engine::RegisterComponent;
    // The data member has no key, so this registration does not fill it. Vehicle::BeEquiped does
    // nothing while it is null, so code has to set it before the vehicle is equipped.
    RegisterComponent<Vehicle>("Vehicle")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("_mAnimator", &Vehicle::_mAnimator)
        .Field("seat", &Vehicle::seat);
    // Adds no keys because the class adds no members, but it still needs its own name to be told
    // apart from a plain Vehicle.
    RegisterComponent<WaterVehicle>("WaterVehicle").Base<Vehicle>();
    RegisterComponent<PlayerVehicleManager>("PlayerVehicleManager")
        .Field("vehicleParents", &PlayerVehicleManager::vehicleParents)
        .Field("groundVehicles", &PlayerVehicleManager::groundVehicles)
        .Field("waterVehicles", &PlayerVehicleManager::waterVehicles);
    // The key vehicleType is bound to the member called type, so a search for the key will not
    // lead to the member. The two vehicle lists share their key names with PlayerVehicleManager
    // but are separate members, so a change to one type's lists does not reach the other.
    RegisterComponent<GetRandomVehiclePoint>("GetRandomVehiclePoint")
        .Base<TransportBonusPoint>()
        .Field("modelParent", &GetRandomVehiclePoint::modelParent)
        .Field("caller", &GetRandomVehiclePoint::caller)
        .Field("vehicleType", &GetRandomVehiclePoint::type)
        .Field("groundVehicles", &GetRandomVehiclePoint::groundVehicles)
        .Field("waterVehicles", &GetRandomVehiclePoint::waterVehicles)
        .Field("timeBonus", &GetRandomVehiclePoint::timeBonus);
}

void RegisterPetAndModelTypes() {
    using engine::RegisterComponent;
    RegisterComponent<PetAgent>("PetAgent")
        .Field("speed", &PetAgent::speed)
        .Field("acceleration", &PetAgent::acceleration)
        .Field("angularSpeed", &PetAgent::angularSpeed)
        .Field("stoppingDistance", &PetAgent::stoppingDistance)
        .Field("slowRadius", &PetAgent::slowRadius)
        .Field("groundLayers", &PetAgent::groundLayers);
    RegisterComponent<PetAnimator>("PetAnimator")
        .Field("idleTypeCount", &PetAnimator::idleTypeCount)
        .Field("lerpSpeed", &PetAnimator::lerpSpeed)
        .Field("animator", &PetAnimator::animator);
    // Keys repeat the members' own spelling, so Caller and TimeDelayRotate start in upper case and
    // the others in lower case.
    RegisterComponent<Pet>("Pet")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("Caller", &Pet::Caller)
        .Field("stopRange", &Pet::stopRange)
        .Field("catchUpDistance", &Pet::catchUpDistance)
        .Field("followTarget", &Pet::followTarget)
        .Field("TimeDelayRotate", &Pet::TimeDelayRotate)
        .Field("environmentChecker", &Pet::environmentChecker);
    RegisterComponent<PetManager>("PetManager")
        .Field("petPrefab", &PetManager::petPrefab)
        .Field("petSpawn", &PetManager::petSpawn);
    // A data item is registered with a pair of types, the component and its data type: PetItem
    // goes with PetData here, as ModelItem goes with ModelData below.
    RegisterDataItem<PetItem, PetData>("PetItem")
        .Field("watchText", &PetItem::watchText)
        .Field("usingGroup", &PetItem::usingGroup)
        .Field("watchButton", &PetItem::watchButton)
        .Field("useButton", &PetItem::useButton)
        .Field("buyButton", &PetItem::buyButton)
        .Field("priceText", &PetItem::priceText)
        .Field("priceImage", &PetItem::priceImage);
    RegisterListItem<PetItemList>("PetItemList");
    RegisterComponent<PetGUI>("PetGUI").Base<BasePopupGUI>().Field("pets", &PetGUI::pets);

    RegisterTab<ModelTab>("ModelTab");
    RegisterDataItem<ModelItem, ModelData>("ModelItem")
        .Field("lockGroup", &ModelItem::lockGroup)
        .Field("usingGroup", &ModelItem::usingGroup)
        .Field("useButton", &ModelItem::useButton)
        .Field("buyButton", &ModelItem::buyButton)
        .Field("priceText", &ModelItem::priceText)
        .Field("priceImage", &ModelItem::priceImage);
    RegisterListItem<ModelItemList>("ModelItemList");
    RegisterGroupGUI<ModelGUI>("ModelGUI").Field("listModel", &ModelGUI::listModel);
    // ShopGUI binds the listModel member reached through ModelGUI, so renaming or moving that
    // member touches both of these lines.
    RegisterGroupGUI<ShopGUI>("ShopGUI").Field("listModel", &ModelGUI::listModel);
    RegisterComponent<ModelWearer>("ModelWearer")
        .Field("modelData", &ModelWearer::modelData)
        .Field("wearers", &ModelWearer::wearers)
        .Field("slot", &ModelWearer::slot)
        .Field("hideSlotMesh", &ModelWearer::hideSlotMesh);
}

} // namespace

void RegisterTransportTypes() {
    // The helpers below name BaseInteractionPoint, RecylableObject and BasePopupGUI as bases
    // without registering them, so those registrations have to come from elsewhere.
    RegisterPlayerTypes();
    RegisterBuyTypes();
    RegisterShipTypes();
    // Has to follow the ship helper to keep bases first, because GetRandomVehiclePoint names
    // TransportBonusPoint, which that helper registers.
    RegisterVehicleTypes();
    RegisterPetAndModelTypes();
}
