#pragma once

#include "engine/event/Subscription.h"
#include "engine/services/Analytics.h"
#include "src/core/Singleton.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {
struct AdInfo;
}

namespace API::LogEvent {

/// Every analytics event of the game goes through here: held until the remote values have
/// been fetched (so the client is set up with them), then sent in the order logged, with the
/// name normalised. The typed `Log...` helpers skip quietly when there is no logger.
class AnalyticsLogger : public BrivoExtension::Common::Singleton<AnalyticsLogger> {
public:
    using Parameters = std::vector<engine::AnalyticsParameter>;

    AnalyticsLogger() { needDontDestroy = true; }

    /// Name of the ad platform in "ad_impression".
    std::string adPlatform = "mediation";

    void LogAnalyticEvent(const std::string& eventName);
    void LogAnalyticEvent(const std::string& eventName, engine::AnalyticsParameter parameter);
    void LogAnalyticEvent(const std::string& eventName, Parameters parameters);
    /// Runs `action` once the remote values are fetched (at once if they are).
    void WaitForAnalyticsInit(std::function<void()> action);
    /// The fetch has ended and the client is set up.
    bool IsAnalyticsReady() const { return initialized; }
    /// Events waiting for the fetch (at most 1000; later ones are dropped).
    std::size_t PendingCount() const { return pending.size(); }

    /// The player's switch, saved; when off nothing is queued or sent.
    static bool IsAnalyticsOn();
    static void SetAnalyticsOn(bool on);

    /// Logs through the logger, or drops the event when there is none.
    static void Log(const std::string& eventName, Parameters parameters = {});
    /// "level_start": a buy zone received its first money.
    static void LogLevelStart(int level);
    /// "level_win" with the level just completed.
    static void LogLevelWin(int completedLevel);
    /// "reward_complete" with "ad_pos" ("extra_fish", "extra_money", "more_" + creature, a vehicle id).
    static void LogRewardComplete(const std::string& adPos);
    /// "collect_" + creature name: picked up while diving.
    static void LogCollectMariner(const std::string& marinerName);
    /// "upgrade_player": bought with "coin" or "ads".
    static void LogUpgradePlayer(const std::string& upgradeId, int newLevel, const std::string& method);
    static void LogClaimDailyQuest(const std::string& questId);
    static void LogClaimDailyReward(int day);
    static void LogUseCashier(const std::string& cashierName);
    static void LogUseWorker(const std::string& workerName);
    /// The free-bonus panel logs its title text as the event name.
    static void LogFreeBonus(const std::string& title);

    void Update() override;

protected:
    void SetUp() override;

private:
    void InitializeAnalytics();
    void Flush();
    void Send(const std::string& eventName, const Parameters& parameters);
    void OnCallShowAds(const std::string& format, const std::string& placement, bool ready);
    void OnAdRevenue(const engine::AdInfo& info);
    static bool FetchEnded();

    bool initialized = false;
    bool droppedWarned = false;
    std::deque<std::function<void()>> pending;
    engine::Subscription callShowAdsSub;
    engine::Subscription revenueSub;
    engine::Subscription levelUpSub;
    engine::Subscription dataEventSub;
};

} // namespace API::LogEvent
