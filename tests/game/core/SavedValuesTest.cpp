/*
 * Pins down how values are written to and read from a preference store: booleans, dates, records,
 * vectors and JSON arrays. Each test works on an in-memory store installed for the static
 * PreferenceStoreExtension calls, so it can compare the raw stored text with what is read back.
 * The exact keys and text matter, because data saved earlier must stay readable. Text that cannot
 * be read yields the caller's default and is copied to a backup key.
 */
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "src/core/ExtensionTypes.h"
#include "src/core/JsonDateTime.h"
#include "src/core/JsonHelper.h"
#include "src/core/PreferenceStoreExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using BrivoExtension::PreferenceStoreExtension;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

struct SavedSettings {
    std::string name;
    int volume = 0;
    bool muted = false;
};

struct SavedValuesTest : ::testing::Test {
    SavedValuesTest() {
        BrivoExtension::RegisterExtensionTypes();
        // The registered strings, not the C++ member names, are the JSON keys. Changing one would
        // make the matching field of saved text unknown.
        engine::RegisterRecord<SavedSettings>("TestSavedSettings")
            .Field("name", &SavedSettings::name)
            .Field("volume", &SavedSettings::volume)
            .Field("muted", &SavedSettings::muted);
    }
    engine::MemoryPreferenceStore store;
    // Must stay declared after store: members are destroyed in reverse order, so the installation
    // ends before the store it refers to is gone.
    engine::ScopedPreferenceStore installed{store};
};

/// Pins the machine's zone so local times convert to known universal times.
struct FixedZone {
    explicit FixedZone(const char* tz) {
        // The old value is copied into a string at once, because the pointer from getenv may
        // become invalid when setenv changes the variable.
        if (const char* old = std::getenv("TZ")) previous = old, hadPrevious = true;
        setenv("TZ", tz, 1);
        // The C library keeps its own copy of the zone rules, so it must be told to read TZ again
        // after each change, here and in the destructor.
        tzset();
    }
    ~FixedZone() {
        // A variable that was unset before is removed again rather than set to empty text, since
        // the two can mean different zones.
        if (hadPrevious)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string previous;
    bool hadPrevious = false;
};

} // namespace

TEST_F(SavedValuesTest, BoolIsTrueOnlyWhenTheStoredIntegerIsExactlyOne) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"absent, default true", std::nullopt, true, true},
        {"absent, default false", std::nullopt, false, false},
        {"stored 1", 1, false, true},
        {"stored 0", 0, true, false},
        {"stored 2", 2, true, false},
        {"stored -1", -1, true, false},
    };
    for (const Case& c : cases) {
        // Clearing the store first makes the absent cases truly absent, without a value left from
        // the previous row.
        store.DeleteAll();
        if (c.stored) store.SetInt("FLAG", *c.stored);
        EXPECT_EQ(PreferenceStoreExtension::GetBool("FLAG", c.defaultValue), c.expected) << c.what;
    }
    PreferenceStoreExtension::SetBool("FLAG", false);
    // The default of 7 tells a stored 0 from a missing key: false must be written, not expressed
    // by deleting the key.
    EXPECT_EQ(store.GetInt("FLAG", 7), 0);
    EXPECT_FALSE(PreferenceStoreExtension::GetBool("FLAG", true));
}

TEST_F(SavedValuesTest, UniversalDateIsSavedInTheExactBinaryForm) {
    // 2024-03-15T12:30:00Z: ticks 638461026000000000, kind 1 in the top two bits.
    DateTime utc = DateTime::FromParts(2024, 3, 15, 12, 30, 0, DateTimeKind::Utc);
    PreferenceStoreExtension::SetDateTime("DAY", utc);
    // The number is the ticks plus the kind in bits 62 and 63: 638461026000000000 + 2^62 =
    // 5250147044427387904.
    EXPECT_EQ(store.GetString("DAY"), R"({"value":5250147044427387904})");
    DateTime back = PreferenceStoreExtension::GetDateTime("DAY", {});
    EXPECT_EQ(back.ticks, utc.ticks);
    EXPECT_EQ(back.kind, DateTimeKind::Utc);
}

TEST_F(SavedValuesTest, LocalDateIsSavedAsUniversalTicksWithLocalKindAndReadBackAsLocal) {
    // POSIX zone strings count hours west of universal time, hence the minus sign for a zone to
    // the east.
    FixedZone zone("EET-2"); // two hours east of universal time, no daylight saving in the rule
    DateTime local = DateTime::FromParts(2024, 3, 15, 14, 30, 0, DateTimeKind::Local);
    PreferenceStoreExtension::SetDateTime("DAY", local);
    // Universal 12:30 ticks with kind 2: the sign bit is set.
    EXPECT_EQ(store.GetString("DAY"), R"({"value":-8584911010854775808})");
    DateTime back = PreferenceStoreExtension::GetDateTime("DAY", {});
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    EXPECT_EQ(back.Hour(), 14);
    // Reading converts the universal ticks back with the zone in force at that moment, so the zone
    // must stay pinned until here.
    EXPECT_EQ(back.ticks, local.ticks);
}

TEST_F(SavedValuesTest, AbsentOrEmptyDateGivesTheDefault) {
    DateTime fallback = DateTime::FromParts(2000, 1, 1);
    EXPECT_EQ(PreferenceStoreExtension::GetDateTime("DAY", fallback), fallback);
    store.SetString("DAY", "");
    EXPECT_EQ(PreferenceStoreExtension::GetDateTime("DAY", fallback), fallback);
}

TEST_F(SavedValuesTest, UnreadableSavedTextGivesTheDefaultAndIsKeptUnderTheBackupKey) {
    struct Case {
        const char* key;
        const char* text;
        bool isDate;
    };
    // The rows cover text cut short, a date value of the wrong type, text that is not JSON and a
    // record with a wrongly typed field. Each row has its own key, because a backup already
    // present is not overwritten.
    const Case cases[] = {
        {"DAY", "{\"value\":", true},
        {"DAY2", "{\"value\":\"soon\"}", true},
        {"SETTINGS", "not json", false},
        {"SETTINGS2", R"({"volume":"loud"})", false},
    };
    for (const Case& c : cases) {
        // Created anew for each row, so a message about an earlier key cannot satisfy the check
        // for this one.
        engine::LogCapture log;
        store.SetString(c.key, c.text);
        if (c.isDate) {
            DateTime fallback = DateTime::FromParts(2001, 2, 3);
            EXPECT_EQ(PreferenceStoreExtension::GetDateTime(c.key, fallback), fallback) << c.key;
        } else {
            SavedSettings fallback{"default", 3, true};
            SavedSettings got = PreferenceStoreExtension::GetValue(c.key, fallback);
            // One bad field rejects the whole record. In the last row only the volume is wrong,
            // yet the name comes from the default too.
            EXPECT_EQ(got.name, "default") << c.key;
            EXPECT_EQ(got.volume, 3) << c.key;
        }
        EXPECT_EQ(store.GetString(PreferenceStoreExtension::BackupKey(c.key)), c.text) << c.key;
        EXPECT_TRUE(log.Contains(PreferenceStoreExtension::BackupKey(c.key))) << c.key;
    }
}

TEST_F(SavedValuesTest, FirstUnreadableTextStaysInTheBackupWhenItIsReadAgain) {
    store.SetString("SETTINGS", "broken one");
    PreferenceStoreExtension::GetValue("SETTINGS", SavedSettings{});
    store.SetString("SETTINGS", "broken two");
    PreferenceStoreExtension::GetValue("SETTINGS", SavedSettings{});
    // The second failure must not replace the first backup, which holds the text from before
    // anything went wrong.
    EXPECT_EQ(store.GetString("SETTINGS_BACKUP"), "broken one");
}

TEST_F(SavedValuesTest, RecordRoundTripsByFieldNameAndIgnoresUnknownFields) {
    PreferenceStoreExtension::SetValue("SETTINGS", SavedSettings{"reef", 7, true});
    auto j = engine::Json::parse(store.GetString("SETTINGS"));
    EXPECT_EQ(j["name"], "reef");
    EXPECT_EQ(j["volume"], 7);
    SavedSettings back = PreferenceStoreExtension::GetValue("SETTINGS", SavedSettings{});
    EXPECT_EQ(back.name, "reef");
    EXPECT_EQ(back.volume, 7);
    EXPECT_TRUE(back.muted);

    // Text from another layout: one unknown field, two missing ones. It still counts as readable,
    // so the name is kept and no backup is written.
    store.SetString("SETTINGS", R"({"name":"old","addedLater":1})");
    EXPECT_EQ(PreferenceStoreExtension::GetValue("SETTINGS", SavedSettings{}).name, "old");
    EXPECT_FALSE(store.HasKey("SETTINGS_BACKUP"));
}

TEST_F(SavedValuesTest, Vector3IsThreeFloatsAndEachMissingPartTakesTheDefault) {
    PreferenceStoreExtension::SetVector3("POS", {1.5f, -2.0f, 3.25f});
    EXPECT_FLOAT_EQ(store.GetFloat("POS_x"), 1.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("POS_y"), -2.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("POS_z"), 3.25f);
    // The parts live under separate keys, so losing one affects only that axis: y falls back to 8
    // while x and z keep their stored values.
    store.DeleteKey("POS_y");
    glm::vec3 v = PreferenceStoreExtension::GetVector3("POS", {9, 8, 7});
    EXPECT_EQ(v, glm::vec3(1.5f, 8.0f, 3.25f));
}

TEST_F(SavedValuesTest, JsonArrayOfRecordsIsRead) {
    // The second element has no volume, which does not stop it from being read.
    auto list = BrivoExtension::JsonHelper::getJsonArray<SavedSettings>(R"([{"name":"a","volume":1},{"name":"b"}])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].volume, 1);
    EXPECT_EQ(list[1].name, "b");
    engine::LogCapture log;
    // Valid JSON that is not an array gives an empty list and a log line rather than an exception.
    EXPECT_TRUE(BrivoExtension::JsonHelper::getJsonArray<int>("{\"not\": 1}").empty());
    EXPECT_FALSE(log.Lines().empty());
}
