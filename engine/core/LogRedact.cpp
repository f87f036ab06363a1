#include "engine/core/LogRedact.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace engine {
namespace {

const std::regex& PemBlock() {
    static const std::regex r("-----BEGIN ([A-Z0-9 ]+)-----[\\s\\S]*?(-----END \\1-----|$)");
    return r;
}
const std::regex& Bearer() {
    static const std::regex r("(\\b[Bb]earer\\s+)[A-Za-z0-9._~+/=-]+");
    return r;
}
const std::regex& UrlPassword() {
    static const std::regex r("([A-Za-z][A-Za-z0-9+.-]*://[^/\\s:@]+:)[^@\\s/]+@");
    return r;
}
const std::regex& LongToken() {
    // No '/': a path is never one token, however long its parts together.
    static const std::regex r("[A-Za-z0-9_+=-]{32,}");
    return r;
}

// Mixed case with digits, or a long run of hex digits: what keys and tokens look like, and what
// words, paths and counts do not.
bool LooksLikeKey(const std::string& s) {
    const bool lower = std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::islower(c); });
    const bool upper = std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isupper(c); });
    const bool digit = std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    const bool hex =
        s.size() >= 40 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
    return (lower && upper && digit) || hex;
}

std::string MaskLongTokens(const std::string& text) {
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), LongToken());
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::string token = it->str();
        if (!LooksLikeKey(token)) continue;
        out.append(text, last, std::size_t(it->position()) - last);
        out += token.substr(0, 4) + "***";
        last = std::size_t(it->position() + it->length());
    }
    out.append(text, last, std::string::npos);
    return out;
}

} // namespace

std::string RedactSecrets(std::string_view message) {
    std::string text(message);
    // Cheap first: most lines are short and hold nothing that could match.
    if (text.size() < 16) return text;
    if (text.find("-----BEGIN ") != std::string::npos) text = std::regex_replace(text, PemBlock(), "[$1 hidden]");
    if (text.find("earer") != std::string::npos) text = std::regex_replace(text, Bearer(), "$1***");
    if (text.find("://") != std::string::npos) text = std::regex_replace(text, UrlPassword(), "$1***@");
    if (text.size() >= 32) text = MaskLongTokens(text);
    return text;
}

} // namespace engine
