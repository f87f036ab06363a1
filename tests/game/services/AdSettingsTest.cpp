/*
 * Checks how ad settings are read from JSON and which record wins in a running manager: the
 * object's own, the saved one or the remote one. The first tests only parse, with the second
 * argument of `FromJson` supplying the values that the text leaves out. The others write the saved
 * and remote records first, then start the remote manager and the ad manager, step until the fetch
 * has ended and take one more step so the result can be applied. `StepUntilFetched` uses the
 * manager made by `BootRemote`, so that call has to come before it.
 */
#include "engine/core/Log.h"
#include "src/services/AdSavedSettings.h"
#include "tests/game/services/AdsFixture.h"

#include <algorithm>
#include <string>

using API::Ads::AdsSetting;

namespace {

using ads_test::AdsFixture;

// The first parse starts from default settings, so the values must come from the text. The second
// starts from `s`, so the key "k", which its text lacks, can only come from the base.
TEST(AdsSettingJson, RoundTripsAndMissingKeysKeepTheBase) {
    AdsSetting s;
    s.SDK_KEY_MEDIATION = "k";
    s.BannerColor = API::Ads::BannerColor::Black;
    s.MaxTimeLoadAOAInStart = 4.5f;
    auto back = AdsSetting::FromJson(s.ToJson(), AdsSetting{});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), s.ToJson());

    auto partial = AdsSetting::FromJson(R"({"TimeBetweenShowFull": 30})", s);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->TimeBetweenShowFull, 30);
    EXPECT_EQ(partial->SDK_KEY_MEDIATION, "k") << "a remote record without the key keeps the built-in one";
}

TEST(AdsSettingJson, WindowsLineEndsReadTheSame) {
    const std::string unix = "{\n\"MaxClickFull\": 5,\n\"FULL_ID_MEDIATION\": \"in\"\n}";
    // Turns each line feed into a carriage return and line feed and leaves the rest alone, so the
    // two texts differ in nothing else.
    std::string windows;
    for (char c : unix)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto a = AdsSetting::FromJson(unix, AdsSetting{});
    auto b = AdsSetting::FromJson(windows, AdsSetting{});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ToJson(), b->ToJson());
    // Two results could also agree by both ignoring the text, so one value from it is checked as
    // well.
    EXPECT_EQ(b->MaxClickFull, 5);
}

// A field of the wrong type refuses the whole record, as does text that is empty, cut short or not
// an object, and each refusal must give a reason.
TEST(AdsSettingJson, RefusesWhatIsNotASettingsRecord) {
    for (const char* text : {"", "{", "[1,2]", "\"text\"", R"({"MaxClickFull": "three"})", R"({"IsShowBanner": "yes"})",
                             R"({"SDK_KEY_MEDIATION": 5})"}) {
        std::string error;
        EXPECT_FALSE(AdsSetting::FromJson(text, AdsSetting{}, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // A number of the right type but out of range is moved to the nearest limit instead: 99
    // becomes 8 and -4 becomes 0.
    auto clamped = AdsSetting::FromJson(R"({"BannerPosition": 99, "TimeBetweenShowFull": -4})", AdsSetting{});
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->BannerPosition, 8);
    EXPECT_EQ(clamped->TimeBetweenShowFull, 0);
}

using AdSettings = AdsFixture;

// The saved text breaks off after its first key. It is met twice, at the start and again through
// the fetch, but must be reported once, so the capture begins before either manager exists.
TEST_F(AdSettings, MalformedSavedSettingsKeepTheObjectsOwnAndLogOnceThroughTheFetch) {
    w.prefs().SetString("Settings", "{\"MaxClickFull\": ");
    engine::LogCapture log;
    BootRemote(); // the saved text is also the remote default, and comes back from the fetch
    Boot();
    StepUntilFetched();
    w.Step();
    EXPECT_EQ(manager->Setting.REWARD_ID_MEDIATION, "rw");
    EXPECT_TRUE(manager->IsAdsInited());
    const auto& lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("ad settings") != std::string::npos; }),
              1);
}

// The remote record names two fields. Those change, while the reward id "rw" stays from the
// settings in use.
TEST_F(AdSettings, RemoteSettingsReplaceAndAreSavedWithWindowsLineEnds) {
    remote->server = {{"test_android", "{\r\n\"TimeBetweenShowFull\": 45,\r\n\"FULL_ID_MEDIATION\": \"in2\"\r\n}"}};
    BootRemote();
    Boot();
    StepUntilFetched();
    w.Step();
    EXPECT_EQ(manager->Setting.TimeBetweenShowFull, 45);
    EXPECT_EQ(manager->Setting.FULL_ID_MEDIATION, "in2");
    EXPECT_EQ(manager->Setting.REWARD_ID_MEDIATION, "rw");
    // Parsed over default settings, so that 45 has to come from the saved text itself.
    auto saved = AdsSetting::FromJson(API::Ads::AdSavedSettings::Settings(), AdsSetting{});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->TimeBetweenShowFull, 45);
}

// One field of the wrong type makes the manager drop the remote record as a whole, leaving both
// the settings in use and the saved text as they were.
TEST_F(AdSettings, MalformedRemoteSettingsKeepTheCurrentOnes) {
    AdsSetting saved = Settings();
    saved.TimeBetweenShowFull = 33;
    w.prefs().SetString("Settings", saved.ToJson());
    remote->server = {{"test_android", R"({"TimeBetweenShowFull": "soon"})"}};
    engine::LogCapture log;
    BootRemote();
    // The object gets default settings, so the 33 checked below can only have come from the saved
    // record.
    Boot(AdsSetting{});
    StepUntilFetched();
    w.Step();
    EXPECT_EQ(manager->Setting.TimeBetweenShowFull, 33);
    EXPECT_EQ(API::Ads::AdSavedSettings::Settings(), saved.ToJson()) << "the saved record is not overwritten";
    EXPECT_TRUE(log.Contains("Remote ad settings under 'test_android' unreadable"));
}

class SdkKeyNeverLogged : public AdsFixture, public ::testing::WithParamInterface<const char*> {};

// Puts the same key in every place the manager may meet it: the remote record, a remote value of
// its own, the saved settings and the object's settings. A rewarded request follows, so that lines
// logged while showing an ad are searched too.
TEST_P(SdkKeyNeverLogged, FromTheSettingsTheRemoteRecordOrTheFetch) {
    const std::string key = GetParam();
    AdsSetting remoteRecord = Settings();
    remoteRecord.SDK_KEY_MEDIATION = key;
    remote->server = {{"test_android", remoteRecord.ToJson()}, {"sdk_key_backup", key}};
    AdsSetting own = Settings();
    own.SDK_KEY_MEDIATION = key;
    w.prefs().SetString("Settings", own.ToJson());
    engine::LogCapture log;
    BootRemote();
    Boot(own);
    StepUntilFetched();
    manager->ShowRewardedVideo("upgrade", [](bool) {});
    w.Step(5);
    // Proves that the fetched record was logged at all; with a silent log the search below would
    // pass without testing anything.
    ASSERT_TRUE(log.Contains("Key test_android: "));
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
}

// A short key slips past the log's shape-based masking, so only our own care keeps it out.
INSTANTIATE_TEST_SUITE_P(Keys, SdkKeyNeverLogged,
                         ::testing::Values("pq7Zx",
                                           "Zq8xVbN3kLmP0sR7tY2uW5eA9cD4fG6hJ1iK3oL8pM0nB2vC5xZ7aS9dF4gH6jK8lQ1wE3r"
                                           "T5yU7iO9pA2sD4f"));

} // namespace
