/*
 * Plays the part of an ad network from queued scripts, so ad flows can be run with known results.
 * Load and Show record the call, take the next scripted result for their format if there is one,
 * and hand the matching events to the base class for delivery. A successful load marks its unit
 * ready and a show uses that mark up, so each full-screen show needs its own load. Banners skip
 * the scripts and the ready set and depend on a single visibility flag.
 */
#include "engine/services/ScriptedAdMediation.h"

#include <algorithm>

namespace engine {

AdInfo ScriptedAdMediation::InfoFor(AdFormat format, const std::string& unitId, const std::string& placement) const {
    // Revenue is read at the time of the call, so changing it later does not alter events already
    // prepared.
    AdInfo info;
    info.adUnitId = unitId;
    info.format = format;
    info.networkName = "Scripted";
    info.placement = placement;
    info.countryCode = "ZZ";
    info.revenue = revenue;
    info.revenuePrecision = "exact";
    return info;
}

int ScriptedAdMediation::CountCalls(const std::string& op, AdFormat format) const {
    // Counts attempts, including loads and shows that end in failure, since calls are recorded
    // before their outcome is chosen.
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op && c.format == format; }));
}

void ScriptedAdMediation::Load(AdFormat format, const std::string& unitId) {
    calls_.push_back({"Load", format, unitId, {}});
    auto& failures = loadFailures_[Index(format)];
    // Queued failures are used up one per load, oldest first; once the queue is empty, loads
    // succeed again.
    if (!failures.empty()) {
        AdErrorCode code = failures.front();
        failures.pop_front();
        DeliverLoadFailed(format, unitId, code);
        return;
    }
    AdInfo info = InfoFor(format, unitId, {});
    // Readiness is set inside the delivered step, so IsReady stays false until the load event is
    // due. It is set before the event fires so that a Loaded handler can call Show at once.
    Deliver([this, info] {
        ready_.insert({info.format, info.adUnitId});
        Events(info.format).Loaded.Invoke(info.adUnitId, info);
    });
}

bool ScriptedAdMediation::IsReady(AdFormat format, const std::string& unitId) const {
    return ready_.count({format, unitId}) > 0;
}

void ScriptedAdMediation::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    calls_.push_back({"Show", format, unitId, placement});
    AdInfo info = InfoFor(format, unitId, placement);
    // Erasing tests and consumes the load in one step. A show that was not ready returns before
    // the script queue is touched, so the scripted outcome stays for the next show.
    if (!ready_.erase({format, unitId})) {
        DeliverDisplayFailed(info, AdErrorCode::FullscreenAdNotReady);
        return;
    }
    ScriptedShow show{AdShowOutcome::RewardThenHidden, false};
    auto& queue = shows_[Index(format)];
    if (!queue.empty()) {
        show = queue.front();
        queue.pop_front();
    }
    // The ready mark is already gone here, so another load is needed after a display failure too.
    if (show.outcome == AdShowOutcome::DisplayFailure) {
        DeliverDisplayFailed(info, AdErrorCode::AdDisplayFailed, "scripted display failure");
        return;
    }
    // The order of these calls sets the order of the events. A clicked rewarded show scripted as
    // HiddenThenReward gives displayed, revenue, clicked, hidden, reward.
    DeliverDisplayed(info);
    DeliverRevenuePaid(info);
    if (show.clicked) DeliverClicked(info);
    // Other formats never pay a reward, whichever outcome was scripted.
    const bool rewarded = format == AdFormat::Rewarded && show.outcome != AdShowOutcome::ClosedWithoutReward;
    if (rewarded && show.outcome == AdShowOutcome::RewardThenHidden) DeliverReward(info, AdReward{"scripted", 1});
    DeliverHidden(info);
    if (rewarded && show.outcome == AdShowOutcome::HiddenThenReward) DeliverReward(info, AdReward{"scripted", 1});
}

void ScriptedAdMediation::CreateBanner(const std::string& unitId, BannerPosition) {
    calls_.push_back({"CreateBanner", AdFormat::Banner, unitId, {}});
    DeliverLoaded(InfoFor(AdFormat::Banner, unitId, {}));
}

void ScriptedAdMediation::ShowBanner(const std::string& unitId) {
    calls_.push_back({"ShowBanner", AdFormat::Banner, unitId, {}});
    // A repeated show of a visible banner is recorded but reports no second display or revenue.
    if (bannerVisible_) return;
    bannerVisible_ = true;
    AdInfo info = InfoFor(AdFormat::Banner, unitId, {});
    DeliverDisplayed(info);
    DeliverRevenuePaid(info);
}

void ScriptedAdMediation::HideBanner(const std::string& unitId) {
    calls_.push_back({"HideBanner", AdFormat::Banner, unitId, {}});
    // Clearing the flag lets the next ShowBanner report display and revenue again.
    bannerVisible_ = false;
}

void ScriptedAdMediation::ClickBanner(const std::string& unitId) {
    // Unlike the other banner methods this adds nothing to the recorded calls, because it stands
    // for the user's action and not the game's.
    DeliverClicked(InfoFor(AdFormat::Banner, unitId, {}));
}

} // namespace engine
