#pragma once

#include "engine/event/Subscription.h"
#include "src/core/Singleton.h"

#include <string>

namespace API::LogEvent {

/// Logs the ad milestones of a run: "interpass_3"/"interpass_5" and "rewardpass_3"/"rewardpass_5".
class AdsLogger : public BrivoExtension::Common::Singleton<AdsLogger> {
public:
    AdsLogger() { needDontDestroy = true; }

    /// Set on the object; has no effect.
    bool turnOffAds = false;

    int InterShowCount() const { return interShowCount; }
    int RewardShowCount() const { return rewardShowCount; }

    /// Logs `eventName` + `compareCount` when `count` equals it.
    static void TryLog(const std::string& eventName, int count, int compareCount);

protected:
    void SetUp() override;

private:
    int interShowCount = 0;
    int rewardShowCount = 0;
    engine::Subscription interSub;
    engine::Subscription videoSub;
};

} // namespace API::LogEvent
