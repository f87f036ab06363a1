/*
 * Runs the SQLite preference store against real files in a temporary directory: healthy ones,
 * corrupt ones and places that can't be written. The corruption tests put bytes on disk, construct
 * a store over them and check what it moved aside, logged and started with. Closing a store
 * changes what is on disk, so inner scopes end one store before the file is looked at or opened
 * again. The last two tests drive the transaction guard on a bare connection, with no store
 * involved.
 */
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqliteTransaction.h"
#include "tests/engine/prefs/RawDb.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <random>

using namespace engine;
using test_support::RawDb;
using test_support::ReadBytes;
using test_support::TempDir;
using test_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

class SqliteStoreTest : public ::testing::Test {
public:
    fs::path File() const { return SqlitePreferenceStore::FileIn(dir.Path()); }

    // A healthy store with enough keys to span many pages.
    void WriteHealthyStore() {
        // The store is local so that it closes on return. Callers then edit the main file
        // directly, which needs the rows to be there and not in a -wal file.
        SqlitePreferenceStore store(File());
        PrefEntries entries;
        // Each value is one letter repeated 40 times, chosen by i % 26: key 27 gets 40 times 'b'.
        // With 3000 rows the file comes out well above the 40000 bytes that the DamagedPage case
        // asks for.
        for (int i = 0; i < 3000; ++i)
            entries.emplace_back("KEY_" + std::to_string(i), std::string(40, 'a' + i % 26));
        ASSERT_TRUE(store.SetMany(entries));
    }

    // Lists the damaged files that were set aside. A -wal file moved along with its database is
    // left out, so one damaged store counts as one backup.
    std::vector<fs::path> Backups() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().starts_with("prefs.db.corrupt-") &&
                !e.path().filename().string().ends_with("-wal"))
                out.push_back(e.path());
        // Directory iteration has no defined order, so sorting makes the result repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir dir;
    LogCapture log;
};

// The same seed gives the same bytes on each run, so a failing case can be repeated. Different
// seeds keep the contents of several files distinguishable.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (auto& c : out)
        c = char(gen());
    return out;
}

} // namespace

TEST_F(SqliteStoreTest, ReopenedFileIsAWalStoreHoldingEveryWrite) {
    {
        SqlitePreferenceStore store(File());
        store.SetInt("LEVEL", 4);
        store.SetFloat("VOLUME", 0.25f);
        store.SetMany({{"A", std::string("x")}, {"B", 2}});
        store.DeleteKey("B");
    }
    {
        // Opened after the store has closed. WAL mode is recorded in the database file itself, so
        // a new connection reports it without having set it.
        RawDb raw(File());
        EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
    }
    SqlitePreferenceStore store(File());
    // Snapshot lists entries by key and not in the order they were written, so A comes before
    // LEVEL. B is gone because it was deleted after SetMany added it.
    EXPECT_EQ(store.Snapshot(), (PrefEntries{{"A", std::string("x")}, {"LEVEL", 4}, {"VOLUME", 0.25f}}));
    EXPECT_TRUE(store.Backup().empty());
    EXPECT_FALSE(log.Contains("unusable"));
}

TEST_F(SqliteStoreTest, WritesAreVisibleToAnotherConnectionWhenTheSetterReturns) {
    SqlitePreferenceStore store(File());
    // Both connections stay open together. The second one sees only committed data, so reading 150
    // shows that SetInt had committed before it returned.
    RawDb raw(File());
    store.SetInt("MONEY", 150);
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'MONEY'"), "150");
    store.SetMany({{"MONEY", 10}, {"LEVEL", 2}});
    // MONEY is overwritten and LEVEL is added, so two rows remain and not three.
    EXPECT_EQ(raw.One("SELECT count(*) FROM prefs"), "2");
}

// Each case builds a different kind of unusable file and names a piece of the reason that must
// reach the log. The same checks then run for all of them: the old bytes survive in one backup,
// the new store is empty and writable, and the next open finds nothing wrong.
TEST_F(SqliteStoreTest, UnusableFileWithoutAGoodCopyIsKeptBesideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(SqliteStoreTest&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"Garbage", [](SqliteStoreTest& t) { WriteBytes(t.File(), RandomBytes(8192, 1)); }, "not a database"},
        {"ShortText", [](SqliteStoreTest& t) { WriteBytes(t.File(), "money=100\n"); }, "not a database"},
        {"DamagedPage",
         [](SqliteStoreTest& t) {
             t.WriteHealthyStore();
             std::string bytes = ReadBytes(t.File());
             // The replaced range covers bytes 16384 to 24575, so the file has to reach well past
             // it. The header at the start stays intact, which makes this damage inside a database
             // and not a file that isn't one.
             ASSERT_GT(bytes.size(), 40000u);
             bytes.replace(16384, 8192, RandomBytes(8192, 2));
             WriteBytes(t.File(), bytes);
         },
         "malformed"},
        {"Truncated",
         [](SqliteStoreTest& t) {
             t.WriteHealthyStore();
             fs::resize_file(t.File(), fs::file_size(t.File()) / 2);
         },
         "malformed"},
        {"ForeignDatabase",
         [](SqliteStoreTest& t) {
             RawDb raw(t.File());
             // This is a sound SQLite database that belongs to something else, so it must be
             // refused for what it holds and not for damage.
             raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
         },
         "not a preference store"},
        {"KeysOutOfOrder",
         [](SqliteStoreTest& t) {
             {
                 SqlitePreferenceStore store(t.File());
                 for (int i = 0; i < 10; ++i)
                     store.SetInt("KEY_" + std::to_string(i), i);
             }
             // Still a well-formed page, so only the full integrity check sees it.
             std::string bytes = ReadBytes(t.File());
             // Works on the raw file, so the store above has to be closed first for its rows to be
             // in it.
             auto at = bytes.find("KEY_3");
             ASSERT_NE(at, std::string::npos);
             // Index 4 is the digit after "KEY_". KEY_3 becomes KEY_9, which now sits between
             // KEY_2 and KEY_4 and breaks the order of the primary key.
             bytes[at + 4] = '9';
             WriteBytes(t.File(), bytes);
         },
         "row not in PRIMARY KEY order"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the directory lets each case expect exactly one backup.
        for (auto& e : fs::directory_iterator(dir.Path()))
            fs::remove(e.path());
        log.Clear();
        c.make(*this);
        // Some cases close a store cleanly, which leaves a good copy behind. With that copy
        // present the store would be restored from it and not started fresh.
        fs::remove(SqlitePreferenceStore::LastGoodCopyOf(File()));
        // Has to be read before the store is constructed, because opening moves the damaged file
        // away.
        const std::string original = ReadBytes(File());
        {
            SqlitePreferenceStore store(File());
            ASSERT_FALSE(store.Backup().empty());
            EXPECT_EQ(Backups(), std::vector<fs::path>{store.Backup()});
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
            EXPECT_TRUE(ReadBytes(store.Backup()) == original);
            EXPECT_TRUE(log.Contains(File().string()));
            EXPECT_TRUE(log.Contains(store.Backup().string()));
            EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines().back());
            EXPECT_TRUE(store.Snapshot().empty());
            EXPECT_FALSE(store.RestoredFromCopy());
            EXPECT_FALSE(store.TakeNotice().empty());
            // Taking the notice clears it, so the player is told once.
            EXPECT_TRUE(store.TakeNotice().empty());
            EXPECT_TRUE(store.SetInt("LEVEL", 3));
        }
        // The replacement must open as an ordinary store: no second backup appears, and the value
        // written after the recovery is still there.
        SqlitePreferenceStore again(File());
        EXPECT_TRUE(again.Backup().empty());
        EXPECT_EQ(again.GetInt("LEVEL"), 3);
        EXPECT_EQ(Backups().size(), 1u);
    }
}

// Damages the same path three times with different bytes. Three backups must exist at the end,
// which fails if a later one reuses the name of an earlier one.
TEST_F(SqliteStoreTest, EarlierBackupsAreNeverOverwritten) {
    std::vector<std::string> originals;
    for (unsigned i = 0; i < 3; ++i) {
        originals.push_back(RandomBytes(4096, 10 + i));
        WriteBytes(File(), originals.back());
        SqlitePreferenceStore store(File());
    }
    auto backups = Backups();
    ASSERT_EQ(backups.size(), 3u);
    std::vector<std::string> kept;
    for (auto& b : backups)
        kept.push_back(ReadBytes(b));
    // Which backup holds which content is not part of the check, so both lists are sorted before
    // they are compared.
    std::sort(kept.begin(), kept.end());
    std::sort(originals.begin(), originals.end());
    EXPECT_EQ(kept, originals);
}

TEST_F(SqliteStoreTest, StaleJournalBesideACorruptFileStaysOutOfTheFreshStore) {
    WriteBytes(File(), RandomBytes(4096, 3));
    // SQLite finds a -wal file by its name beside the database. One left in place would be paired
    // with the fresh prefs.db that takes over the path.
    WriteBytes(fs::path(File().string() + "-wal"), RandomBytes(5000, 4));
    {
        SqlitePreferenceStore store(File());
        ASSERT_FALSE(store.Backup().empty());
        EXPECT_TRUE(store.SetInt("K", 1));
    }
    SqlitePreferenceStore store(File());
    EXPECT_TRUE(store.Backup().empty());
    EXPECT_EQ(store.Snapshot(), (PrefEntries{{"K", 1}}));
}

// When the location is the problem, the constructor must throw and leave the files where they are.
// Setting a file aside as corrupt would be wrong here, since nothing shows that its contents are
// damaged.
TEST_F(SqliteStoreTest, UnwritablePlacesFailWithTheFileAndReasonAndMoveNothing) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"ParentIsAFile",
         [](const TempDir& d) {
             WriteBytes(d / "plain", "x");
             return d / "plain" / "save" / "prefs.db";
         },
         "create directory"},
        {"FileIsADirectory",
         [](const TempDir& d) {
             fs::create_directories(d / "prefs.db" / "inner");
             return d / "prefs.db";
         },
         "prefs.db"},
    };
    if (geteuid() != 0) { // root writes through permissions
        cases.push_back({"ReadOnlyDirectory",
                         [](const TempDir& d) {
                             fs::create_directory(d / "ro");
                             // Read and execute let the directory be listed and entered, but no
                             // file can be created in it.
                             fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                             return d / "ro" / "prefs.db";
                         },
                         "can't write in directory"});
        cases.push_back({"ReadOnlyFile",
                         [](const TempDir& d) {
                             { SqlitePreferenceStore(d / "rofile.db").SetInt("K", 1); }
                             // A valid store is written and closed first, so the refusal comes
                             // from the file's permissions and not from its contents.
                             fs::permissions(d / "rofile.db", fs::perms::owner_read);
                             return d / "rofile.db";
                         },
                         "read-only"});
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir local;
        const fs::path file = c.make(local);
        try {
            SqlitePreferenceStore store(file);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "opened " << file;
        } catch (const PreferenceStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        for (auto& entry : fs::recursive_directory_iterator(local.Path()))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
        // Puts the owner's permissions back, top directory first, because entries can't be removed
        // from a directory without write permission.
        fs::permissions(local.Path(), fs::perms::owner_all, fs::perm_options::add);
        for (auto& entry : fs::recursive_directory_iterator(local.Path()))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(SqliteStoreTest, TransactionKeepsWritesOnlyWhenCommitted) {
    RawDb raw(dir / "t.db");
    raw.Exec("CREATE TABLE t(x)");
    // The uncommitted pass runs first and must leave no row. The DELETE empties the table, so the
    // committed pass counts only its own insert.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "dropped");
        raw.Exec("DELETE FROM t");
        {
            SqliteTransaction tx(raw.get());
            ASSERT_TRUE(tx.Active());
            raw.Exec("INSERT INTO t VALUES(1)");
            if (commit) {
                EXPECT_TRUE(tx.Commit());
            }
        }
        // Counted after the guard's scope has ended, since leaving it without a commit is what
        // rolls the insert back.
        EXPECT_EQ(raw.One("SELECT count(*) FROM t"), commit ? "1" : "0");
    }
}

TEST_F(SqliteStoreTest, TransactionThatCouldNotBeginLeavesTheOuterOneAlone) {
    RawDb raw(dir / "t.db");
    raw.Exec("CREATE TABLE t(x)");
    raw.Exec("BEGIN");
    raw.Exec("INSERT INTO t VALUES(1)");
    {
        // SQLite has no nested BEGIN, so this one fails while the outer transaction is open. The
        // guard must then do nothing on destruction: a rollback there would drop the outer insert,
        // and the COMMIT below would find no transaction to end.
        SqliteTransaction nested(raw.get());
        EXPECT_FALSE(nested.Active());
        EXPECT_FALSE(nested.Commit());
    }
    raw.Exec("COMMIT");
    EXPECT_EQ(raw.One("SELECT count(*) FROM t"), "1");
}
