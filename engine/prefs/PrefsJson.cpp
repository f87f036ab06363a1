/*
 * Turns preference entries into a JSON object, then into one line of text, keeping the order in
 * which the entries arrive.
 */
#include "engine/prefs/PrefsJson.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace engine {

nlohmann::ordered_json PrefsToJson(const PrefEntries& entries) {
    // Starting from an object makes an empty list come out as {} and not null.
    auto out = nlohmann::ordered_json::object();
    for (auto& [key, value] : entries) {
        if (auto* i = std::get_if<int>(&value)) {
            out[key] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            // Widened directly, 0.1f would print as 0.10000000149011612.
            if (std::isfinite(*f))
                out[key] = std::strtod(fmt::format("{}", *f).c_str(), nullptr);
            else
                out[key] = nullptr;
        } else {
            // UTF-8 is checked in dump(), not here.
            out[key] = std::get<std::string>(value);
        }
    }
    return out;
}

std::string PrefsJsonText(const PrefEntries& entries) {
    return PrefsToJson(entries).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
