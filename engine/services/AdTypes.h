#pragma once
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

/// Error codes of the ad SDK; the game prints them by name.
enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    NoActivity,
    DontKeepActivitiesEnabled,
};

/// The code's name as the game logs it ("NoFill").
const char* AdErrorCodeName(AdErrorCode code);
/// "BANNER", "INTER", "REWARDED", "APPOPEN".
const char* AdFormatName(AdFormat format);

enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

/// What the SDK tells about the ad a callback is for; revenue in USD.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Rewarded;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string countryCode;
    double revenue = 0.0;
    std::string revenuePrecision;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

} // namespace engine
