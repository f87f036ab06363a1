/*
 * Keeps two records per vehicle type, the default and the one in use, and at most one spawned
 * vehicle, that of the current type. Awake fills the records from the saved data; Start picks the
 * type by where the diver is and shows the first vehicle. Later changes of record go through
 * SetVehicle, which stores the record, respawns if the type is the current one, poses the rider
 * and raises OnSetVehicle. ChangeVehicle switches type by showing the record already stored. Until
 * Start has run, records are stored but nothing is spawned.
 */
#include "src/transport/PlayerVehicleManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/transport/Vehicle.h"

#include <algorithm>

using BrivoExtension::Common::PoolObjects;

namespace {
constexpr VehicleType kTypes[] = {VehicleType::Ground, VehicleType::Water};
} // namespace

PlayerVehicleManager* PlayerVehicleManager::Of(const engine::GameObject& player) {
    return player.GetComponent<PlayerVehicleManager>();
}

void PlayerVehicleManager::Awake() {
    // Sized first, so a type without a saved default keeps a null entry at its index instead of
    // shifting the others.
    defaultVehicles.resize(std::size(kTypes));
    if (const DataManager* dm = DataManager::Ins())
        if (const ListVehicleData* list = dm->AllVehicleDatas())
            for (VehicleType type : kTypes)
                if (auto saved = list->GetDefaultVehicle(type)) defaultVehicles[Index(type)] = saved;
    // Copies the pointers, so a ride that replaces an entry in use leaves the default to return
    // to.
    usingVehicles = defaultVehicles;
    onDefault_ = ListVehicleData::OnChangeDefaultVehicle.Subscribe([this](VehicleType type, VehicleData* vehicle) {
        if (!vehicle) return;
        const DataManager* dm = DataManager::Ins();
        const ListVehicleData* list = dm ? dm->AllVehicleDatas() : nullptr;
        // The event carries a raw pointer, while the records here share ownership, so the list's
        // own shared record is looked up by ID.
        if (auto record = list ? list->GetData(vehicle->ID) : nullptr) SetDefaultVehicle(type, record);
    });
}

void PlayerVehicleManager::Start() {
    // A diver loaded at sea rides its water vehicle from the first frame.
    const EnvirontmentChecker* env = GetComponentInChildren<EnvirontmentChecker>(true);
    CurrentVehicleType = env && env->IsOnSea ? VehicleType::Water : VehicleType::Ground;
    started_ = true;
    SetVehicle(CurrentVehicleType, GetUsingVehicle(CurrentVehicleType));
}

void PlayerVehicleManager::OnDestroy() {
    onDefault_ = {};
    for (auto& t : rideTimers_)
        t.Kill();
}

void PlayerVehicleManager::ChangeVehicle(VehicleType type) {
    // Asking for the type already ridden does nothing while its vehicle is shown or before Start.
    // After Start with nothing shown, for example because the spawn failed, the same type is let
    // through to try again.
    if (type == CurrentVehicleType && (currentVehicle_ || !started_)) return;
    CurrentVehicleType = type;
    if (!started_) return;
    ShowVehicle(GetUsingVehicle(type));
    if (const auto& data = GetUsingVehicle(type)) ApplyRiderPose(type, *data);
}

void PlayerVehicleManager::SetVehicle(VehicleType type, std::shared_ptr<VehicleData> data) {
    if (!data) {
        engine::Log::Warningf("'{}': no vehicle to ride as {}", gameObject().Name(), ListVehicleData::TypeName(type));
        return;
    }
    // Ends a timed ride of this type: left running, its timer would later put the default back
    // over the vehicle set here. The other type's timer is not touched.
    rideTimers_[Index(type)].Kill();
    if (usingVehicles.size() < std::size(kTypes)) usingVehicles.resize(std::size(kTypes));
    usingVehicles[Index(type)] = data;
    // A record for the other type is just stored; it appears when ChangeVehicle switches to that
    // type.
    if (type == CurrentVehicleType && started_) ShowVehicle(data);
    ApplyRiderPose(type, *data);
    OnSetVehicle(type, *data);
}

void PlayerVehicleManager::RideFor(VehicleType type, std::shared_ptr<VehicleData> data, float seconds) {
    if (!data) return;
    // Must come before the timer is stored, because SetVehicle kills the timer of this type. A
    // second ride therefore restarts the time: 30 seconds begun 10 seconds into an earlier ride
    // end at 40, not at the earlier ride's end.
    SetVehicle(type, data);
    engine::Ref<PlayerVehicleManager> self(this);
    rideTimers_[Index(type)] = engine::Tween::DelayedCall(std::max(0.0f, seconds), [self, type] {
                                   if (PlayerVehicleManager* m = self.Get()) m->ChangeToDefaultVehicle(type);
                               }).SetTarget(&gameObject());
}

void PlayerVehicleManager::ChangeToDefaultVehicle(VehicleType type) {
    SetVehicle(type, GetDefaultVehicle(type));
}

void PlayerVehicleManager::SetDefaultVehicle(VehicleType type, std::shared_ptr<VehicleData> vehicle) {
    if (!vehicle) return;
    if (defaultVehicles.size() < std::size(kTypes)) defaultVehicles.resize(std::size(kTypes));
    defaultVehicles[Index(type)] = vehicle;
    SetVehicle(type, vehicle);
}

std::shared_ptr<VehicleData> PlayerVehicleManager::GetDefaultVehicle(VehicleType type) const {
    return Index(type) < defaultVehicles.size() ? defaultVehicles[Index(type)] : nullptr;
}

std::shared_ptr<VehicleData> PlayerVehicleManager::GetUsingVehicle(VehicleType type) const {
    return Index(type) < usingVehicles.size() ? usingVehicles[Index(type)] : nullptr;
}

const VehicleData* PlayerVehicleManager::GetUsingVehicle() const {
    return GetUsingVehicle(CurrentVehicleType).get();
}

void PlayerVehicleManager::SetVehicleSpeed(float speed) {
    if (Vehicle* v = currentVehicle_.Get()) v->SetSpeed(speed);
}

void PlayerVehicleManager::SetCurrentVehicleActive(bool on) {
    // Remembered apart from the object, so a vehicle spawned while hidden starts hidden too.
    hidden_ = !on;
    if (Vehicle* v = currentVehicle_.Get()) v->gameObject().SetActive(on);
}

engine::GameObject* PlayerVehicleManager::GetVehicleParent(VehicleSlot slot) const {
    const auto i = static_cast<std::size_t>(slot);
    engine::GameObject* g = i < vehicleParents.size() ? vehicleParents[i].Get() : nullptr;
    return g ? g : &gameObject();
}

// Replaces the shown vehicle: the old one goes back to the pool first, then the new one is
// spawned, given its data, seated and equipped. CurrentVehicleType must already be the type of
// `data`, since the seat is recorded under it.
void PlayerVehicleManager::ShowVehicle(const std::shared_ptr<VehicleData>& data) {
    if (Vehicle* old = currentVehicle_.Get()) {
        old->gameObject().SetActive(true); // a vehicle hidden in the air goes back like any other
        old->Recyle();
    }
    currentVehicle_.Reset();
    // Clears the seat up front, so the early returns below leave the rider without the seat of a
    // recycled vehicle.
    SeatRider(CurrentVehicleType, nullptr);
    PoolObjects* pool = PoolObjects::Ins();
    if (!data || !pool || !data->Prefab) return;
    // A slot outside the enum is pulled to the nearest one: -1 becomes Root and 5 becomes Hips.
    const int slot = std::clamp(data->Slot, 0, int(VehicleSlot::Hips));
    auto* made = pool->SpawnObject(data->Prefab.Get(), &GetVehicleParent(VehicleSlot(slot))->transform());
    auto* vehicle = dynamic_cast<Vehicle*>(made);
    if (!vehicle) {
        engine::Log::Warningf("Vehicle '{}' has no Vehicle on its template", data->ID);
        if (made) made->Recyle();
        return;
    }
    // Set before SeatRider, which reads the slot through it to tell a worn vehicle from one sat
    // on.
    vehicle->data = data;
    currentVehicle_.Reset(vehicle);
    if (hidden_) vehicle->gameObject().SetActive(false);
    SeatRider(CurrentVehicleType, vehicle);
    if (Player* p = GetComponent<Player>()) vehicle->BeEquiped(*p);
    OnChangeVehicle(vehicle);
}

// The seat is passed on in the space of the model's parent. When it cannot be expressed there, or
// there is no vehicle, an empty seat is passed, which also replaces the previous one.
void PlayerVehicleManager::SeatRider(VehicleType type, const Vehicle* vehicle) {
    const Player* p = GetComponent<Player>();
    FishermanAnimator* a = p ? p->AnimationController() : nullptr;
    if (!a) return;
    const engine::Animator* model = a->animator.Get();
    std::optional<glm::vec3> seat = vehicle ? vehicle->SeatInParent() : std::nullopt;
    const engine::Transform* from = vehicle ? vehicle->transform().Parent() : nullptr;
    const engine::Transform* to = model ? model->transform().Parent() : nullptr;
    // A vehicle worn on the body moves with the pose: it cannot be what the pose sits on.
    const bool onBody = vehicle && vehicle->data && vehicle->data->Slot == int(VehicleSlot::Hips);
    if (seat && (!from || !to || onBody)) seat.reset();
    // The two parents differ, so the point goes out to world space through the vehicle's parent
    // and back in through the model's.
    if (seat && from != to) seat = to->InverseTransformPoint(from->TransformPoint(*seat));
    // Kept through a deep dive: the dive's pose leaves the seat alone and comes back to it.
    a->SetSeat(type, seat);
}

void PlayerVehicleManager::ApplyRiderPose(VehicleType type, const VehicleData& data) {
    const Player* p = GetComponent<Player>();
    // The deep dive owns the pose until it ends, then restores the ridden one.
    if (!p || p->isDeepDiving || type != CurrentVehicleType) return;
    if (FishermanAnimator* a = p->AnimationController()) a->ChangeVehicle(type, data.AnimationID);
}
