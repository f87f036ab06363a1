/*
 * Keeps a limited number of buyers on the map, spawning at most one per check. Update asks the
 * caller, and when it fires SpawnCheck drops recycled buyers, compares the list with maxCustomer,
 * draws a position and an order, and hands both to SpawnCustomer. The cap is worked out in Start
 * and again at each level-up. A buyer leaves the list when it raises OnGoHome or, failing that, at
 * the next check that finds it recycled.
 */
#include "src/npc/CustomerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/aquarium/CashierDesk.h"
#include "src/aquarium/FishTank.h"
#include "src/core/PoolObjects.h"
#include "src/core/WeightRandomer.h"
#include "src/data/DataManager.h"
#include "src/npc/BuyerBot.h"

#include <algorithm>
#include <limits>

using BrivoExtension::Common::PoolObjects;

bool CustomerManager::IsUsable(FishTank* tank) {
    return tank && tank->IsUnlocked() && tank->gameObject().ActiveInHierarchy();
}

FishTank* CustomerManager::GetTank(const std::string& id) const {
    FishTank* first = nullptr;
    for (const CustomerTankData& d : fishTankDatas) {
        FishTank* t = d.Tank.Get();
        // A locked tank is hidden: a buyer sent there would wait at nothing.
        if (!IsUsable(t) || !t->FishData() || t->FishData()->ID != id) continue;
        // A tank that can serve now wins at once; otherwise the earliest usable match is returned,
        // so the caller must not take a result as stocked.
        if (!t->IsBroken() && t->CanPopFish()) return t;
        if (!first) first = t;
    }
    return first;
}

engine::GameObject* CustomerManager::GetNearestCustomerHomePosition(const glm::vec3& target) const {
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& r : customerHomePositions) {
        engine::GameObject* p = r.Get();
        if (!p) continue;
        const float d = glm::distance(p->transform().Position(), target);
        // Strictly nearer: on a tie the earlier one stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

engine::GameObject* CustomerManager::SpawnPosition() const {
    if (customerSpawnPositions.empty()) return nullptr;
    return customerSpawnPositions[static_cast<std::size_t>(
                                      engine::Random::Range(0, int(customerSpawnPositions.size())))]
        .Get();
}

int CustomerManager::GetMaxCustomerByLevel(int level) {
    // Level 3 allows 7; level 8 would allow 12 and is held at 10.
    return std::min(level + kCustomersOverLevel, kMaxCustomers);
}

int CustomerManager::WeightOf(const CustomerTankData& data, int level) const {
    // Must come first: with no entries last would be -1, and std::clamp needs an upper bound that
    // is not below the lower.
    if (data.Weights.empty()) return 0;
    const int last = static_cast<int>(data.Weights.size()) - 1;
    // With startLevel 3 and weights {5, 2, 1}, level 4 gives index 1 and weight 2; level 9 gives
    // index 6, held at 2, so weight 1. Levels below startLevel use the first entry.
    const int index = std::clamp(level - startLevel, 0, last);
    return data.Weights[static_cast<std::size_t>(index)];
}

std::optional<std::vector<MarinerRequirement>> CustomerManager::NewOrders(bool stockedOnly) const {
    const int level = DataManager::Level();
    BrivoExtension::Randomize::WeightRandomer<FishTank*> randomer;
    for (const CustomerTankData& d : fishTankDatas) {
        FishTank* t = d.Tank.Get();
        if (!IsUsable(t) || !t->FishData()) continue;
        if (stockedOnly && (t->IsBroken() || !t->CanPopFish())) continue;
        // A weight of 0 or less keeps the tank out of the draw, so the weights can switch a tank
        // off at a given level.
        if (const int w = WeightOf(d, level); w > 0) randomer.AddItem(t, w);
    }
    if (randomer.items.empty()) return std::nullopt;
    FishTank* chosen = randomer.GetRandomItem();
    if (!chosen) return std::nullopt;
    MarinerRequirement order;
    order.Product = chosen->FishDataPtr();
    order.CurrentQuantity = 0;
    order.TotalQuantity = 1;
    return std::vector<MarinerRequirement>{order};
}

int CustomerManager::SpawnedCount() const {
    return static_cast<int>(std::count_if(spawnedCustomers.begin(), spawnedCustomers.end(),
                                          [](const engine::Ref<BuyerBot>& b) { return b && b->IsAvailable(); }));
}

BuyerBot* CustomerManager::SpawnCustomer(const glm::vec3& startPosition, std::vector<MarinerRequirement> orders) {
    PoolObjects* pools = PoolObjects::Ins();
    if (!pools || !customerPrefabs) {
        engine::Log::Warningf("{}: no pool or buyer template", gameObject().Path());
        return nullptr;
    }
    BuyerBot* buyer = pools->SpawnObject(customerPrefabs.Get(), &transform());
    if (!buyer) return nullptr;
    // Manager, position and orders are all set before ResetStates, so it starts from this trip's
    // values and not those of the last one.
    buyer->SetManager(this);
    buyer->transform().SetPosition(startPosition);
    spawnedCustomers.emplace_back(buyer);
    buyer->SetOrders(std::move(orders));
    buyer->ResetStates();
    // One handler per buyer: a pooled buyer back for another trip replaces its old one.
    onGoHome_[buyer->gameObject().InstanceId()] =
        buyer->OnGoHome.Subscribe([this](BuyerBot& b) { OnCustomerGoHome(b); });
    return buyer;
}

void CustomerManager::OnCustomerGoHome(BuyerBot& buyer) {
    // Only the list entry goes; the subscription stays in onGoHome_ until the buyer's next spawn
    // replaces it or OnDestroy clears it.
    std::erase_if(spawnedCustomers, [&buyer](const engine::Ref<BuyerBot>& r) { return r.Get() == &buyer; });
}

void CustomerManager::OnLevelUp() {
    int cap = GetMaxCustomerByLevel(DataManager::Level());
    // At level 5 with a desk of 3 queue positions the cap is min(9, 3) = 3; without a desk it
    // stays 9.
    if (const CashierDesk* desk = cashierDesk.Get()) cap = std::min(cap, desk->QueueCount());
    maxCustomer = std::max(cap, 0);
}

void CustomerManager::SpawnCheck() {
    if (DataManager::Level() < startLevel) return;
    // Buyers recycled behind our back (given up on) no longer count.
    std::erase_if(spawnedCustomers, [](const engine::Ref<BuyerBot>& b) { return !b || !b->IsAvailable(); });
    if (static_cast<int>(spawnedCustomers.size()) >= maxCustomer) return;
    engine::GameObject* at = SpawnPosition();
    if (!at) return;
    auto orders = NewOrders();
    if (!orders) return;
    SpawnCustomer(at->transform().Position(), std::move(*orders));
}

void CustomerManager::Start() {
    // The subscription covers only later level-ups, so the first cap is worked out here.
    OnLevelUp();
    onLevelUp_ = DataManager::OnLevelUp.Subscribe([this] { OnLevelUp(); });
}

void CustomerManager::Update() {
    if (caller.Call()) SpawnCheck();
}

void CustomerManager::OnDestroy() {
    // Both kinds of handler capture this, so the subscriptions are let go with the manager.
    onLevelUp_ = {};
    onGoHome_.clear();
}
