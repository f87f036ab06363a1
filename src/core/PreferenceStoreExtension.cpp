/*
 * Translates bools, dates, vectors and bounded integers to and from the plain ints, floats and
 * strings of the preference store. Readers fall back to the caller's default when nothing is
 * saved. Text that cannot be read is copied to a backup key first, because the caller's next write
 * would replace it.
 */
#include "src/core/PreferenceStoreExtension.h"

#include "engine/assets/JsonRead.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "src/core/JsonDateTime.h"

namespace BrivoExtension {

void PreferenceStoreExtension::SetBool(std::string_view key, bool value) {
    engine::Prefs().SetInt(key, value ? 1 : 0);
}

bool PreferenceStoreExtension::GetBool(std::string_view key, bool defaultValue) {
    // A stored 2 or -1 reads as false even when defaultValue is true.
    return engine::Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferenceStoreExtension::SetDateTime(std::string_view key, const engine::DateTime& value) {
    engine::Json j = engine::Json::object();
    j["value"] = JsonDateTime(value).value;
    engine::Prefs().SetString(key, j.dump());
}

engine::DateTime PreferenceStoreExtension::GetDateTime(std::string_view key, const engine::DateTime& defaultValue) {
    std::string text = engine::Prefs().GetString(key);
    if (text.empty()) return defaultValue;
    std::optional<engine::Json> parsed = engine::ParseJsonSafe<engine::Json>(text, key);
    // The integer check also rejects a quoted number and a fraction such as 5.0, so get below
    // meets only integers.
    if (!parsed || !parsed->is_object() || !parsed->contains("value") || !(*parsed)["value"].is_number_integer()) {
        KeepUnreadable(key, text);
        return defaultValue;
    }
    JsonDateTime d;
    d.value = (*parsed)["value"].get<std::int64_t>();
    return d.ToDateTime();
}

void PreferenceStoreExtension::SetVector3(std::string_view key, const glm::vec3& value) {
    std::string k(key);
    engine::Prefs().SetFloat(k + "_x", value.x);
    engine::Prefs().SetFloat(k + "_y", value.y);
    engine::Prefs().SetFloat(k + "_z", value.z);
}

glm::vec3 PreferenceStoreExtension::GetVector3(std::string_view key, const glm::vec3& defaultValue) {
    std::string k(key);
    // Each component falls back on its own, so a missing \"_y\" takes defaultValue.y while x and z
    // come from the store.
    return {engine::Prefs().GetFloat(k + "_x", defaultValue.x), engine::Prefs().GetFloat(k + "_y", defaultValue.y),
            engine::Prefs().GetFloat(k + "_z", defaultValue.z)};
}

int PreferenceStoreExtension::GetIntInRange(std::string_view key, int defaultValue, int lo, int hi) {
    const int value = engine::Prefs().GetInt(key, defaultValue);
    if (value >= lo && value <= hi) return value;
    static std::set<std::string, std::less<>> logged;
    // insert reports true only for a new key, which limits the warning to one per key for the life
    // of the process.
    if (logged.insert(std::string(key)).second)
        engine::Log::Warningf("Saved value '{}' = {} is outside {}..{}; read as the nearest bound", key, value, lo, hi);
    // With bounds 0..5 a saved 9 reads as 5 and a saved -2 as 0; a default outside the bounds is
    // clamped in the same way.
    return std::clamp(value, lo, hi);
}

int PreferenceStoreExtension::AddClamped(int a, long long b, int lo, int hi) {
    // Widened before adding: 2000000000 + 2000000000 does not fit a 32-bit int, but here it gives
    // 4000000000 and is then cut to hi. lo must not exceed hi.
    return static_cast<int>(
        std::clamp(static_cast<long long>(a) + b, static_cast<long long>(lo), static_cast<long long>(hi)));
}

void PreferenceStoreExtension::KeepUnreadable(std::string_view key, const std::string& text) {
    std::string backup = BackupKey(key);
    // The first unreadable text is the one worth recovering; later ones are usually our own default.
    if (!engine::Prefs().HasKey(backup)) engine::Prefs().SetString(backup, text);
    engine::Log::Errorf("Saved value '{}' is unreadable; kept it under '{}' and used the default", key, backup);
}

} // namespace BrivoExtension
