/*
 * Keeps a few ad facts between runs in the engine's preference store, one key each. Flags and
 * dates go through the store's extension, numbers and text straight to the store. No copy is held
 * here, so each read asks the store again.
 */
#include "src/services/AdSavedSettings.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"

#include <algorithm>

namespace API::Ads {

namespace {
constexpr const char* kSkippedAOA = "IsSkippedAOA";
constexpr const char* kNumInter = "NumInterShowed";
constexpr const char* kNumReward = "NumRewardShowed";
constexpr const char* kLastRefocus = "LastTimeRefocusShow";
constexpr const char* kSettings = "Settings";

// Stops writing once the stored value is 3: 2 becomes 3, and 3 stays as it is. A negative stored
// value counts as 0, so the next call saves 1.
void AddUpTo3(const char* key) {
    const int n = std::max(0, engine::Prefs().GetInt(key, 0));
    if (n <= 2) engine::Prefs().SetInt(key, n + 1);
}
} // namespace

bool AdSavedSettings::IsSkippedAOA() {
    return BrivoExtension::PreferenceStoreExtension::GetBool(kSkippedAOA, false);
}
void AdSavedSettings::SetIsSkippedAOA(bool skipped) {
    BrivoExtension::PreferenceStoreExtension::SetBool(kSkippedAOA, skipped);
}
int AdSavedSettings::NumInterShowed() {
    return engine::Prefs().GetInt(kNumInter, 0);
}
void AdSavedSettings::AddInterShowed() {
    AddUpTo3(kNumInter);
}
int AdSavedSettings::NumRewardShowed() {
    return engine::Prefs().GetInt(kNumReward, 0);
}
void AdSavedSettings::AddRewardShowed() {
    AddUpTo3(kNumReward);
}
engine::DateTime AdSavedSettings::LastTimeRefocusShow() {
    // The fallback is worked out anew on each call and not saved, so until a time is set the
    // answer moves along with the clock, 86400 seconds behind it.
    return BrivoExtension::PreferenceStoreExtension::GetDateTime(kLastRefocus,
                                                                 engine::Calendar::Now().AddSeconds(-86400.0));
}
void AdSavedSettings::SetLastTimeRefocusShow(const engine::DateTime& time) {
    BrivoExtension::PreferenceStoreExtension::SetDateTime(kLastRefocus, time);
}
std::string AdSavedSettings::Settings() {
    return engine::Prefs().GetString(kSettings);
}
void AdSavedSettings::SetSettings(const std::string& json) {
    engine::Prefs().SetString(kSettings, json);
}

} // namespace API::Ads
