#pragma once

#include "engine/assets/Json.h"
#include "engine/assets/JsonRead.h"
#include "engine/assets/Serialize.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PreferenceStore.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace BrivoExtension {

/// The saved forms of values the store cannot hold directly. These forms are the save format:
/// a bool is the int 1 or 0, a date `{"value":N}`, a vector three floats, a record JSON text.
class PreferenceStoreExtension {
public:
    static void SetBool(std::string_view key, bool value);
    /// True only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetDateTime(std::string_view key, const engine::DateTime& value);
    /// The default when absent or empty; unreadable text is kept under BackupKey(key).
    static engine::DateTime GetDateTime(std::string_view key, const engine::DateTime& defaultValue);

    static void SetVector3(std::string_view key, const glm::vec3& value);
    static glm::vec3 GetVector3(std::string_view key, const glm::vec3& defaultValue);

    /// A registered record as JSON text by field name.
    template <class T> static void SetValue(std::string_view key, const T& value) {
        engine::WriteContext ctx;
        engine::Prefs().SetString(key, engine::WriteValue(value, ctx).dump());
    }
    /// The default when absent or empty; unreadable text is kept under BackupKey(key).
    template <class T> static T GetValue(std::string_view key, const T& defaultValue) {
        std::string text = engine::Prefs().GetString(key);
        if (text.empty()) return defaultValue;
        std::optional<engine::Json> parsed = engine::ParseJsonSafe<engine::Json>(text, key);
        if (!parsed || !parsed->is_object()) {
            KeepUnreadable(key, text);
            return defaultValue;
        }
        const engine::Json& j = *parsed;
        T value = defaultValue;
        engine::LoadContext ctx;
        ctx.file = std::string(key);
        ctx.strict = false; // fields added later must not break older saves
        engine::ReadValue(value, j, ctx);
        if (!ctx.Ok()) {
            KeepUnreadable(key, text);
            return defaultValue;
        }
        return value;
    }

    /// Where an unreadable saved text is kept before anything overwrites it.
    static std::string BackupKey(std::string_view key) { return std::string(key) + "_BACKUP"; }

    /// A saved integer held to [lo, hi]: a value outside is read as the nearest bound and
    /// logged once per key (the save itself is left for the next write to mend).
    static int GetIntInRange(std::string_view key, int defaultValue, int lo, int hi);
    /// a + b held to [lo, hi] without overflowing on the way.
    static int AddClamped(int a, long long b, int lo, int hi);

private:
    static void KeepUnreadable(std::string_view key, const std::string& text);
};

} // namespace BrivoExtension
