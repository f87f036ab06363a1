/*
 * Turns the ad settings into JSON text and back. Writing goes through one ordered object, which
 * serves both the full text and the masked one for the log. Reading starts from a copy of the base
 * settings and lays the keys found over it, one typed read at a time, giving up at the first key
 * of a wrong type. The key names are spelled out on both sides and must stay the same: a key
 * renamed on one side only would be read as missing, without an error.
 */
#include "src/services/AdsSetting.h"

#include "engine/assets/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace API::Ads {

namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr const char* kMasked = "(hidden)";

// The ordered JSON type keeps the keys in the order they are assigned here, where the plain one
// would sort them by name.
OrderedJson ToObject(const AdsSetting& s) {
    OrderedJson j;
    j["SDK_KEY_MEDIATION"] = s.SDK_KEY_MEDIATION;
    j["BANNER_ID_MEDIATION"] = s.BANNER_ID_MEDIATION;
    j["FULL_ID_MEDIATION"] = s.FULL_ID_MEDIATION;
    j["REWARD_ID_MEDIATION"] = s.REWARD_ID_MEDIATION;
    j["AOA_ID_MEDIATION"] = s.AOA_ID_MEDIATION;
    j["IsShowBanner"] = s.IsShowBanner;
    j["IsBannerInStart"] = s.IsBannerInStart;
    j["BannerPosition"] = s.BannerPosition;
    j["BannerColor"] = static_cast<int>(s.BannerColor);
    j["MaxClickBanner"] = s.MaxClickBanner;
    j["TimeBetweenShowFull"] = s.TimeBetweenShowFull;
    j["MaxClickFull"] = s.MaxClickFull;
    j["MaxClickVideo"] = s.MaxClickVideo;
    j["MaxTimeLoadAOAInStart"] = s.MaxTimeLoadAOAInStart;
    j["TimeBetweenRefocusShow"] = s.TimeBetweenRefocusShow;
    j["IsRefocusShowAds"] = s.IsRefocusShowAds;
    j["SkipAOAInFirstTimeLogin"] = s.SkipAOAInFirstTimeLogin;
    return j;
}

/// Reads one key when present; false (with the reason) when it has the wrong type.
class Reader {
public:
    // Holds references only, so the parsed JSON and the error text must outlive the reader.
    Reader(const nlohmann::json& j, std::string& error) : j_(j), error_(error) {}

    bool Text(const char* key, std::string& out) {
        auto it = j_.find(key);
        // An explicit null counts as a missing key, so it keeps the base's value and is no error.
        if (it == j_.end() || it->is_null()) return true;
        if (!it->is_string()) return Fail(key, "text");
        out = it->get<std::string>();
        return true;
    }
    bool Flag(const char* key, bool& out) {
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return true;
        if (it->is_boolean()) {
            out = it->get<bool>();
            return true;
        }
        // Any integer but 0 is true, so 2 also switches a flag on; 1.0 or the text "true" is
        // refused.
        if (it->is_number_integer()) { // some writers send flags as 0/1
            out = it->get<long long>() != 0;
            return true;
        }
        return Fail(key, "true or false");
    }
    bool Int(const char* key, int& out, int lo, int hi) { return Number(key, out, lo, hi); }
    bool Float(const char* key, float& out, float lo, float hi) { return Number(key, out, lo, hi); }
    /// A finite number held to [lo, hi]; absent or null keeps `out`.
    template <class T> bool Number(const char* key, T& out, T lo, T hi) {
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return true;
        if (!it->is_number()) return Fail(key, "a number");
        const double v = it->get<double>();
        // Checked before the clamp, which can't bring a NaN into range; casting one to int would
        // be undefined.
        if (!std::isfinite(v)) return Fail(key, "a finite number");
        // Clamped as a double first, so the cast can't overflow an int. For BannerPosition (0 to
        // 8), 12 gives 8 and -1 gives 0; a fraction is cut off, so 2.9 gives 2.
        out = static_cast<T>(std::clamp(v, double(lo), double(hi)));
        return true;
    }

private:
    bool Fail(const char* key, const char* expected) {
        error_ = std::string("'") + key + "' is not " + expected;
        return false;
    }
    const nlohmann::json& j_;
    std::string& error_;
};

} // namespace

// Holds the real SDK key, so this text must stay out of the log.
std::string AdsSetting::ToJson() const {
    return ToObject(*this).dump();
}

std::string AdsSetting::ToLogText() const {
    OrderedJson j = ToObject(*this);
    // An empty key is left empty, so the log still tells whether one is set.
    if (!SDK_KEY_MEDIATION.empty()) j["SDK_KEY_MEDIATION"] = kMasked;
    return j.dump();
}

std::optional<AdsSetting> AdsSetting::FromJson(const std::string& text, const AdsSetting& base, std::string* error) {
    std::string clean = text;
    clean.erase(std::remove(clean.begin(), clean.end(), '\r'), clean.end());
    std::string why;
    std::optional<nlohmann::json> parsed = engine::ParseJsonSafe<nlohmann::json>(clean, "ad settings", &why);
    if (parsed && !parsed->is_object()) why = "ad settings: not a JSON object";
    if (!parsed || !parsed->is_object()) {
        if (error) *error = why;
        return std::nullopt;
    }
    // Reads go into this copy, so a failure halfway leaves the caller's base untouched. Values
    // kept from the base are not clamped.
    AdsSetting s = base;
    Reader r(*parsed, why);
    constexpr int kBig = 1'000'000;
    // Read as an int, since the reader can't write to the enum. Starting from the base's color
    // makes a missing key keep it.
    int color = static_cast<int>(s.BannerColor);
    // The chain stops at the first key that fails, so `why` names that one and later keys are not
    // looked at.
    const bool ok =
        r.Text("SDK_KEY_MEDIATION", s.SDK_KEY_MEDIATION) && r.Text("BANNER_ID_MEDIATION", s.BANNER_ID_MEDIATION) &&
        r.Text("FULL_ID_MEDIATION", s.FULL_ID_MEDIATION) && r.Text("REWARD_ID_MEDIATION", s.REWARD_ID_MEDIATION) &&
        r.Text("AOA_ID_MEDIATION", s.AOA_ID_MEDIATION) && r.Flag("IsShowBanner", s.IsShowBanner) &&
        r.Flag("IsBannerInStart", s.IsBannerInStart) && r.Int("BannerPosition", s.BannerPosition, 0, 8) &&
        r.Int("BannerColor", color, 0, 1) && r.Int("MaxClickBanner", s.MaxClickBanner, 0, kBig) &&
        r.Int("TimeBetweenShowFull", s.TimeBetweenShowFull, 0, kBig) &&
        r.Int("MaxClickFull", s.MaxClickFull, 0, kBig) && r.Int("MaxClickVideo", s.MaxClickVideo, 0, kBig) &&
        r.Float("MaxTimeLoadAOAInStart", s.MaxTimeLoadAOAInStart, 0.0f, 3600.0f) &&
        r.Int("TimeBetweenRefocusShow", s.TimeBetweenRefocusShow, 0, kBig) &&
        r.Flag("IsRefocusShowAds", s.IsRefocusShowAds) && r.Flag("SkipAOAInFirstTimeLogin", s.SkipAOAInFirstTimeLogin);
    if (!ok) {
        if (error) *error = "ad settings: " + why;
        return std::nullopt;
    }
    // The clamp to 0..1 above makes the number one of the two enum values.
    s.BannerColor = static_cast<API::Ads::BannerColor>(color);
    return s;
}

engine::Color AdsSetting::BannerBackground() const {
    return BannerColor == API::Ads::BannerColor::Black ? engine::Color::Black() : engine::Color(1, 1, 1, 0);
}

} // namespace API::Ads
