#include "engine/core/LogRedact.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RedactCase {
    const char* name;
    const char* line;
    const char* secret; ///< must not survive; null when nothing is secret
    const char* kept;   ///< must survive
};
void PrintTo(const RedactCase& c, std::ostream* os) {
    *os << c.name;
}

class Redaction : public ::testing::TestWithParam<RedactCase> {};

TEST_P(Redaction, MasksSecretsByShapeAndKeepsTheRest) {
    const RedactCase& c = GetParam();
    const std::string out = engine::RedactSecrets(c.line);
    if (c.secret) {
        EXPECT_EQ(out.find(c.secret), std::string::npos) << out;
    }
    EXPECT_NE(out.find(c.kept), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Redaction,
    ::testing::Values(
        RedactCase{"BearerToken", "GET /v1 Authorization: Bearer eyJhbGciOi.J9x_y-z", "eyJhbGciOi", "Authorization"},
        RedactCase{"PemBlock", "key: -----BEGIN PRIVATE KEY-----\nMIIEvQIBADAN\n-----END PRIVATE KEY----- done",
                   "MIIEvQIBADAN", "done"},
        RedactCase{"UrlPassword", "fetching https://ops:hunter2@config.example.org/values", "hunter2",
                   "config.example.org"},
        RedactCase{"ApiKeyLike", "remote key AIzaSyD4f9Kq2LmN8pQ7rS1tU3vW5xY6zA0bC2d loaded", "D4f9Kq2LmN8pQ7rS1t",
                   "loaded"},
        RedactCase{"LongHex", "token 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15 ok",
                   "884c7d659a2feaa0c55ad015", "ok"},
        RedactCase{"PathStays", "opened /tmp/aquarium-abc123/data/prefs.db.last-good for the backup", nullptr,
                   "/tmp/aquarium-abc123/data/prefs.db.last-good"},
        RedactCase{"MixedCasePathStays", "no file /home/Player2/Games/content/anim/Nope9.json for the Diver", nullptr,
                   "/home/Player2/Games/content/anim/Nope9.json"},
        RedactCase{"WordsStay", "PlayerTriggerDispatcher on 'Island/Player' has no Player", nullptr,
                   "PlayerTriggerDispatcher"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Redaction, AppliesToEveryLogLine) {
    engine::LogCapture log;
    engine::Log::Infof("ads configured with Bearer {}", "sk_live_51HxYzABCdefGHIjk");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().find("sk_live"), std::string::npos) << log.Lines().front();
}

} // namespace
