#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>

namespace API::Ads {

/// Background behind the banner.
enum class BannerColor { Black = 0, NoColor = 1 };

/// The ad settings: unit ids, limits and pacing. Saved and sent remotely as JSON text whose
/// keys are the field names.
struct AdsSetting {
    /// Empty: the SDK is not started at all. Never logged or shown.
    std::string SDK_KEY_MEDIATION;
    std::string BANNER_ID_MEDIATION;
    std::string FULL_ID_MEDIATION;
    std::string REWARD_ID_MEDIATION;
    /// App-open ads are used only when this is set.
    std::string AOA_ID_MEDIATION;
    bool IsShowBanner = true;
    bool IsBannerInStart = true;
    /// The SDK's banner position, 0 (top left) to 8 (bottom right).
    int BannerPosition = 7;
    API::Ads::BannerColor BannerColor = API::Ads::BannerColor::NoColor;
    /// Banner clicks per run after which the banner is hidden for the run.
    int MaxClickBanner = 3;
    /// Seconds between two interstitials at least.
    int TimeBetweenShowFull = 20;
    int MaxClickFull = 3;
    int MaxClickVideo = 3;
    /// The cold-start app-open ad shows only if it loads within this many seconds of start.
    float MaxTimeLoadAOAInStart = 7.0f;
    int TimeBetweenRefocusShow = 5;
    bool IsRefocusShowAds = true;
    bool SkipAOAInFirstTimeLogin = false;

    /// The settings written as JSON text.
    std::string ToJson() const;
    /// The same text with the SDK key masked, for the log.
    std::string ToLogText() const;
    /// Reads JSON text over `base`: keys that are missing keep the base's values. Text that is
    /// not a JSON object, or a key of the wrong type, gives none and `error` says why. Numbers
    /// are clamped to sane ranges. Carriage returns are ignored.
    static std::optional<AdsSetting> FromJson(const std::string& text, const AdsSetting& base,
                                              std::string* error = nullptr);

    bool useAOA() const { return !AOA_ID_MEDIATION.empty(); }
    engine::Color BannerBackground() const;
};

} // namespace API::Ads
