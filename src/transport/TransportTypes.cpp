#include "src/transport/TransportTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "src/player/Player.h"
#include "src/player/PlayerTypes.h"
#include "src/player/bag/FishBag.h"
#include "src/progress/buy/BuyTypes.h"
#include "src/progress/buy/GetBonusFollowPoint.h"
#include "src/transport/BoatEngine.h"
#include "src/transport/GetRandomVehiclePoint.h"
#include "src/transport/GetShipPoint.h"
#include "src/transport/PlayerVehicleManager.h"
#include "src/transport/Ship.h"
#include "src/transport/ShipDockPoint.h"
#include "src/transport/ShipMover.h"
#include "src/transport/TransportBonusPoint.h"
#include "src/transport/Vehicle.h"
#include "src/transport/WaterVehicle.h"

namespace {

void RegisterShipTypes() {
    using engine::RegisterComponent;
    RegisterComponent<BoatEngine>("BoatEngine")
        .Field("balanceAngle", &BoatEngine::balanceAngle)
        .Field("maxAngle", &BoatEngine::maxAngle)
        .Field("minAngle", &BoatEngine::minAngle)
        .Field("rotateSpeed", &BoatEngine::rotateSpeed)
        .Field("reduceSpeed", &BoatEngine::reduceSpeed)
        .Field("angleInputStrength", &BoatEngine::angleInputStrength);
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
    RegisterComponent<GetShipPoint>("GetShipPoint")
        .Base<TransportBonusPoint>()
        .Field("ship", &GetShipPoint::ship)
        .Field("dockPoint", &GetShipPoint::dockPoint)
        .Field("title", &GetShipPoint::title)
        .Field("iconSprite", &GetShipPoint::iconSprite);
}

void RegisterVehicleTypes() {
    using engine::RegisterComponent;
    RegisterComponent<Vehicle>("Vehicle").Base<BrivoExtension::Common::RecylableObject>().Field("_mAnimator",
                                                                                                &Vehicle::_mAnimator);
    RegisterComponent<WaterVehicle>("WaterVehicle").Base<Vehicle>();
    RegisterComponent<PlayerVehicleManager>("PlayerVehicleManager")
        .Field("vehicleParents", &PlayerVehicleManager::vehicleParents)
        .Field("groundVehicles", &PlayerVehicleManager::groundVehicles)
        .Field("waterVehicles", &PlayerVehicleManager::waterVehicles);
    RegisterComponent<GetRandomVehiclePoint>("GetRandomVehiclePoint")
        .Base<TransportBonusPoint>()
        .Field("modelParent", &GetRandomVehiclePoint::modelParent)
        .Field("caller", &GetRandomVehiclePoint::caller)
        .Field("vehicleType", &GetRandomVehiclePoint::type)
        .Field("groundVehicles", &GetRandomVehiclePoint::groundVehicles)
        .Field("waterVehicles", &GetRandomVehiclePoint::waterVehicles)
        .Field("timeBonus", &GetRandomVehiclePoint::timeBonus);
}

} // namespace

void RegisterTransportTypes() {
    RegisterPlayerTypes();
    RegisterBuyTypes();
    RegisterShipTypes();
    RegisterVehicleTypes();
}
