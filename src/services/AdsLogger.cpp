/*
 * Counts the interstitials and rewarded videos announced by the ad manager's events, and turns the
 * third and fifth of each into an analytics event.
 */
#include "src/services/AdsLogger.h"

#include "src/services/AdManager.h"
#include "src/services/AnalyticsLogger.h"

namespace API::LogEvent {

void AdsLogger::TryLog(const std::string& eventName, int count, int compareCount) {
    // Equality, not "at least", keeps a milestone to one event: a count of 4 matches neither 3 nor
    // 5.
    if (count == compareCount) AnalyticsLogger::Log(eventName + std::to_string(compareCount));
}

void AdsLogger::SetUp() {
    interSub = Ads::AdManager::OnInterShowed.Subscribe([this] {
        ++interShowCount;
        TryLog("interpass_", interShowCount, 3);
        TryLog("interpass_", interShowCount, 5);
    });
    videoSub = Ads::AdManager::OnVideoShowed.Subscribe([this] {
        ++rewardShowCount;
        TryLog("rewardpass_", rewardShowCount, 3);
        TryLog("rewardpass_", rewardShowCount, 5);
    });
}

} // namespace API::LogEvent
