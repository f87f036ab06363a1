/*
 * Feeds the JSON parser good, malformed and extremely nested text and checks that it returns no
 * value with a located message instead of throwing. A table pairs each text with the error
 * expected, and each entry is parsed with and without an error string. A second test checks key
 * order.
 */
#include "engine/assets/JsonRead.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Balanced brackets, so depth is the only thing that can be wrong with the text.
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

} // namespace

// Byte positions count from 1: the 257th bracket is the first one too deep, and 1e999 ends at byte
// 9. Unclosed braces are a syntax error from the second byte on, yet the depth message wins, so
// depth is checked first. Brackets inside strings do not count, even after an escaped quote.
TEST(ParseJsonSafe, RefusesWhatWouldHurtAndSaysWhereWithoutThrowing) {
    struct Case {
        const char* name;
        std::string text;
        const char* error; // empty: parses
    };
    // clang-format off
    const Case cases[] = {
        {"Plain",                R"({"a": [1, 2.5, "x"], "b": null})", ""},
        {"AtTheDepthLimit",      Nested(256),                                      ""},
        {"OneDeeper",            Nested(257),                                      "byte 257: nested deeper than 256"},
        {"DeepEnoughToCrash",    Nested(90000),                                    "byte 257: nested deeper than 256"},
        {"DeepButUnclosed",      std::string(90000, '{'),                          "nested deeper than 256"},
        {"BracketsInAString",    "[\"" + std::string(1000, '[') + "\"]",           ""},
        {"EscapedQuoteInString", "[\"\\\"" + std::string(1000, '{') + "\"]",       ""},
        {"NumberOverflow",       "[1, 1e999]",                                     "byte 9: [json.exception.out_of_range.406]"},
        {"Syntax",               R"({"a": tru})",                                  "byte 10: [json.exception.parse_error.101]"},
        {"InvalidUtf8",          "[\"\xff\"]",                                     "byte 3: [json.exception.parse_error.101]"},
        {"Empty",                "",                                               "byte 1: [json.exception.parse_error.101]"},
        {"TrailingText",         "{} {}",                                          "byte 4: [json.exception.parse_error.101]"},
    };
    // clang-format on
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker value, which shows that a successful parse leaves the caller's string alone.
        std::string error = "untouched";
        auto j = ParseJsonSafe(c.text, "saves/slot1.json", &error);
        if (*c.error == '\0') {
            EXPECT_TRUE(j.has_value()) << error;
            EXPECT_EQ(error, "untouched");
        } else {
            EXPECT_FALSE(j.has_value());
            // Searching backwards from position 0 is a test for the prefix.
            EXPECT_EQ(error.rfind("saves/slot1.json: ", 0), 0u) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        EXPECT_EQ(ParseJsonSafe(c.text, "x").has_value(), j.has_value()) << "without an error string";
    }
}

// The default type keeps keys as written, b before a; nlohmann::json sorts them.
TEST(ParseJsonSafe, GivesEitherKindOfObjectOrder) {
    const char* text = R"({"b": 1, "a": {"c": [true]}})";
    EXPECT_EQ(ParseJsonSafe(text, "t")->dump(), R"({"b":1,"a":{"c":[true]}})");
    EXPECT_EQ(ParseJsonSafe<nlohmann::json>(text, "t")->dump(), R"({"a":{"c":[true]},"b":1})");
}
