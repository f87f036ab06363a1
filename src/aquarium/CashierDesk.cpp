/*
 * Runs a shop desk where buyers queue and pay. A buyer asks for a slot and joins the queue; each
 * Update then drops buyers who are no longer available and, once CanCash allows it, takes payment
 * from everyone left. The very first payment also waits for a minimum number of buyers, tracked by
 * a stored flag.
 */
#include "src/aquarium/CashierDesk.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "src/aquarium/ICashierCustomer.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/aquarium/ShoppingTank.h"
#include "src/audio/AudioManager.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/core/RecylableObject.h"
#include "src/player/PlayerTrigger.h"

#include <algorithm>

using BrivoExtension::PreferenceStoreExtension;
using BrivoExtension::Common::RecylableObject;
using BrivoExtension::Common::Audio::AudioManager;

ICashierCustomer* CashierDesk::Customer(const engine::Ref<engine::Component>& ref) {
    auto* bot = dynamic_cast<RecylableObject*>(ref.Get());
    // A buyer recycled meanwhile (given up on, map unloading) no longer pays here.
    if (!bot || !bot->IsAvailable()) return nullptr;
    return dynamic_cast<ICashierCustomer*>(bot);
}

// The next free slot has the index of the current queue length: with 2 buyers queued it is
// queuePositions[2]. CanQueue must be checked first to keep that index in range.
engine::GameObject* CashierDesk::GetQueueSlot() const {
    if (!CanQueue()) return nullptr;
    return queuePositions[queingCustomers.size()].Get();
}

// Joining twice is ignored, so a buyer cannot pay twice in one round.
void CashierDesk::Queue(ICashierCustomer& customer) {
    if (IsQueued(customer)) return;
    queingCustomers.emplace_back(&customer.AsComponent());
}

bool CashierDesk::IsQueued(const ICashierCustomer& customer) const {
    const engine::Component* c = &const_cast<ICashierCustomer&>(customer).AsComponent();
    return std::any_of(queingCustomers.begin(), queingCustomers.end(),
                       [c](const engine::Ref<engine::Component>& r) { return r.Get() == c; });
}

bool CashierDesk::IsFirstCash() {
    return PreferenceStoreExtension::GetBool(FIRST_CASH_KEY, true);
}

bool CashierDesk::IsPlayerAtDesk() const {
    const PlayerTrigger* t = trigger.Get();
    return t && t->StayingPlayer() != nullptr;
}

bool CashierDesk::CanCash() {
    // The minimum applies even with a cashier or player present, until Cash clears the flag.
    if (IsFirstCash() && QueuedCount() < FIRST_CASH_CUSTOMER_NUM) return false;
    return hasCashier || IsPlayerAtDesk();
}

void CashierDesk::Cash(ICashierCustomer& customer) {
    PreferenceStoreExtension::SetBool(FIRST_CASH_KEY, false);
    if (AudioManager* audio = AudioManager::Ins(); audio && cashAudio) audio->PlaySFX(cashAudio.asset);
    ShoppingTank* tank = customer.GetShoppingTank();
    const int money = tank ? tank->GetTotalValue() : 0;
    if (MoneyContainer* container = moneyContainer.Get()) {
        container->AddMoney(money);
        // The piles are only the visible part; the full sum was added once above, whatever their
        // number.
        for (int i = 0; i < kPilesPerPayment; ++i)
            container->GenerateObject(customer.CashPosition());
    } else {
        engine::Log::Warningf("{}: no money container; a sale of {} is lost", gameObject().Path(), money);
    }
    if (engine::ParticleSystem* fx = cashParticle.Get()) fx->Play();
    customer.GoHome();
}

void CashierDesk::Prune() {
    // Closes gaps as well: if the middle one of 3 buyers is gone, the length drops to 2 and the
    // last buyer moves from index 2 to 1.
    std::erase_if(queingCustomers, [](const engine::Ref<engine::Component>& r) { return !Customer(r); });
}

void CashierDesk::Update() {
    if (!warnedFewPositions_ && QueueCount() < FIRST_CASH_CUSTOMER_NUM && IsFirstCash()) {
        warnedFewPositions_ = true;
        engine::Log::Warningf("{}: {} queue positions; the first payment needs {} queued buyers", gameObject().Path(),
                              QueueCount(), FIRST_CASH_CUSTOMER_NUM);
    }
    Prune();
    if (queingCustomers.empty() || !CanCash()) return;
    // The whole queue pays at once, head first; positions are handed out again from the head.
    std::deque<engine::Ref<engine::Component>> paying;
    // Emptying the member first means a buyer who queues again during Cash joins the new queue and
    // does not disturb this loop.
    paying.swap(queingCustomers);
    for (const engine::Ref<engine::Component>& r : paying)
        if (ICashierCustomer* c = Customer(r)) Cash(*c);
}
