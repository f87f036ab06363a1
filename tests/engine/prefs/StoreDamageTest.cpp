/*
 * Checks how the preference store detects damage and what it can save from it. Damage to a single
 * row costs only that row, which moves to a quarantine table while the others stay. Damage to the
 * whole file sends the store to the copy taken at the last clean close, and to a new empty store
 * if that copy is unusable too. The tests write a clean session, damage the closed file or one of
 * its rows, clear the log and open the store again. Saved values must stay out of the log
 * throughout.
 */
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/RawDb.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

using namespace engine;
using test_support::RawDb;
using test_support::ReadBytes;
using test_support::TempDir;
using test_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Saved under NAME. Tests search the log for the start of this text to show that a value was not
// written there.
constexpr const char* kSecret = "hunter2-the-players-secret";

class StoreDamageTest : public ::testing::Test {
public:
    fs::path File() const { return SqlitePreferenceStore::FileIn(dir.Path()); }
    fs::path Copy() const { return SqlitePreferenceStore::LastGoodCopyOf(File()); }

    // A clean session: the file is checkpointed and the good copy taken at close.
    void WriteCleanSession() {
        SqlitePreferenceStore store(File());
        ASSERT_TRUE(store.SetMany({{"LEVEL", 7}, {"NAME", std::string(kSecret)}, {"VOLUME", 0.5f}}));
    }

    // Edits the closed database as plain bytes, at the first match only. Callers pass a
    // replacement of the same length, because a longer or shorter one would shift everything after
    // it and damage far more than the chosen spot.
    void ReplaceInFile(const std::string& from, const std::string& to) {
        std::string bytes = ReadBytes(File());
        auto at = bytes.find(from);
        // A fatal assertion leaves only this helper, so the calling test carries on after the
        // failure.
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
        WriteBytes(File(), bytes);
    }

    bool LogMentions(std::string_view text) const {
        for (auto& line : log.Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    LogCapture log;
};

// What remains of the clean session once NAME is dropped, in the key order that Snapshot uses.
const PrefEntries kUndamaged = {{"LEVEL", 7}, {"VOLUME", 0.5f}};

} // namespace

// Each case changes the NAME row but leaves its stored checksum as it was, so the two no longer
// agree.
TEST_F(StoreDamageTest, RowFailingItsChecksumIsQuarantinedAndLoggedByKeyOnly) {
    struct Case {
        const char* name;
        std::function<void(StoreDamageTest&)> damage;
    };
    // In the first case the digit 2 becomes 3, which is 0x32 to 0x33: one bit. The last case
    // leaves the value alone and changes only the type, from 2 for a string to 0 for an integer,
    // so the checksum has to cover the type as well.
    const Case cases[] = {
        // One flipped bit on disk that leaves the page well-formed: SQLite itself can't see it.
        {"BitFlipOnDisk", [](StoreDamageTest& t) { t.ReplaceInFile("hunter2", "hunter3"); }},
        {"ValueChangedByAnotherTool",
         [](StoreDamageTest& t) { RawDb(t.File()).Exec("UPDATE prefs SET value = 'cheat' WHERE key = 'NAME'"); }},
        {"TypeChangedByAnotherTool",
         [](StoreDamageTest& t) { RawDb(t.File()).Exec("UPDATE prefs SET type = 0 WHERE key = 'NAME'"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& e : fs::directory_iterator(dir.Path()))
            fs::remove(e.path());
        WriteCleanSession();
        c.damage(*this);
        // Cleared after the damage, so the checks below see only what the reopening logs.
        log.Clear();
        {
            SqlitePreferenceStore store(File());
            EXPECT_TRUE(store.Backup().empty()) << "a damaged row is not a damaged file";
            EXPECT_EQ(store.Snapshot(), kUndamaged);
            // The good copy from the clean session still holds NAME, but it is not used: a bad row
            // is dropped and not brought back.
            EXPECT_FALSE(store.HasKey("NAME"));
            EXPECT_FALSE(store.TakeNotice().empty());
            EXPECT_TRUE(LogMentions("'NAME'"));
            EXPECT_TRUE(LogMentions("checksum"));
            EXPECT_FALSE(LogMentions("hunter")) << "a saved value reached the log";
            EXPECT_FALSE(LogMentions("cheat"));
        }
        RawDb raw(File());
        // The concatenated keys are exactly NAME, so one row was quarantined and no healthy row
        // went with it.
        EXPECT_EQ(raw.One("SELECT group_concat(key) FROM quarantine"), "NAME");
        EXPECT_EQ(raw.One("SELECT count(*) FROM prefs WHERE key = 'NAME'"), "0");
    }
}

TEST_F(StoreDamageTest, RowDamagedWhileOpenIsDroppedAtTheNextRead) {
    SqlitePreferenceStore store(File());
    store.SetString("NAME", kSecret);
    store.SetInt("LEVEL", 7);
    // The temporary connection closes at the end of the statement. The store stays open, so its
    // check at opening can't have seen this change.
    RawDb(File()).Exec("UPDATE prefs SET value = 'cheat' WHERE key = 'NAME'");

    // The row fails its check during this read, so the caller gets the fallback and not the
    // altered value.
    EXPECT_EQ(store.GetString("NAME", "none"), "none");
    EXPECT_EQ(store.GetInt("LEVEL"), 7);
    EXPECT_EQ(RawDb(File()).One("SELECT count(*) FROM quarantine WHERE key = 'NAME'"), "1");
    EXPECT_TRUE(store.SetString("NAME", "new")); // the key is usable again
    EXPECT_EQ(store.GetString("NAME"), "new");
    EXPECT_FALSE(LogMentions("hunter"));
}

TEST_F(StoreDamageTest, StoreFromBeforeChecksumsIsMigratedInPlace) {
    {
        RawDb raw(File());
        // Builds the earlier layout by hand: no crc column, and user_version left at its default
        // of 0. NAN holds NULL because SQLite stores a NaN that way, and it must be read back as
        // NaN and not taken for damage.
        raw.Exec("PRAGMA journal_mode=WAL; PRAGMA application_id=1095848018;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES('LEVEL', 0, 4), ('VOLUME', 1, 0.25), ('NAN', 1, NULL), ('NAME', 2, 'Nemo')");
    }
    {
        SqlitePreferenceStore store(File());
        EXPECT_TRUE(store.Backup().empty());
        const auto snapshot = store.Snapshot();
        ASSERT_EQ(snapshot.size(), 4u);
        EXPECT_EQ(store.GetInt("LEVEL"), 4);
        EXPECT_EQ(store.GetFloat("VOLUME"), 0.25f);
        EXPECT_TRUE(std::isnan(store.GetFloat("NAN")));
        EXPECT_EQ(store.GetString("NAME"), "Nemo");
        // Migration is not damage, so the player is told nothing.
        EXPECT_TRUE(store.TakeNotice().empty());
    }
    {
        RawDb raw(File());
        // The version is now 1 and each row has a checksum, so the migration was written to the
        // file and not just applied in memory.
        EXPECT_EQ(raw.One("PRAGMA user_version"), "1");
        EXPECT_EQ(raw.One("SELECT count(*) FROM prefs WHERE crc IS NULL"), "0");
        // A row written without a checksum (an older build after migration) still reads.
        raw.Exec("INSERT INTO prefs(key, type, value) VALUES('OLD', 0, 9)");
        // The migrated checksums are real: a changed value is caught.
        raw.Exec("UPDATE prefs SET value = 5 WHERE key = 'LEVEL'");
    }
    SqlitePreferenceStore store(File());
    EXPECT_EQ(store.GetInt("OLD"), 9);
    // LEVEL still has the checksum made for 4, so the value 5 is rejected. OLD has no checksum to
    // compare and is accepted.
    EXPECT_FALSE(store.HasKey("LEVEL"));
    EXPECT_TRUE(store.SetInt("OLD", 10));
    // Writing a row again through the store gives it the checksum it lacked.
    EXPECT_EQ(RawDb(File()).One("SELECT crc IS NOT NULL FROM prefs WHERE key = 'OLD'"), "1");
}

TEST_F(StoreDamageTest, CleanCloseKeepsAPlainCopyOfTheStore) {
    WriteCleanSession();
    ASSERT_TRUE(fs::is_regular_file(Copy()));
    // Neither a temporary file nor a -wal may remain beside the copy. This is checked before the
    // connection below opens it.
    EXPECT_FALSE(fs::exists(Copy().string() + ".tmp"));
    EXPECT_FALSE(fs::exists(Copy().string() + "-wal"));
    RawDb raw(Copy());
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "delete"); // one self-contained file
    EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.One("PRAGMA application_id"), "1095848018");
    EXPECT_EQ(raw.One("SELECT group_concat(key) FROM prefs"), "LEVEL,NAME,VOLUME");
}

// Each case makes the whole file unusable after two clean sessions. The store must set the damaged
// file aside, bring back the newest copy, tell the player once and then carry on as a normal
// store.
TEST_F(StoreDamageTest, DamagedOrEmptyStoreIsRestoredFromTheLastGoodCopy) {
    struct Case {
        const char* name;
        std::function<void(StoreDamageTest&)> damage;
    };
    // The header case swaps 15 characters for 15 zero bytes, so only the signature is lost and the
    // rest of the file keeps its place.
    const Case cases[] = {
        {"Empty", [](StoreDamageTest& t) { fs::resize_file(t.File(), 0); }},
        {"Garbage", [](StoreDamageTest& t) { WriteBytes(t.File(), std::string(8192, '\x5a')); }},
        {"HeaderWiped", [](StoreDamageTest& t) { t.ReplaceInFile("SQLite format 3", std::string(15, '\0')); }},
        {"UnsupportedSchemaFormat",
         [](StoreDamageTest& t) {
             std::string b = test_support::ReadBytes(t.File());
             b[47] = 9; // schema format number, big-endian at 44: SQLite knows 1 to 4
             WriteBytes(t.File(), b);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& e : fs::directory_iterator(dir.Path()))
            fs::remove(e.path());
        WriteCleanSession();
        {
            SqlitePreferenceStore later(File());
            later.SetInt("LEVEL", 8); // each clean close refreshes the copy
            // The write has to be in the file before the close, or the copy would not hold it.
            ASSERT_FALSE(later.HasUnsavedChanges());
        }
        c.damage(*this);
        log.Clear();
        {
            SqlitePreferenceStore store(File());
            EXPECT_TRUE(store.RestoredFromCopy());
            EXPECT_FALSE(store.Backup().empty()) << "the damaged file is kept beside";
            // The first session saved 7 and the second 8, so reading 8 shows that the copy was
            // refreshed by the second close.
            EXPECT_EQ(store.GetInt("LEVEL"), 8);
            EXPECT_EQ(store.GetString("NAME"), kSecret);
            EXPECT_EQ(store.TakeNotice(), "Your save was damaged and was restored from a backup.");
            EXPECT_EQ(store.TakeNotice(), "");
            EXPECT_TRUE(LogMentions("restored"));
            EXPECT_FALSE(LogMentions("hunter"));
            store.SetInt("MONEY", 5);
        }
        SqlitePreferenceStore again(File());
        // The restored file must open normally, with no second restore and no repeated notice.
        EXPECT_FALSE(again.RestoredFromCopy());
        EXPECT_EQ(again.TakeNotice(), "");
        EXPECT_EQ(again.GetInt("MONEY"), 5);
    }
}

// With no copy to go back to, a zero-length file is treated as a new store. There is nothing to
// set aside and nothing to tell the player, so only the log mentions it.
TEST_F(StoreDamageTest, EmptyStoreWithoutACopyStartsNewAndSaysSoInTheLog) {
    WriteBytes(File(), "");
    SqlitePreferenceStore store(File());
    EXPECT_TRUE(store.Backup().empty());
    EXPECT_FALSE(store.RestoredFromCopy());
    EXPECT_TRUE(store.Snapshot().empty());
    EXPECT_TRUE(store.TakeNotice().empty());
    EXPECT_TRUE(LogMentions("empty"));
    EXPECT_TRUE(store.SetInt("LEVEL", 1));
}

TEST_F(StoreDamageTest, UnusableCopyFallsBackToAFreshStore) {
    WriteCleanSession();
    WriteBytes(File(), std::string(4096, '\x11'));
    // The two files get different filler bytes, so the last check can tell the untouched copy from
    // the damaged store.
    WriteBytes(Copy(), std::string(4096, '\x22'));
    SqlitePreferenceStore store(File());
    EXPECT_FALSE(store.RestoredFromCopy());
    EXPECT_FALSE(store.Backup().empty());
    EXPECT_TRUE(store.Snapshot().empty());
    EXPECT_EQ(store.TakeNotice(), "Your save was damaged and could not be restored, so a new one was started.");
    EXPECT_TRUE(LogMentions("unusable too"));
    // Read while the store is still open, because its close may replace the copy.
    EXPECT_EQ(ReadBytes(Copy()), std::string(4096, '\x22')) << "the copy is replaced only at a clean close";
}
