/*
 * Turns text into a JSON value or into an error message. A scan of the raw characters measures
 * nesting first, so text that is too deep never reaches the library. The rest is parsed with
 * exceptions switched off, and only when that fails is it parsed a second time, by a handler that
 * builds nothing and just captures the position and reason for the message.
 */
#include "engine/assets/JsonRead.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr size_t kNotTooDeep = std::string_view::npos;

// Where nesting first passes the limit; brackets inside strings don't count. Malformed text is
// left for the parser to report.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Level 256 still passes; the bracket that would open level 257 is the one whose index
            // is returned.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero, but the parser rejects such text
            // anyway.
            --depth;
        }
    }
    return kNotTooDeep;
}

// Reads nothing but where and why the text fails: the parse that builds values has no position.
template <class J> struct ErrorFinder final : nlohmann::json_sax<J> {
    using Base = nlohmann::json_sax<J>;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(typename Base::number_integer_t) override { return true; }
    bool number_unsigned(typename Base::number_unsigned_t) override { return true; }
    bool number_float(typename Base::number_float_t, const typename Base::string_t&) override { return true; }
    bool string(typename Base::string_t&) override { return true; }
    bool binary(typename Base::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(typename Base::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        byte = position;
        reason = e.what();
        // False stops the parse, so the first error is the one kept.
        return false;
    }

    size_t byte = 0;
    std::string reason = "malformed JSON";
};

} // namespace

template <class J> std::optional<J> ParseJsonSafe(std::string_view text, std::string_view source, std::string* error) {
    auto fail = [&](size_t byte, std::string_view reason) -> std::optional<J> {
        if (error) *error = fmt::format("{}: byte {}: {}", source, byte, reason);
        return std::nullopt;
    };
    // The index counts from 0 and the message from 1: 257 opening brackets in a row fail at index
    // 256, reported as byte 257.
    if (size_t at = TooDeepAt(text); at != kNotTooDeep)
        return fail(at + 1, fmt::format("nested deeper than {} levels", kMaxJsonDepth));
    try {
        J j = J::parse(text.begin(), text.end(), nullptr, false);
        if (!j.is_discarded()) return j;
        ErrorFinder<J> finder;
        J::sax_parse(text.begin(), text.end(), &finder);
        return fail(finder.byte, finder.reason);
    } catch (const nlohmann::json::exception& e) {
        return fail(0, e.what());
    }
}

// These match the extern declarations in the header. The template body is visible only here, so
// another J needs a line in both places or it won't link.
template std::optional<Json> ParseJsonSafe<Json>(std::string_view, std::string_view, std::string*);
template std::optional<nlohmann::json> ParseJsonSafe<nlohmann::json>(std::string_view, std::string_view, std::string*);

} // namespace engine
