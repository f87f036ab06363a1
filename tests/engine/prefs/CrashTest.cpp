/*
 * Kills a writing process again and again and checks that the preference file keeps every write it
 * had confirmed. The child stores rising numbers and sends each one through a pipe once the store
 * has accepted it. The parent collects these numbers, sends SIGKILL at a random moment, reads what
 * is left in the pipe and opens the file itself. The set of confirmed numbers and the next free
 * index carry over between rounds, so later kills also put older data to the test.
 */
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <set>

using namespace engine;
using test_support::TempDir;

namespace {

std::string IntKey(int i) {
    return "k" + std::to_string(i);
}
std::string PairKey(int i, char half) {
    return "m" + std::to_string(i) + half;
}
// True for 3, 7, 11 and so on; index 3 is stored as m3a and m3b.
bool IsPair(int i) {
    return i % 4 == 3;
}

// Runs in the child until killed: every fourth write is a two-key transaction.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int start, int ackFd) {
    SqlitePreferenceStore store(file);
    for (std::int32_t i = start;; ++i) {
        bool ok = IsPair(i) ? store.SetMany({{PairKey(i, 'a'), i}, {PairKey(i, 'b'), std::to_string(i)}})
                            : store.SetInt(IntKey(i), i);
        // Exit codes 3 and 4 tell a refused store write from a broken pipe; either one fails the
        // parent's check for SIGKILL.
        if (!ok) _exit(3);
        // The number goes out only after the store has returned true, and before the next write
        // starts. So at most one stored write can be unconfirmed.
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// A read may return only part of the number, so this loops until all its bytes are in. It returns
// false at the end of the pipe or on an error, and a number cut short is dropped.
bool ReadAck(int fd, std::int32_t& out) {
    char* p = reinterpret_cast<char*>(&out);
    size_t got = 0;
    while (got < sizeof out) {
        ssize_t n = read(fd, p + got, sizeof out - got);
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The text belongs to the statement, so it had to be copied into out before this call.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

} // namespace

TEST(PreferenceStoreCrash, WriterKilledAtRandomMomentsLosesNoAcknowledgedWrite) {
    TempDir dir;
    const auto file = SqlitePreferenceStore::FileIn(dir.Path());
    { SqlitePreferenceStore create(file); }
    LogCapture log;
    std::mt19937 gen(90210);
    std::set<std::int32_t> acked;
    std::int32_t next = 0;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteForever(file, next, fds[1]);
        }
        // Without this the parent would itself keep the pipe open, and the draining loop after the
        // kill would never see its end.
        close(fds[1]);

        // Let the child get a random way in, then kill it wherever it is.
        const int acksBeforeKill = std::uniform_int_distribution(1, 120)(gen);
        std::int32_t index;
        for (int n = 0; n < acksBeforeKill && ReadAck(fds[0], index); ++n)
            acked.insert(index);
        for (int spin = std::uniform_int_distribution(0, 200000)(gen); spin > 0; --spin)
            std::atomic_signal_fence(std::memory_order_seq_cst); // a busy pause the compiler keeps
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped on its own: " << status;
        while (ReadAck(fds[0], index))
            acked.insert(index); // acknowledged before the kill landed
        close(fds[0]);

        ASSERT_EQ(IntegrityCheck(file), "ok");
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.Backup().empty());
        for (std::int32_t i : acked) {
            if (IsPair(i)) {
                ASSERT_EQ(store.GetInt(PairKey(i, 'a'), -1), i);
                ASSERT_EQ(store.GetString(PairKey(i, 'b')), std::to_string(i));
            } else {
                ASSERT_EQ(store.GetInt(IntKey(i), -1), i) << "acknowledged write " << i << " lost";
            }
        }
        // Unacknowledged transactions may be missing, but never half there.
        const std::int32_t last = acked.empty() ? next : *acked.rbegin();
        // Looks past the last confirmed index, since the write after it may have been stored
        // without being reported.
        for (std::int32_t i = next; i <= last + 64; ++i) {
            if (IsPair(i)) {
                ASSERT_EQ(store.HasKey(PairKey(i, 'a')), store.HasKey(PairKey(i, 'b'))) << i;
            }
        }
        // That unconfirmed index is used again, so the next child simply overwrites it.
        next = last + 1;
    }
    // Each of the 20 rounds waits for at least one confirmation.
    EXPECT_GE(acked.size(), 20u);
    EXPECT_FALSE(log.Contains("unusable"));
}
