/*
 * Turns a gain into a Flight that is counted as in the air, saved as pending and credited when the
 * coin effect reports its end. Every route to the balance for a flight passes through Credit,
 * whose flag makes repeats harmless. Quitting, destruction and the kill-all event settle open
 * flights early.
 */
#include "src/ui/InventoryGUI.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "src/data/DataManager.h"

#include <algorithm>

// A gain of 3 flies 3 coins and a gain of 50 flies 5.
int InventoryGUI::CoinsFor(int money) {
    return std::clamp(money, 0, kMaxCoins);
}

int InventoryGUI::Pending() {
    return std::max(0, engine::Prefs().GetInt(kPendingKey, 0));
}

void InventoryGUI::SetPending(int money) {
    if (money > 0)
        engine::Prefs().SetInt(kPendingKey, money);
    else
        engine::Prefs().DeleteKey(kPendingKey);
}

void InventoryGUI::Credit(Flight& flight) {
    if (flight.credited) return;
    // Set before the money is paid, so a second call for this flight returns early.
    flight.credited = true;
    inFlight_ -= flight.money;
    DataManager* data = DataManager::Ins();
    // Without the saved-state manager the money stays pending for the next start.
    if (!data) return;
    data->EarnMoney(flight.money);
    SetPending(Pending() - flight.money);
}

void InventoryGUI::SetUp() {
    // A map load kills every tween: credit what is in the air before its coins vanish.
    settle_ = engine::Tween::OnBeforeKillAll.Subscribe([this] { CreditAllNow(); });
    // Left pending by a run that ended mid-flight (a crash): credit it now.
    const int leftover = Pending() - std::max(0, inFlight_);
    if (leftover <= 0) return;
    if (DataManager* data = DataManager::Ins()) {
        engine::Log::Infof("Crediting {} money left in the air by the last run", leftover);
        data->EarnMoney(leftover);
        SetPending(Pending() - leftover);
    }
}

void InventoryGUI::EarnMoney(int money) {
    if (money <= 0) return;
    auto flight = std::make_shared<Flight>();
    flight->money = money;
    inFlight_ += money;
    // Saved before the effect starts, so an interruption leaves a record.
    SetPending(Pending() + money);
    std::erase_if(flights_, [](const auto& f) { return f->credited; });
    flights_.push_back(flight);
    GetPointBar* bar = getMoneyBar.Get();
    if (!bar || !gameObject().ActiveInHierarchy()) {
        Credit(*flight);
        return;
    }
    engine::GameObject* from = getMoneyPosition.Get();
    const glm::vec3 start = (from ? from->transform() : transform()).Position();
    // The callback shares ownership of the flight, which therefore outlives its removal from the
    // list.
    bar->PlayGetPointEffect(start, CoinsFor(money), nullptr, [flight] { Credit(*flight); });
}

void InventoryGUI::CreditAllNow() {
    std::vector<std::shared_ptr<Flight>> flying = std::move(flights_);
    flights_.clear();
    for (auto& f : flying)
        Credit(*f);
}

void InventoryGUI::OnApplicationQuit() {
    CreditAllNow();
}

void InventoryGUI::OnDestroy() {
    settle_.Reset();
    CreditAllNow();
    Singleton::OnDestroy();
}
