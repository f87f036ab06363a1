/*
 * Checks a log that writes one JSON object per line to analytics.jsonl in a given directory, by
 * reading that file back. The fixture owns a temporary directory; a test writes through one or
 * more log objects pointed at it, then parses the whole file and compares the lines in the order
 * they were written. The file is read while a log object is still alive, so a record has to be in
 * the file by the time the logging call returns.
 */
#include "engine/services/JsonLinesAnalytics.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine::test {
namespace {

class JsonLinesLog : public ::testing::Test {
protected:
    void SetUp() override { dir = tmp.Path(); }

    // Reads the file from its start at every call. A missing file gives an empty vector, since
    // getline fails at once on a stream that did not open.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a malformed line becomes a discarded value, so the
            // failure shows the offending text instead of ending the test with a throw.
            auto j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << line;
            out.push_back(j);
        }
        return out;
    }

    test_support::TempDir tmp;
    std::filesystem::path dir;
};

TEST_F(JsonLinesLog, EventsParseBackWithTheirParametersInOrderAndTyped) {
    JsonLinesAnalytics log({dir});
    log.LogEvent("login");
    log.LogEvent("ad_impression", {{"ad_platform", std::string("Practice")},
                                   {"value", 0.012},
                                   {"level", std::int64_t{7}},
                                   {"whole", 1.0},
                                   {"currency", std::string("USD")}});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "login");
    EXPECT_TRUE(lines[0]["params"].empty());
    const auto& p = lines[1]["params"];
    // The parameters are an array of name and value pairs rather than an object keyed by name,
    // which is what lets their order be checked.
    ASSERT_EQ(p.size(), 5u);
    const char* names[] = {"ad_platform", "value", "level", "whole", "currency"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p[i]["name"], names[i]);
    EXPECT_EQ(p[0]["value"], "Practice");
    EXPECT_TRUE(p[1]["value"].is_number_float());
    EXPECT_DOUBLE_EQ(p[1]["value"].get<double>(), 0.012);
    EXPECT_TRUE(p[2]["value"].is_number_integer());
    EXPECT_EQ(p[2]["value"].get<std::int64_t>(), 7);
    EXPECT_TRUE(p[3]["value"].is_number_float()); // a double stays a double even when whole
}

TEST_F(JsonLinesLog, UserPropertiesTimeoutAndRevenueAppendAfterEarlierRuns) {
    {
        // The inner scope destroys the first log before the second opens the same file. Its line
        // must still be lines[0] afterwards, so opening may not truncate.
        JsonLinesAnalytics first({dir});
        first.LogEvent("level_start", {{"level", std::int64_t{1}}});
    }
    JsonLinesAnalytics log({dir});
    log.SetUserProperty("sign_up_method", "Google");
    log.SetSessionTimeout(1800);
    log.TrackAdRevenue({"mediation", 0.25, "USD", "Practice", "rw-unit", "get_bonus"});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "level_start");
    // Comparing the whole object also rejects extra fields, while the order of the keys in the
    // text does not matter.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"kind":"user_property","name":"sign_up_method","value":"Google"})"));
    EXPECT_DOUBLE_EQ(lines[2]["seconds"].get<double>(), 1800.0);
    EXPECT_EQ(lines[3]["kind"], "ad_revenue");
    EXPECT_DOUBLE_EQ(lines[3]["revenue"].get<double>(), 0.25);
    EXPECT_EQ(lines[3]["currency"], "USD");
    EXPECT_EQ(lines[3]["network"], "Practice");
    EXPECT_EQ(lines[3]["ad_unit"], "rw-unit");
    EXPECT_EQ(lines[3]["placement"], "get_bonus");
}

TEST_F(JsonLinesLog, NothingIsWrittenWithoutTheOptInOrWhileCollectionIsOff) {
    JsonLinesAnalytics::Settings optedOut{dir};
    optedOut.enabled = false;
    JsonLinesAnalytics off(optedOut);
    off.LogEvent("level_win");
    // An opted-out log must not even create the file, so its absence is checked rather than its
    // length.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));

    JsonLinesAnalytics on({dir});
    on.SetCollectionEnabled(false);
    on.LogEvent("level_win");
    on.SetCollectionEnabled(true);
    on.LogEvent("level_start");
    auto lines = Lines();
    // The event logged while collection was off is dropped, not held back until it is on again.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "level_start");
}

} // namespace
} // namespace engine::test
