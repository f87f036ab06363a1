#pragma once
#include "engine/event/Subscription.h"
#include "engine/services/AdMediation.h"

#include <set>
#include <string>
#include <utility>

namespace engine {

/// What the practice provider shows in place of a full-screen ad; the UI draws it.
struct PracticeAdOverlay {
    bool visible = false;
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    std::string placement;
    float duration = 0.0f;
    float secondsLeft = 0.0f;
    /// A rewarded video earned its reward (the countdown ran out).
    bool rewarded = false;
    /// Seconds after which the close button is offered.
    float skipSeconds = 0.0f;
    /// Whether the close button is offered yet.
    bool CanClose() const { return secondsLeft <= 0.0f || duration - secondsLeft >= skipSeconds; }
    /// Whole seconds the countdown shows.
    int Countdown() const;
};

struct PracticeBanner {
    bool created = false;
    bool visible = false;
    std::string unitId;
    BannerPosition position = BannerPosition::BottomCenter;
    Color background = Color::Clear();
};

/// An ad provider that needs no network: every load fills; a full-screen ad is a short
/// overlay with a countdown and a close button. Rewarded videos pay out when the countdown
/// ends; the overlay then closes by itself. Each display reports a small revenue record.
class PracticeAdMediation : public AdMediation {
public:
    struct Settings {
        float rewardedSeconds = 5.0f;
        float interstitialSeconds = 3.0f;
        float appOpenSeconds = 2.0f;
        /// How long the finished overlay waits for the close button before closing itself.
        float lingerSeconds = 1.0f;
        /// Seconds before a full-screen ad can be closed (capped by its countdown).
        float skipSeconds = 0.0f;
    };

    explicit PracticeAdMediation(World& world);
    PracticeAdMediation(World& world, Settings settings);

    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement = {}) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    const PracticeAdOverlay& Overlay() const { return overlay_; }
    const PracticeBanner& Banner() const { return banner_; }
    /// The close button, offered after the skip time: a rewarded video closed before its
    /// countdown ends pays nothing.
    void Close();
    /// A tap on the ad itself.
    void Click();

    /// Revenue reported per display, in USD.
    static double RevenueOf(AdFormat format);

private:
    AdInfo InfoFor(AdFormat format, const std::string& unitId, const std::string& placement) const;
    void Tick(float dt);

    Settings settings_;
    std::set<std::pair<AdFormat, std::string>> ready_;
    PracticeAdOverlay overlay_;
    PracticeBanner banner_;
    float linger_ = 0.0f;
    Subscription tick_;
};

} // namespace engine
