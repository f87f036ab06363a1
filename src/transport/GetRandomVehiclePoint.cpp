/*
 * Offers one vehicle at a time and replaces it through PickNew, which draws from the list of the
 * point's type and then swaps the model. A new draw comes from the timer in Update, from a change
 * of the default vehicle, or after the player takes the offer. offered_ stays null until a draw
 * succeeds, and CanOffer is false for that time.
 */
#include "src/transport/GetRandomVehiclePoint.h"

#include "engine/core/GameObject.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/player/Player.h"
#include "src/player/PlayerTrigger.h"
#include "src/transport/PlayerVehicleManager.h"

#include <algorithm>
#include <functional>

using BrivoExtension::Common::PoolObjects;

std::shared_ptr<VehicleData> GetRandomVehiclePoint::Pick(const std::vector<std::shared_ptr<VehicleData>>& candidates,
                                                         const VehicleData* offered, const std::string& defaultID,
                                                         float random01) {
    std::vector<std::shared_ptr<VehicleData>> eligible;
    for (const auto& c : candidates) {
        if (!c || c->ID == defaultID) continue;
        if (offered && c->ID == offered->ID) continue;
        eligible.push_back(c);
    }
    if (eligible.empty()) return nullptr;
    // With 3 eligible vehicles, 0.5 gives 1.5 and so index 1; exactly 1.0 gives 3, which the min
    // below brings back to the last index, 2.
    const auto i = static_cast<std::size_t>(std::clamp(random01, 0.0f, 1.0f) * float(eligible.size()));
    return eligible[std::min(i, eligible.size() - 1)];
}

void GetRandomVehiclePoint::Awake() {
    TransportBonusPoint::Awake();
    // Seeding from the object's path gives points with different paths their own sequences,
    // without drawing on a shared generator.
    rng_.seed(static_cast<std::minstd_rand::result_type>(std::hash<std::string>{}(gameObject().Path())));
    // Pick never offers the default vehicle, so an offer that has just become the default is
    // replaced at once.
    onDefault_ = ListVehicleData::OnChangeDefaultVehicle.Subscribe([this](VehicleType t, VehicleData* v) {
        if (t == type && v && offered_ && v->ID == offered_->ID) PickNew();
    });
}

void GetRandomVehiclePoint::OnDestroy() {
    // The handler captures this, so the subscription must end with the object.
    onDefault_ = {};
}

std::vector<std::shared_ptr<VehicleData>> GetRandomVehiclePoint::Candidates() const {
    std::vector<std::shared_ptr<VehicleData>> out;
    for (const auto& v : type == VehicleType::Water ? waterVehicles : groundVehicles)
        out.push_back(v.asset);
    return out;
}

std::string GetRandomVehiclePoint::DefaultID() const {
    // The player's own vehicle manager takes precedence; the data table answers when there is no
    // player, manager or default. An empty ID is the last resort.
    if (const Player* p = Player::Current())
        if (const PlayerVehicleManager* m = PlayerVehicleManager::Of(p->gameObject()))
            if (auto d = m->GetDefaultVehicle(type)) return d->ID;
    const DataManager* dm = DataManager::Ins();
    const ListVehicleData* list = dm ? dm->AllVehicleDatas() : nullptr;
    return list ? list->GetDefaultVehicleID(type) : std::string();
}

void GetRandomVehiclePoint::PickNew() {
    auto next =
        Pick(Candidates(), offered_.get(), DefaultID(), std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_));
    // Keeps offer and model unchanged, for example when the list holds just the offered vehicle
    // and the default.
    if (!next) return;
    offered_ = std::move(next);
    ShowModel();
}

void GetRandomVehiclePoint::ShowModel() {
    // The old model is given back before the checks below, so an offer without a prefab shows
    // nothing rather than the previous vehicle.
    if (auto* old = currentModel_.Get()) old->Recyle();
    currentModel_.Reset();
    PoolObjects* pool = PoolObjects::Ins();
    if (!pool || !offered_ || !offered_->Prefab) return;
    engine::GameObject* parent = modelParent.Get();
    currentModel_.Reset(pool->SpawnObject(offered_->Prefab.Get(), parent ? &parent->transform() : &transform()));
}

void GetRandomVehiclePoint::Update() {
    const PlayerTrigger* t = trigger.Get();
    // Returning before caller.Call keeps the offer from changing under a player who is standing at
    // the point.
    if (t && t->StayingPlayer()) return;
    if (caller.Call()) PickNew();
}

std::string GetRandomVehiclePoint::IconSprite() const {
    return offered_ ? offered_->Avatar : std::string();
}

std::string GetRandomVehiclePoint::Title() const {
    return offered_ ? offered_->Name : std::string();
}

void GetRandomVehiclePoint::GetBonus(Player& player) {
    TransportBonusPoint::GetBonus(player);
    if (!offered_) return;
    // Lends the current offer before PickNew replaces it; the draw that follows then leaves out
    // the vehicle just lent.
    if (PlayerVehicleManager* m = PlayerVehicleManager::Of(player.gameObject())) m->RideFor(type, offered_, timeBonus);
    PickNew();
}
