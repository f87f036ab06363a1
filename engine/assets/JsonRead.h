#pragma once

#include "engine/assets/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects ParseJsonSafe accepts.
constexpr int kMaxJsonDepth = 256;

/// Parses text from a file, a save or a player without throwing and without deep recursion later
/// (dump, compare and copy recurse): anything nested deeper than kMaxJsonDepth is refused before
/// nlohmann sees it, and every nlohmann error (syntax, invalid UTF-8, `1e999`) is caught.
/// On failure returns none and, when given, sets `error` to "<source>: byte <n>: <reason>".
/// J is Json (insertion-ordered) or nlohmann::json.
template <class J = Json>
std::optional<J> ParseJsonSafe(std::string_view text, std::string_view source, std::string* error = nullptr);

extern template std::optional<Json> ParseJsonSafe<Json>(std::string_view, std::string_view, std::string*);
extern template std::optional<nlohmann::json> ParseJsonSafe<nlohmann::json>(std::string_view, std::string_view,
                                                                            std::string*);

} // namespace engine
