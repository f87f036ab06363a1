#include "src/progress/MoneyEarnConditionUnlocker.h"

#include "src/data/DataManager.h"
#include "src/progress/LockedFeature.h"

void MoneyEarnConditionUnlocker::Start() {
    // No check here: a threshold passed before this start unlocks at the next change of coins.
    onCoinChange_ = DataManager::OnCoinChange.Subscribe([this] { Check(); });
}

void MoneyEarnConditionUnlocker::Check() {
    if (!feature) return;
    if (DataManager::CoinEarned() >= moneyEarnToUnlock && !feature->IsUnlocked()) feature->Unlock();
}

void MoneyEarnConditionUnlocker::FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const {
    if (feature) out.push_back(feature.Get());
}
