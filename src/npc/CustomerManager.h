#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"
#include "src/marine/MarinerRequirement.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class BuyerBot;
class CashierDesk;
class FishTank;

/// A tank buyers may buy from, with its weight per level: entry i at startLevel + i, the last
/// one for every level above.
struct CustomerTankData {
    engine::Ref<FishTank> Tank;
    std::vector<int> Weights;
};

/// Spawns the map's buyers while the level allows, each with an order for one fish from an
/// unlocked tank chosen by level weights, under a cap of min(level + 4, 10, queue positions).
class CustomerManager : public engine::Behaviour {
public:
    static constexpr int kMaxCustomers = 10;
    static constexpr int kCustomersOverLevel = 4;

    int maxCustomer = 0;
    int startLevel = 0;
    engine::Ref<BuyerBot> customerPrefabs;
    std::vector<engine::Ref<engine::GameObject>> customerSpawnPositions;
    std::vector<CustomerTankData> fishTankDatas;
    std::vector<engine::Ref<engine::GameObject>> customerHomePositions;
    engine::Ref<CashierDesk> cashierDesk;
    BrivoExtension::Common::RandomDelayCaller caller;

    /// The first unlocked, whole tank of that kind, one with a fish to give before others; null
    /// when none is unlocked.
    FishTank* GetTank(const std::string& id) const;
    engine::GameObject* GetNearestCustomerHomePosition(const glm::vec3& target) const;
    CashierDesk* GetNearestCashierDesk() const { return cashierDesk.Get(); }
    engine::GameObject* SpawnPosition() const;
    static int GetMaxCustomerByLevel(int level);
    /// The entry's weight at `level`; an empty list weighs 0.
    int WeightOf(const CustomerTankData& data, int level) const;
    /// One fish from a tank drawn by weight among the unlocked ones (with `stockedOnly`, among
    /// those with a fish to give now); none when no such tank has a positive weight.
    std::optional<std::vector<MarinerRequirement>> NewOrders(bool stockedOnly = false) const;
    BuyerBot* SpawnCustomer(const glm::vec3& startPosition, std::vector<MarinerRequirement> orders);
    /// Runs one spawn check now (what each call of `caller` does).
    void SpawnCheck();

    int MaxCustomer() const { return maxCustomer; }
    const std::vector<engine::Ref<BuyerBot>>& SpawnedCustomers() const { return spawnedCustomers; }
    int SpawnedCount() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelUp();
    void OnCustomerGoHome(BuyerBot& buyer);
    static bool IsUsable(FishTank* tank);

    std::vector<engine::Ref<BuyerBot>> spawnedCustomers;
    std::unordered_map<std::uint64_t, engine::Subscription> onGoHome_;
    engine::Subscription onLevelUp_;
};
