/*
 * Turns each paid-impression event from the ad manager into a revenue record for the current
 * world's attribution service. The service is looked up per event, so an impression that arrives
 * while none is installed is dropped.
 */
#include "src/services/AttributionLogger.h"

#include "engine/services/AdTypes.h"
#include "engine/services/Analytics.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"

namespace API::LogEvent {

void AttributionLogger::Start() {
    revenueSub =
        Ads::AdManager::OnMediationAdsRevenuePaid.Subscribe([](const engine::AdInfo& info) { TrackAdRevenue(info); });
}

void AttributionLogger::TrackAdRevenue(const engine::AdInfo& info) {
    GameServices* s = GameServices::Current();
    if (!s || !s->attribution) return;
    engine::AdRevenueRecord record;
    record.source = engine::AttributionService::kMediationSource;
    record.revenue = info.revenue;
    // The amount is copied unconverted, so info.revenue has to be in dollars already.
    record.currency = "USD";
    record.network = info.networkName;
    record.adUnit = info.adUnitId;
    record.placement = info.placement;
    s->attribution->TrackAdRevenue(record);
}

} // namespace API::LogEvent
