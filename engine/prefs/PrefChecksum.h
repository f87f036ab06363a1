#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <cstdint>

namespace engine {

/// CRC-32 of a saved row: key, type and value, as the value reads back from the store
/// (every NaN is the same NaN, since the store keeps NaN as NULL).
std::uint32_t PrefChecksum(std::string_view key, const PrefValue& value);

} // namespace engine
