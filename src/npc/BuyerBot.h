#pragma once

#include "engine/event/Event.h"
#include "src/aquarium/ICashierCustomer.h"
#include "src/marine/MarinerRequirement.h"
#include "src/npc/CustomerBot.h"

#include <vector>

class CashierDesk;
class CustomerManager;
class Fish;
class FishTank;
class ShoppingTank;

/// A customer who takes one fish out of a display tank, carries it in its hand-held tank to
/// the cashier desk, queues, pays and walks home to the pool.
class BuyerBot : public CustomerBot<BuyerBot>, public ICashierCustomer {
public:
    /// Game seconds between leaving the pool and setting off for the tank.
    static constexpr float kStartDelay = 0.5f;

    engine::Ref<engine::GameObject> cashPosition;
    std::vector<MarinerRequirement> Orders;
    engine::Ref<FishTank> TargetTank;
    engine::Ref<CashierDesk> TargetCashierDesk;
    engine::Ref<CustomerManager> Manager;
    /// Raised once per trip, when it starts for home (or is given up on).
    engine::Event<BuyerBot&> OnGoHome;
    /// Distance from the tank at which it waits for its fish.
    float tankStandRange = 6.0f;
    /// Game seconds it waits at a tank with no fish before trying another tank or leaving.
    float waitForFishSeconds = 20.0f;

    CustomerManager* GetManager() const { return Manager.Get(); }
    FishTank* GetTargetTank() const { return TargetTank.Get(); }
    CashierDesk* GetDesk() const { return TargetCashierDesk.Get(); }
    void SetManager(CustomerManager* manager) { Manager.Reset(manager); }
    void SetOrders(std::vector<MarinerRequirement> orders) { Orders = std::move(orders); }
    /// The fish goes into the hand-held tank, which shows, and the body carries it.
    void GetFish(Fish* fish);
    bool IsGoingHome() const { return goingHome_; }
    bool HasStarted() const { return started_; }

    void ResetStates() override;
    void ResetModel() override;
    void Recyle() override;

    ShoppingTank* GetShoppingTank() override { return shoppingTank.Get(); }
    engine::Transform& CashPosition() override;
    void GoHome() override;
    engine::Component& AsComponent() override { return *this; }

    void Update() override;

protected:
    void Init() override;
    void OnStuck() override;

private:
    engine::Ref<ShoppingTank> shoppingTank;
    double startAt_ = 0.0;
    bool started_ = false;
    bool goingHome_ = false;
};
