/*
 * Checks what the preference store does when SQLite can't write. A fault layer makes writes fail
 * with a chosen error code until it is given 0. Meanwhile the store keeps the changes in memory,
 * answers reads from them and retries them at the next write, flush or close. Reopening the store
 * drops that memory, so what it reads afterwards is what reached the disk.
 */
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using test_support::FaultyDisk;
using test_support::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSavedSecret = "hunter2-the-players-secret";

class WriteFailureTest : public ::testing::Test {
public:
    fs::path File() const { return SqlitePreferenceStore::FileIn(dir.Path()); }
    void Reopen() {
        // The old store has to close first, since closing is its last chance to save. Assigning
        // the new one directly would open it while the old one was still there.
        store.reset();
        store = std::make_unique<SqlitePreferenceStore>(File());
    }
    bool LogMentions(std::string_view text) const {
        for (auto& line : log.Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    LogCapture log;
    FaultyDisk disk; // before the store: its connection must not outlive the fault layer
    // Members are built in order and destroyed in reverse, so the directory exists before the
    // store opens its file and outlives its close.
    std::unique_ptr<SqlitePreferenceStore> store = std::make_unique<SqlitePreferenceStore>(File());
};

} // namespace

TEST_F(WriteFailureTest, FailedWritesStayReadableAndAreSavedByTheNextWrite) {
    struct Case {
        const char* name;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"DiskFull", SQLITE_FULL, "Progress can't be saved: disk full"},
        {"IoError", SQLITE_IOERR_WRITE, "Progress can't be saved: the save file can't be written"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by both cases, so what the first one left is removed while writes
        // still work.
        store->DeleteAll();
        store->SetMany({{"LEVEL", 1}, {"GONE", 1}});
        log.Clear();

        disk.FailWritesWith(c.code);
        EXPECT_FALSE(store->SetInt("MONEY", 150));
        EXPECT_FALSE(store->SetMany({{"LEVEL", 2}, {"NAME", std::string(kSavedSecret)}}));
        EXPECT_FALSE(store->DeleteKey("GONE"));
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_EQ(store->LastError(), c.text);
        // The saved state is LEVEL 1 and GONE 1. The three failed calls add MONEY, change LEVEL to
        // 2, add NAME and hide GONE, and reads must show all of it.
        const PrefEntries expected = {{"LEVEL", 2}, {"MONEY", 150}, {"NAME", std::string(kSavedSecret)}};
        EXPECT_EQ(store->Snapshot(), expected);
        EXPECT_EQ(store->GetInt("MONEY"), 150);
        EXPECT_FALSE(store->HasKey("GONE"));
        EXPECT_EQ(log.Lines().size(), 1u) << "one line when saving stops, not one per write";
        EXPECT_FALSE(LogMentions("hunter"));

        disk.FailWritesWith(0);
        // One successful write saves its own value and the pending ones with it.
        EXPECT_TRUE(store->SetFloat("VOLUME", 0.5f));
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_EQ(store->LastError(), "");
        Reopen();
        EXPECT_EQ(store->Snapshot(),
                  (PrefEntries{{"LEVEL", 2}, {"MONEY", 150}, {"NAME", std::string(kSavedSecret)}, {"VOLUME", 0.5f}}));
    }
}

TEST_F(WriteFailureTest, UnsavedChangesAreRetriedOnFlushAndOnClose) {
    disk.FailWritesWith(SQLITE_FULL);
    store->SetInt("LEVEL", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->HasUnsavedChanges());
    disk.FailWritesWith(0);
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasUnsavedChanges());

    disk.FailWritesWith(SQLITE_FULL);
    store->SetInt("MONEY", 10);
    // Writes work again before the close, and no other call is made, so only the close can save
    // MONEY.
    disk.FailWritesWith(0);
    Reopen(); // the close saves it
    EXPECT_EQ(store->GetInt("LEVEL"), 3);
    EXPECT_EQ(store->GetInt("MONEY"), 10);

    // Still failing at close: lost, but said so.
    disk.FailWritesWith(SQLITE_FULL);
    store->SetInt("MONEY", 11);
    log.Clear();
    store.reset();
    EXPECT_TRUE(LogMentions("unsaved"));
    disk.FailWritesWith(0);
    Reopen();
    // The 11 never reached the disk, so the value saved before it is still there.
    EXPECT_EQ(store->GetInt("MONEY"), 10);
}

TEST_F(WriteFailureTest, FailedDeleteAllHidesOldKeysButNotLaterWrites) {
    store->SetMany({{"A", 1}, {"B", 2}});
    disk.FailWritesWith(SQLITE_FULL);
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_TRUE(store->Snapshot().empty());
    // The failed deletion is still pending when B is written. The order must be kept: deleting
    // first and then writing B leaves B at 3, while the reverse would leave nothing.
    EXPECT_FALSE(store->SetInt("B", 3));
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_EQ(store->Snapshot(), (PrefEntries{{"B", 3}}));
    disk.FailWritesWith(0);
    Reopen();
    EXPECT_EQ(store->Snapshot(), (PrefEntries{{"B", 3}}));
}
