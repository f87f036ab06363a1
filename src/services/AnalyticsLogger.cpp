/*
 * Gathers the game's events and passes them to the analytics service, holding them back until the
 * remote config fetch has ended. Events come from the static Log helpers and from the
 * subscriptions made in SetUp, and meet in LogAnalyticEvent, which sends at once or queues. Update
 * watches for the end of the fetch, initializes once and then empties the queue in order. The
 * saved on/off switch is checked when an event is logged and again when it is sent.
 */
#include "src/services/AnalyticsLogger.h"

#include "engine/core/Log.h"
#include "engine/services/AdTypes.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataManager.h"
#include "src/data/GameAnalytics.h"
#include "src/services/AdManager.h"
#include "src/services/AnalyticEventExtension.h"
#include "src/services/GameServices.h"
#include "src/services/RemoteConfigManager.h"

#include <utility>

namespace API::LogEvent {

namespace {
constexpr const char* kAnalyticsOnKey = "IS_ANALYTICS_ON";
/// Events held at most while the fetch has not ended; a fetch that never ends must not grow memory.
constexpr std::size_t kMaxPending = 1000;

// Null when there is no services object or it has no analytics; callers test for it and then send
// nothing.
engine::AnalyticsService* Client() {
    GameServices* s = GameServices::Current();
    return s ? s->analytics.get() : nullptr;
}
} // namespace

bool AnalyticsLogger::IsAnalyticsOn() {
    return BrivoExtension::PreferenceStoreExtension::GetBool(kAnalyticsOnKey, true);
}

void AnalyticsLogger::SetAnalyticsOn(bool on) {
    BrivoExtension::PreferenceStoreExtension::SetBool(kAnalyticsOnKey, on);
    if (engine::AnalyticsService* client = Client()) client->SetCollectionEnabled(on);
    // Switching off throws away what still waits, including actions given to WaitForAnalyticsInit.
    // Switching on again does not bring them back.
    if (!on)
        if (AnalyticsLogger* logger = Ins()) logger->pending.clear();
}

void AnalyticsLogger::SetUp() {
    callShowAdsSub =
        Ads::AdManager::OnCallShowAds.Subscribe([this](const std::string& format, const std::string& placement,
                                                       bool ready) { OnCallShowAds(format, placement, ready); });
    revenueSub =
        Ads::AdManager::OnMediationAdsRevenuePaid.Subscribe([this](const engine::AdInfo& info) { OnAdRevenue(info); });
    // The level has already gone up when this runs, so the one completed is one lower: reaching
    // level 5 logs a win of level 4.
    levelUpSub = DataManager::OnLevelUp.Subscribe([] { LogLevelWin(DataManager::Level() - 1); });
    dataEventSub = GameAnalytics::OnLogEvent.Subscribe([this](const std::string& name, const GameAnalytics::Params& p) {
        Parameters parameters;
        for (const auto& [key, value] : p)
            parameters.push_back({key, value});
        LogAnalyticEvent(name, std::move(parameters));
    });
}

bool AnalyticsLogger::FetchEnded() {
    auto* remote = RemoteConfig::RemoteConfigManager::Ins();
    // With no remote config manager this stays false, so events keep waiting.
    return remote && remote->IsFetchedDatas();
}

void AnalyticsLogger::Update() {
    // Initialization comes before the flush, so the login event goes out ahead of the events that
    // were waiting.
    if (!initialized && FetchEnded()) InitializeAnalytics();
    if (initialized) Flush();
}

void AnalyticsLogger::InitializeAnalytics() {
    // Set before the checks below, so this runs once even without a client or with analytics off.
    // Events are then no longer held back, and Send drops those it can't deliver. Turning
    // analytics on later in the run does not log the login event.
    initialized = true;
    engine::AnalyticsService* client = Client();
    if (!client) return;
    const bool on = IsAnalyticsOn();
    client->SetCollectionEnabled(on);
    if (!on) return;
    client->SetUserProperty(engine::AnalyticsService::kSignUpMethodProperty, "Google");
    client->SetSessionTimeout(30 * 60);
    client->LogEvent(engine::AnalyticsService::kLoginEvent);
}

void AnalyticsLogger::Flush() {
    // An action may log again; it joins the end of the queue and goes out in this pass.
    while (!pending.empty()) {
        // Taken out of the queue before it is called, because the action may add to the queue or,
        // by switching analytics off, clear it.
        auto next = std::move(pending.front());
        pending.pop_front();
        next();
    }
}

void AnalyticsLogger::Send(const std::string& eventName, const Parameters& parameters) {
    // Checked again here because a queued event may go out long after it was logged.
    if (!IsAnalyticsOn()) return;
    if (engine::AnalyticsService* client = Client())
        client->LogEvent(AnalyticEventExtension::ToAnalyticEvent(eventName), parameters);
}

void AnalyticsLogger::LogAnalyticEvent(const std::string& eventName) {
    LogAnalyticEvent(eventName, Parameters{});
}

void AnalyticsLogger::LogAnalyticEvent(const std::string& eventName, engine::AnalyticsParameter parameter) {
    LogAnalyticEvent(eventName, Parameters{std::move(parameter)});
}

void AnalyticsLogger::LogAnalyticEvent(const std::string& eventName, Parameters parameters) {
    if (!IsAnalyticsOn()) return;
    // An empty queue is required too: an event logged during a flush must line up behind those
    // still waiting, or it would overtake them.
    if (initialized && pending.empty()) {
        Send(eventName, parameters);
        return;
    }
    // With 1000 entries waiting, the new event is the one dropped and the older ones stay. The
    // flag limits the warning to one, however many are lost.
    if (pending.size() >= kMaxPending) {
        if (!droppedWarned) engine::Log::Warning("Analytics events dropped: the remote values never arrived");
        droppedWarned = true;
        return;
    }
    // Name and parameters are captured by value, since the caller's own are gone by the time the
    // queue is flushed.
    pending.push_back([this, eventName, parameters = std::move(parameters)] { Send(eventName, parameters); });
}

// Runs the action at once when nothing waits, else queues it in order with the events. Neither the
// on/off switch nor the limit of 1000 is checked here. An empty function is ignored, as calling it
// later would throw.
void AnalyticsLogger::WaitForAnalyticsInit(std::function<void()> action) {
    if (!action) return;
    if (initialized && pending.empty())
        action();
    else
        pending.push_back(std::move(action));
}

void AnalyticsLogger::OnCallShowAds(const std::string& format, const std::string& placement, bool ready) {
    // The format becomes part of the name, so "rewarded" gives "show_rewarded_ads"; readiness is
    // sent as the text "True" or "False".
    LogAnalyticEvent("show_" + format + "_ads",
                     Parameters{{"has_ads", std::string(ready ? "True" : "False")}, {"placement", placement}});
}

void AnalyticsLogger::OnAdRevenue(const engine::AdInfo& info) {
    LogAnalyticEvent("ad_impression", Parameters{{"ad_platform", adPlatform},
                                                 {"ad_source", info.networkName},
                                                 {"ad_unit_name", info.adUnitId},
                                                 {"currency", std::string("USD")},
                                                 {"value", info.revenue},
                                                 {"placement", info.placement},
                                                 {"country_code", info.countryCode},
                                                 {"ad_format", std::string(engine::AdFormatName(info.format))}});
}

void AnalyticsLogger::Log(const std::string& eventName, Parameters parameters) {
    // Without a logger instance the event is dropped, not queued, so the static helpers below may
    // be called at any time.
    if (AnalyticsLogger* logger = Ins()) logger->LogAnalyticEvent(eventName, std::move(parameters));
}

void AnalyticsLogger::LogLevelStart(int level) {
    Log("level_start", {{"level", std::int64_t(level)}});
}

void AnalyticsLogger::LogLevelWin(int completedLevel) {
    Log("level_win", {{"level", std::int64_t(completedLevel)}});
}

void AnalyticsLogger::LogRewardComplete(const std::string& adPos) {
    Log("reward_complete", {{"ad_pos", adPos}});
}

void AnalyticsLogger::LogCollectMariner(const std::string& marinerName) {
    // Send cleans the joined name, so a mariner called "Nemo" is sent as "collect_nemo".
    Log("collect_" + marinerName);
}

void AnalyticsLogger::LogUpgradePlayer(const std::string& upgradeId, int newLevel, const std::string& method) {
    Log("upgrade_player", {{"upgrade_type", upgradeId}, {"level", std::int64_t(newLevel)}, {"method", method}});
}

void AnalyticsLogger::LogClaimDailyQuest(const std::string& questId) {
    Log("claim_daily_quest", {{"name", questId}});
}

void AnalyticsLogger::LogClaimDailyReward(int day) {
    // The day is sent as text, unlike the level in the events above, which is a number.
    Log("claim_daily_reward", {{"day", std::to_string(day)}});
}

void AnalyticsLogger::LogUseCashier(const std::string& cashierName) {
    Log("use_cashier", {{"name", cashierName}});
}

void AnalyticsLogger::LogUseWorker(const std::string& workerName) {
    Log("use_worker", {{"name", workerName}});
}

void AnalyticsLogger::LogFreeBonus(const std::string& title) {
    // The title itself is the event name, so a changed title is sent as a different event.
    Log(title);
}

} // namespace API::LogEvent
