#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <deque>
#include <vector>

namespace engine {
class ParticleSystem;
}
class ICashierCustomer;
class MoneyContainer;
class PlayerTrigger;

/// The till where buyers queue and pay: while the player stands at it, or once a cashier
/// works here, every queued buyer pays its fish's price into the money container and goes home.
/// The very first payment waits until FIRST_CASH_CUSTOMER_NUM buyers are queued.
class CashierDesk : public engine::Behaviour {
public:
    static constexpr const char* FIRST_CASH_KEY = "FIRST_CASH_KEY";
    static constexpr int FIRST_CASH_CUSTOMER_NUM = 5;
    /// Piles flying from each paying buyer into the container.
    static constexpr int kPilesPerPayment = 2;

    /// Head first; at least FIRST_CASH_CUSTOMER_NUM, or the first payment never comes.
    std::vector<engine::Ref<engine::GameObject>> queuePositions;
    engine::Ref<MoneyContainer> moneyContainer;
    engine::AssetRef<engine::AudioClip> cashAudio;
    /// Where the player stands to take payments.
    engine::Ref<PlayerTrigger> trigger;
    engine::Ref<engine::ParticleSystem> cashParticle;
    /// Where a hired cashier stands, facing its rotation.
    engine::Ref<engine::GameObject> cashierSlot;
    bool hasCashier = false;

    int QueueCount() const { return static_cast<int>(queuePositions.size()); }
    int QueuedCount() const { return static_cast<int>(queingCustomers.size()); }
    bool CanQueue() const { return QueuedCount() < QueueCount(); }
    /// The first free queue position, or null when the queue is full.
    engine::GameObject* GetQueueSlot() const;
    void Queue(ICashierCustomer& customer);
    bool IsQueued(const ICashierCustomer& customer) const;
    static bool IsFirstCash();
    bool IsPlayerAtDesk() const;
    bool CanCash();
    void Cash(ICashierCustomer& customer);
    void TurnOnCashier() { hasCashier = true; }
    bool HasCashier() const { return hasCashier; }
    MoneyContainer* GetMoneyContainer() const { return moneyContainer.Get(); }
    engine::GameObject* CashierSlot() const { return cashierSlot.Get(); }

    void Update() override;

private:
    static ICashierCustomer* Customer(const engine::Ref<engine::Component>& ref);
    void Prune();

    std::deque<engine::Ref<engine::Component>> queingCustomers;
    bool warnedFewPositions_ = false;
};
