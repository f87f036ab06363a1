#pragma once

#include <nlohmann/json.hpp>

namespace engine {
/// Content and saved records use insertion-ordered JSON so dumps read as written.
using Json = nlohmann::ordered_json;
} // namespace engine
