/*
 * Parses text into a JSON value, checks that it is an array and lets the engine's reader fill a
 * vector from it. Failures are logged, so an empty result can also mean an empty array.
 */
#pragma once

#include "engine/assets/Json.h"
#include "engine/assets/JsonRead.h"
#include "engine/assets/Serialize.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace BrivoExtension {

class JsonHelper {
public:
    /// A bare JSON array of T; empty (logged) when the text is not one.
    template <class T> static std::vector<T> getJsonArray(const std::string& json) {
        std::vector<T> out;
        std::optional<engine::Json> parsed = engine::ParseJsonSafe<engine::Json>(json, "JsonHelper");
        if (!parsed || !parsed->is_array()) {
            engine::Log::Errorf("JsonHelper: not a JSON array ({} bytes)", json.size());
            return out;
        }
        engine::LoadContext ctx;
        ctx.strict = false;
        engine::ReadValue(out, *parsed, ctx);
        // Errors are only logged: whatever ReadValue left in out is still returned.
        if (!ctx.Ok()) engine::Log::Error(ctx.ErrorText());
        return out;
    }
};

} // namespace BrivoExtension
