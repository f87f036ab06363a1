/*
 * Forwards the vehicle bonus's calls to the PlayerVehicleManager on the current player's object.
 * Each call goes through Manager, which returns null when there is no player or no such component.
 * The two queries then answer with a fallback and the two changes do nothing.
 */
#include "src/rewards/PlayerBonusVehicles.h"

#include "engine/core/GameObject.h"
#include "src/player/Player.h"
#include "src/transport/PlayerVehicleManager.h"

PlayerVehicleManager* PlayerBonusVehicles::Manager() {
    Player* player = Player::Current();
    return player ? player->gameObject().GetComponent<PlayerVehicleManager>() : nullptr;
}

VehicleType PlayerBonusVehicles::CurrentVehicleType() const {
    const PlayerVehicleManager* vehicles = Manager();
    // Ground is also the answer without a player, so it does not prove that a player is on land.
    return vehicles ? vehicles->CurrentVehicleType : VehicleType::Ground;
}

std::string PlayerBonusVehicles::UsingVehicleID(VehicleType type) const {
    const PlayerVehicleManager* vehicles = Manager();
    if (!vehicles) return {};
    const auto data = vehicles->GetUsingVehicle(type);
    return data ? data->ID : std::string();
}

void PlayerBonusVehicles::SetVehicle(VehicleType type, const std::shared_ptr<VehicleData>& vehicle) {
    if (PlayerVehicleManager* vehicles = Manager()) vehicles->SetVehicle(type, vehicle);
}

void PlayerBonusVehicles::ChangeToDefaultVehicle(VehicleType type) {
    if (PlayerVehicleManager* vehicles = Manager()) vehicles->ChangeToDefaultVehicle(type);
}
