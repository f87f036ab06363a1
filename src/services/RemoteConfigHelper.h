#pragma once

#include "engine/services/RemoteConfig.h"

#include <string>

namespace API::RemoteConfig {

/// Typed reads of a key's current remote value (fetched, else default, else zero/empty).
class RemoteConfigHelper {
public:
    static bool GetBool(const std::string& key);
    /// The 64-bit value narrowed to 32 bits (wrapping, as a plain cast does).
    static int GetInt(const std::string& key);
    /// The double narrowed to the nearest float (beyond float's range, its largest).
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);

    /// The same reads on a given value.
    static int NarrowInt(const engine::RemoteValue& value);
    static float NarrowFloat(const engine::RemoteValue& value);

private:
    static engine::RemoteValue Value(const std::string& key);
};

} // namespace API::RemoteConfig
