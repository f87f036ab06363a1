#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

namespace engine {

/// Every entry as one JSON object in key order: ints as integers, floats as numbers
/// (shortest text that reads back as the same float), strings as strings.
nlohmann::ordered_json PrefsToJson(const PrefEntries& entries);
/// PrefsToJson as one line of text. A saved string that is not valid UTF-8 (saves hold whatever
/// was written) gets U+FFFD in place of its bad bytes instead of throwing.
std::string PrefsJsonText(const PrefEntries& entries);

} // namespace engine
