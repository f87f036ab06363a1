#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

namespace engine {

/// Every entry as one JSON object in key order: ints as integers, floats as numbers
/// (shortest text that reads back as the same float), strings as strings.
nlohmann::ordered_json PrefsToJson(const PrefEntries& entries);

} // namespace engine
