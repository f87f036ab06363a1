#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/tween/TweenHandle.h"
#include "src/data/VehicleData.h"
#include "src/player/IPlayerVehicles.h"

#include <memory>
#include <vector>

enum class VehicleSlot { Root = 0, Hips = 1 };

class Vehicle;

/// The diver always rides something: a ground vehicle on land, a water vehicle at sea. Each
/// type has a saved default and a vehicle in use (the default at every start, a bonus may
/// replace it for a while). Sits on the player's object.
class PlayerVehicleManager : public engine::Behaviour, public IPlayerVehicles {
public:
    /// Attachment nodes indexed by VehicleSlot; the manager's own object stands in for a missing one.
    std::vector<engine::Ref<engine::GameObject>> vehicleParents;
    std::vector<engine::AssetRef<VehicleData>> groundVehicles;
    std::vector<engine::AssetRef<VehicleData>> waterVehicles;
    /// Indexed by VehicleType.
    std::vector<std::shared_ptr<VehicleData>> usingVehicles;
    std::vector<std::shared_ptr<VehicleData>> defaultVehicles;
    VehicleType CurrentVehicleType = VehicleType::Ground;

    /// After a vehicle object was made and shown.
    engine::Event<Vehicle*> OnChangeVehicle;
    /// After the vehicle in use of a type was set.
    engine::Event<VehicleType, const VehicleData&> OnSetVehicle;

    static PlayerVehicleManager* Of(const engine::GameObject& player);

    Vehicle* CurrentVehicle() const { return currentVehicle_.Get(); }

    void ChangeVehicle(VehicleType type) override;
    /// Null data is refused.
    void SetVehicle(VehicleType type, std::shared_ptr<VehicleData> data);
    /// The vehicle in use of `type` for `seconds`, then its default again.
    void RideFor(VehicleType type, std::shared_ptr<VehicleData> data, float seconds);
    void ChangeToDefaultVehicle(VehicleType type);
    void SetDefaultVehicle(VehicleType type, std::shared_ptr<VehicleData> vehicle);
    std::shared_ptr<VehicleData> GetDefaultVehicle(VehicleType type) const;
    const VehicleData* GetUsingVehicle() const override;
    std::shared_ptr<VehicleData> GetUsingVehicle(VehicleType type) const;
    VehicleType RiddenVehicleType() const override { return CurrentVehicleType; }
    void SetVehicleSpeed(float speed) override;
    void SetCurrentVehicleActive(bool on) override;
    engine::GameObject* GetVehicleParent(VehicleSlot slot) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowVehicle(const std::shared_ptr<VehicleData>& data);
    void ApplyRiderPose(VehicleType type, const VehicleData& data);
    /// Tells the diver's animator where the shown vehicle's seat is (or that there is none).
    void SeatRider(VehicleType type, const Vehicle* vehicle);
    static std::size_t Index(VehicleType type) { return static_cast<std::size_t>(type); }

    engine::Ref<Vehicle> currentVehicle_;
    engine::Subscription onDefault_;
    engine::TweenHandle rideTimers_[2];
    bool started_ = false;
    bool hidden_ = false;
};
