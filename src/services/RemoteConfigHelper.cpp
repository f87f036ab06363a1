/*
 * Reads go through Value, which asks the manager's client first and the current GameServices'
 * client second; the typed getters then convert what it returns. The two Narrow methods hold the
 * number conversions, so the manager's field binding and these getters give the same result for
 * one value.
 */
#include "src/services/RemoteConfigHelper.h"

#include <algorithm>
#include <cfloat>

#include "src/services/GameServices.h"
#include "src/services/RemoteConfigManager.h"

#include <cstdint>

namespace API::RemoteConfig {

engine::RemoteValue RemoteConfigHelper::Value(const std::string& key) {
    engine::RemoteConfig* client = nullptr;
    if (RemoteConfigManager* m = RemoteConfigManager::Ins()) client = m->Client();
    if (!client)
        if (GameServices* s = GameServices::Current()) client = s->remoteConfig.get();
    // With no client at all, the getters convert a default-constructed value, so callers need no
    // null check.
    return client ? client->GetValue(key) : engine::RemoteValue();
}

int RemoteConfigHelper::NarrowInt(const engine::RemoteValue& value) {
    // The unsigned steps keep the low 32 bits: 4294967297 (2^32 + 1) comes out as 1.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value.LongValue())));
}

float RemoteConfigHelper::NarrowFloat(const engine::RemoteValue& value) {
    // A double beyond float's range has no float (the cast would be undefined): the nearest end.
    return static_cast<float>(std::clamp(value.DoubleValue(), double(-FLT_MAX), double(FLT_MAX)));
}

bool RemoteConfigHelper::GetBool(const std::string& key) {
    return Value(key).BooleanValue();
}
int RemoteConfigHelper::GetInt(const std::string& key) {
    return NarrowInt(Value(key));
}
float RemoteConfigHelper::GetFloat(const std::string& key) {
    return NarrowFloat(Value(key));
}
std::string RemoteConfigHelper::GetString(const std::string& key) {
    return Value(key).StringValue();
}

} // namespace API::RemoteConfig
