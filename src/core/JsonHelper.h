#pragma once

#include "engine/assets/Json.h"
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
        engine::Json j = engine::Json::parse("{ \"array\": " + json + "}", nullptr, false);
        if (j.is_discarded() || !j["array"].is_array()) {
            engine::Log::Error("JsonHelper: not a JSON array: " + json);
            return out;
        }
        engine::LoadContext ctx;
        ctx.strict = false;
        engine::ReadValue(out, j["array"], ctx);
        if (!ctx.Ok()) engine::Log::Error(ctx.ErrorText());
        return out;
    }
};

} // namespace BrivoExtension
