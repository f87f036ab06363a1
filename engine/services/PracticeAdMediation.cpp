/*
 * Plays the part of an ad network inside the game, with a timed overlay for full-screen ads and a
 * single banner slot. Load marks a unit ready, Show uses that mark up and fills the overlay, and
 * Tick runs the countdown, pays the reward and closes the overlay after a short wait. Close and
 * Click take the player's input from the UI. Results go out through the base class's Deliver
 * calls, with an AdInfo built afresh by InfoFor.
 */
#include "engine/services/PracticeAdMediation.h"

#include "engine/core/World.h"

#include <cmath>

namespace engine {

// Rounds up, so the last part of a second still shows 1 and 0 appears only when the countdown is
// over: 2.1 gives 3, 0.4 gives 1.
int PracticeAdOverlay::Countdown() const {
    return secondsLeft > 0.0f ? static_cast<int>(std::ceil(secondsLeft)) : 0;
}

PracticeAdMediation::PracticeAdMediation(World& world) : PracticeAdMediation(world, Settings{}) {}

PracticeAdMediation::PracticeAdMediation(World& world, Settings settings) : AdMediation(world), settings_(settings) {
    // Ads run on real time: the game may stop its clock while one is up.
    tick_ = world.AddHook(Stage::Unscaled, 0, [this] { Tick(GetWorld().Clock().unscaledDeltaTime); });
}

// The amounts are for a single display: 0.012 for a rewarded video equals 12 USD per thousand.
double PracticeAdMediation::RevenueOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return 0.0004;
    case AdFormat::Interstitial:
        return 0.006;
    case AdFormat::Rewarded:
        return 0.012;
    case AdFormat::AppOpen:
        return 0.004;
    }
    // Reached only by a value outside the listed formats.
    return 0.0;
}

AdInfo PracticeAdMediation::InfoFor(AdFormat format, const std::string& unitId, const std::string& placement) const {
    AdInfo info;
    info.adUnitId = unitId;
    info.format = format;
    info.networkName = "Practice";
    info.networkPlacement = unitId;
    info.placement = placement;
    info.countryCode = "ZZ";
    info.revenue = RevenueOf(format);
    info.revenuePrecision = "estimated";
    return info;
}

void PracticeAdMediation::Load(AdFormat format, const std::string& unitId) {
    if (unitId.empty()) {
        DeliverLoadFailed(format, unitId, AdErrorCode::AdLoadFailed, "no ad unit id");
        return;
    }
    AdInfo info = InfoFor(format, unitId, {});
    Deliver([this, info] {
        // Marked ready just before the Loaded event, so a listener can call Show from its handler.
        // Loading a unit twice still leaves one entry, good for one display.
        ready_.insert({info.format, info.adUnitId});
        Events(info.format).Loaded.Invoke(info.adUnitId, info);
    });
}

bool PracticeAdMediation::IsReady(AdFormat format, const std::string& unitId) const {
    return ready_.count({format, unitId}) > 0;
}

void PracticeAdMediation::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    // Banners do not use ready_; ShowBanner asks for a created banner instead.
    if (format == AdFormat::Banner) {
        ShowBanner(unitId);
        return;
    }
    AdInfo info = InfoFor(format, unitId, placement);
    // Checked before the erase below, so a Show refused because another ad is up does not use up
    // the loaded one.
    if (overlay_.visible) {
        DeliverDisplayFailed(info, AdErrorCode::FullscreenAdAlreadyShowing);
        return;
    }
    if (!ready_.erase({format, unitId})) {
        DeliverDisplayFailed(info, AdErrorCode::FullscreenAdNotReady);
        return;
    }
    // Clears what the previous ad left behind, above all its `rewarded` flag, which would hold
    // back this ad's reward.
    overlay_ = PracticeAdOverlay{};
    overlay_.visible = true;
    overlay_.format = format;
    overlay_.unitId = unitId;
    overlay_.placement = placement;
    overlay_.duration = format == AdFormat::Rewarded       ? settings_.rewardedSeconds
                        : format == AdFormat::Interstitial ? settings_.interstitialSeconds
                                                           : settings_.appOpenSeconds;
    overlay_.secondsLeft = overlay_.duration;
    overlay_.skipSeconds = settings_.skipSeconds;
    linger_ = settings_.lingerSeconds;
    DeliverDisplayed(info);
    DeliverRevenuePaid(info);
}

void PracticeAdMediation::Tick(float dt) {
    if (!overlay_.visible) return;
    if (overlay_.secondsLeft > 0.0f) {
        overlay_.secondsLeft -= dt;
        if (overlay_.secondsLeft > 0.0f) return;
        // The reward goes out in the tick that ends the countdown, and the linger time starts with
        // the next one. Time past zero is not carried over: with 0.1 s left and a tick of 0.5 s,
        // the overlay still lingers for its full time.
        overlay_.secondsLeft = 0.0f;
        if (overlay_.format == AdFormat::Rewarded && !overlay_.rewarded) {
            overlay_.rewarded = true;
            DeliverReward(InfoFor(overlay_.format, overlay_.unitId, overlay_.placement), AdReward{"practice", 1});
        }
        return;
    }
    linger_ -= dt;
    if (linger_ <= 0.0f) Close();
}

void PracticeAdMediation::Close() {
    // With a duration of 5 and a skip time of 2, this passes once secondsLeft is down to 3. After
    // the countdown it passes whatever the skip time, so the call from Tick always closes the
    // overlay.
    if (!overlay_.visible || !overlay_.CanClose()) return;
    overlay_.visible = false;
    DeliverHidden(InfoFor(overlay_.format, overlay_.unitId, overlay_.placement));
}

void PracticeAdMediation::Click() {
    // A full-screen ad takes the tap ahead of a banner that is visible at the same time.
    if (overlay_.visible)
        DeliverClicked(InfoFor(overlay_.format, overlay_.unitId, overlay_.placement));
    else if (banner_.visible)
        DeliverClicked(InfoFor(AdFormat::Banner, banner_.unitId, {}));
}

void PracticeAdMediation::CreateBanner(const std::string& unitId, BannerPosition position) {
    banner_.created = true;
    banner_.unitId = unitId;
    banner_.position = position;
    DeliverLoaded(InfoFor(AdFormat::Banner, unitId, {}));
}

void PracticeAdMediation::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    if (banner_.created && banner_.unitId == unitId) banner_.background = color;
}

void PracticeAdMediation::ShowBanner(const std::string& unitId) {
    // Showing a banner that is already up reports nothing, so its revenue counts once per
    // appearance; hiding it and showing it again counts as a new one.
    if (!banner_.created || banner_.unitId != unitId || banner_.visible) return;
    banner_.visible = true;
    AdInfo info = InfoFor(AdFormat::Banner, unitId, {});
    DeliverDisplayed(info);
    DeliverRevenuePaid(info);
}

void PracticeAdMediation::HideBanner(const std::string& unitId) {
    // The banner stays created, so ShowBanner can bring it back without another CreateBanner.
    if (banner_.unitId == unitId) banner_.visible = false;
}

} // namespace engine
