#include "src/services/AquariumLogger.h"

#include "src/data/DataManager.h"
#include "src/services/AdsLogger.h"
#include "src/services/AnalyticsLogger.h"

namespace API::LogEvent {

void AquariumLogger::OnMainBagAbilityChanged(bool canGet) {
    // The bag reports after every change; only the step from able to full counts.
    const bool becameFull = !canGet && lastCanGet.value_or(true);
    lastCanGet = canGet;
    if (!becameFull) return;
    ++playerBagFullCount;
    AdsLogger::TryLog("collectfish_", playerBagFullCount, 5);
    AdsLogger::TryLog("collectfish_", playerBagFullCount, 10);
}

void AquariumLogger::OnCollectBonusMoney() {
    ++collectMoneyCount;
    AdsLogger::TryLog("collectmoney_", collectMoneyCount, 5);
}

void AquariumLogger::OnStartLevel() {
    AnalyticsLogger::LogLevelStart(DataManager::Level());
}

} // namespace API::LogEvent
