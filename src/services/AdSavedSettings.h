#pragma once

#include "engine/core/DateTime.h"

#include <string>

namespace API::Ads {

/// The ad framework's saved keys.
class AdSavedSettings {
public:
    /// The first cold-start app-open ad was skipped.
    static bool IsSkippedAOA();
    static void SetIsSkippedAOA(bool skipped);
    /// Interstitials closed, counted up to 3.
    static int NumInterShowed();
    static void AddInterShowed();
    /// Rewards granted, counted up to 3.
    static int NumRewardShowed();
    static void AddRewardShowed();
    /// When the last app-open ad on returning to the game was shown; a day ago if never.
    static engine::DateTime LastTimeRefocusShow();
    static void SetLastTimeRefocusShow(const engine::DateTime& time);
    /// The JSON text of the last remote ad settings; empty if none arrived yet.
    static std::string Settings();
    static void SetSettings(const std::string& json);
};

} // namespace API::Ads
