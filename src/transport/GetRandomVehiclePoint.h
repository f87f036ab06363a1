#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"
#include "src/data/VehicleData.h"
#include "src/transport/TransportBonusPoint.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace BrivoExtension::Common {
class RecylableObject;
}

/// A world point that shows a random vehicle and lends it for a while; it draws a new one from
/// time to time while nobody stands on it.
class GetRandomVehiclePoint : public TransportBonusPoint {
public:
    engine::Ref<engine::GameObject> modelParent;
    /// Paces the re-draws.
    BrivoExtension::Common::DelayCaller caller;
    VehicleType type = VehicleType::Ground;
    /// What a ground point and a water point draw from.
    std::vector<engine::AssetRef<VehicleData>> groundVehicles;
    std::vector<engine::AssetRef<VehicleData>> waterVehicles;
    /// Seconds the vehicle is lent.
    float timeBonus = 60.0f;

    /// One of `candidates` at `random01` (0..1), leaving out the one offered now and the default
    /// of the point's type; null when none is left.
    static std::shared_ptr<VehicleData> Pick(const std::vector<std::shared_ptr<VehicleData>>& candidates,
                                             const VehicleData* offered, const std::string& defaultID, float random01);

    const std::shared_ptr<VehicleData>& Offered() const { return offered_; }
    BrivoExtension::Common::RecylableObject* CurrentModel() const { return currentModel_.Get(); }
    /// The list of the point's type.
    std::vector<std::shared_ptr<VehicleData>> Candidates() const;
    /// Draws a new offer; with no eligible candidate the current one stays.
    void PickNew();

    std::string IconSprite() const override;
    std::string Title() const override;
    bool CanOffer() const override { return offered_ != nullptr; }
    void GetBonus(Player& player) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string DefaultID() const;
    void ShowModel();

    std::shared_ptr<VehicleData> offered_;
    engine::Ref<BrivoExtension::Common::RecylableObject> currentModel_;
    engine::Subscription onDefault_;
    /// Its own draws: the offers must not shift the random stream the rest of the game plays from.
    std::minstd_rand rng_;
};
