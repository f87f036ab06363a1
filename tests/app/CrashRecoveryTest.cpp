// The whole game killed at random moments and started on damaged save files: the save always
// opens, progress never goes backwards, and a damaged file is kept beside the save.
#include "engine/assets/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Catches clownfish and stocks their tank, over and over.
std::string CatchLoop() {
    // Builds 12 rounds of 30 seconds each. Round 1 has t = 30: it walks to the swim area at 30.5,
    // to fish at 38, 41 and 44, and to the tank at 48. The last round starts at 330, so times only
    // ever rise through the script.
    std::string s;
    for (int round = 0; round < 12; ++round) {
        const int t = round * 30;
        s += "{\"t\":" + std::to_string(t) + ".5,\"walk_to\":\"Swim Area Clownfish\",\"radius\":3}\n";
        for (int k : {8, 11, 14})
            s += "{\"t\":" + std::to_string(t + k) +
                 ",\"walk_to\":\"Sea/Swim Areas/Swim Area Clownfish/Fish\",\"radius\":0.5}\n";
        s += "{\"t\":" + std::to_string(t + 18) + ",\"walk_to\":\"Tank Clownfish\",\"radius\":2.2}\n";
    }
    return s;
}

/// What a save holds of the player's progress: fish in the tanks and the bag, and money ever earned.
struct Progress {
    // Fish in tanks and in the bag share one count, so moving a fish from bag to tank doesn't look
    // like a loss. Unlocks stay out of Total and are compared separately.
    long long fish = 0;
    long long earned = 0;
    long long unlocked = 0;
    long long Total() const { return fish + earned; }
};

// A float loses its fraction, and a value of another type, such as text, counts as 0.
long long AsInt(const engine::PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<long long>(*f);
    return 0;
}

// Adds up the save by key prefix. Tank counts of 3 and 1, a bag entry with quantity 2 and 40 coins
// earned give fish 6, earned 40 and a total of 46. The bag is JSON stored as text; if it doesn't
// parse or has another shape, it adds nothing.
Progress ProgressOf(const engine::PrefEntries& entries) {
    Progress p;
    for (const auto& [key, value] : entries) {
        if (key.rfind("FishCount", 0) == 0) p.fish += AsInt(value);
        if (key == "TOTAL_COIN_EARN") p.earned = AsInt(value);
        if (key.rfind("IS_UNLOCK_", 0) == 0) p.unlocked += AsInt(value);
        if (key == "PLAYER_MAIN_BAG_DATA" && std::holds_alternative<std::string>(value)) {
            engine::Json bag = engine::Json::parse(std::get<std::string>(value), nullptr, false);
            if (bag.is_object() && bag.contains("Datas") && bag["Datas"].is_array())
                for (auto& e : bag["Datas"])
                    if (e.is_object() && e.contains("Quantity") && e["Quantity"].is_number_integer())
                        p.fish += e["Quantity"].get<long long>();
        }
    }
    return p;
}

/// Starts the game on `data` with the catch loop and no time limit; returns its pid.
pid_t StartGame(const fs::path& data, const fs::path& script, const fs::path& log) {
    const std::string exe = AQUARIUM_EXE;
    // The length is set far beyond any delay used here, so the game is still running when the kill
    // comes.
    std::vector<std::string> args = {exe, "--headless", "--seconds",   "100000",   "--seed",
                                     "3", "--data-dir", data.string(), "--script", script.string()};
    pid_t pid = fork();
    if (pid == 0) {
        int out = open("/dev/null", O_WRONLY);
        // Opened for appending, so the errors of all the killed runs gather in one log, which the
        // test prints if a game ends early.
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // execv wants writable char pointers with a null at the end. They point into args, which
        // stays alive until the new program replaces this one.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only if execv fails. _exit leaves without running the test program's own exit
        // handlers in the child, and the caller then sees a normal exit where it expects a death
        // by signal.
        _exit(127);
    }
    return pid;
}

// Lists damaged saves moved aside, leaving out their -wal and -shm companions so that one damaged
// save counts once.
std::vector<fs::path> KeptAside(const fs::path& data) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 &&
            e.path().filename().string().find("-wal") == std::string::npos &&
            e.path().filename().string().find("-shm") == std::string::npos)
            out.push_back(e.path());
    return out;
}

} // namespace

// After a clean first session the game is killed 20 times on the same save. Each time the save
// must open without repair or restore and hold at least the progress seen after the previous kill.
TEST(CrashRecovery, GameKilledAtRandomMomentsAlwaysReopensAndNeverLosesProgress) {
    test_support::TempDir tmp;
    const fs::path data = tmp / "data", script = tmp / "catch.jsonl", log = tmp / "game.log";
    std::ofstream(script) << CatchLoop();
    // A clean first session, so there is progress to lose however slow the machine is.
    auto first = apptest::RunGame(
        {"--headless", "--seconds", "25", "--seed", "3", "--data-dir", data.string(), "--script", script.string()},
        tmp.Path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The store is a temporary that is gone at the end of this statement, so it isn't holding the
    // save when the next game starts.
    Progress last = ProgressOf(engine::SqlitePreferenceStore(engine::SqlitePreferenceStore::FileIn(data)).Snapshot());
    ASSERT_GT(last.Total(), 0) << "the first session caught a fish";
    // A fixed seed repeats the same delays, though where in the game's work each kill lands still
    // depends on the machine.
    std::mt19937 rng(20261225);
    std::uniform_int_distribution<int> delayMs(100, 800);
    for (int kill = 0; kill < 20; ++kill) {
        pid_t pid = StartGame(data, script, log);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the process is really gone, so the save isn't opened while the game could
        // still write. The status also tells a kill from a game that ended by itself.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill " << kill << ": "
                                         << apptest::Slurp(log).substr(0, 2000);
        // Lives for one round of the loop, so it is destroyed before the next game starts on the
        // same save.
        engine::SqlitePreferenceStore store(engine::SqlitePreferenceStore::FileIn(data));
        EXPECT_TRUE(store.Backup().empty()) << "kill " << kill << " damaged the save";
        EXPECT_FALSE(store.RestoredFromCopy()) << "kill " << kill;
        const Progress now = ProgressOf(store.Snapshot());
        EXPECT_GE(now.Total(), last.Total()) << "progress went backwards at kill " << kill;
        EXPECT_GE(now.earned, last.earned) << "kill " << kill;
        EXPECT_GE(now.unlocked, last.unlocked) << "kill " << kill;
        // Moves the baseline up, so a loss of progress gained in a later round is noticed too, not
        // just a fall below the first session.
        last = now;
    }
    EXPECT_TRUE(KeptAside(data).empty());

    // And the game itself reads what the killed runs saved.
    auto r = apptest::RunGame({"--headless", "--frames", "5", "--data-dir", data.string(), "--dump-prefs"}, tmp.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(engine::Json::parse(r.out, nullptr, false).is_object()) << r.out;
}

// One way to damage a save. The function is a plain pointer, so the lambdas in the table can't
// capture anything.
struct Damage {
    const char* name;
    /// Damages the save of a data dir (closed cleanly before).
    void (*apply)(const fs::path& file);
    /// Whether the damaged file must be found moved aside (a bad row is quarantined in place instead).
    bool keptAside;
};
static void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

namespace {

std::string Bytes(const fs::path& p) {
    return test_support::ReadBytes(p);
}
// Replaces the whole file; truncating matters because the new bytes may be fewer than the old.
void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Truncated keeps half the file and 100 bytes more, so a save of 40960 bytes is cut to 20580, in
// the middle of a page.
const Damage kDamages[] = {
    {"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }, true},
    {"TablePageZeroed",
     [](const fs::path& f) {
         // Page 2 is the first table's root.
         std::string b = Bytes(f);
         // Pages are numbered from 1, so page 2 covers bytes 4096 to 8191. A file shorter than two
         // pages is left alone.
         const std::size_t page = 4096;
         if (b.size() >= 2 * page) std::fill(b.begin() + page, b.begin() + 2 * page, '\0');
         Write(f, b);
     },
     true},
    {"FlippedBytesInARow",
     [](const fs::path& f) {
         // The name begins 10 bytes into the match, after the quoted key, the colon and the
         // opening quote. The file's length and its SQLite structure stay the same, so the damage
         // shows only in the row's content.
         std::string b = Bytes(f);
         const std::string row = "\"DataID\":\"clownfish\"";
         for (std::size_t at = b.find(row); at != std::string::npos; at = b.find(row, at + 1))
             b[at + 10] ^= 0x20; // 'c' to 'C': still JSON, but not what was written
         Write(f, b);
     },
     false},
    {"ZeroBytes", [](const fs::path& f) { fs::resize_file(f, 0); }, true},
    {"Garbage",
     [](const fs::path& f) {
         // The fixed seed writes the same 9000 bytes on each run.
         std::mt19937 rng(7);
         std::string b(9000, '\0');
         for (auto& c : b)
             c = static_cast<char>(rng());
         Write(f, b);
     },
     true},
    {"StaleShmWithoutWal",
     [](const fs::path& f) {
         // The database file itself stays whole and only its companions change. SQLite can rebuild
         // the -shm index, so nothing should be moved aside.
         fs::remove(fs::path(f.string() + "-wal"));
         Write(fs::path(f.string() + "-shm"), std::string(32768, '\x5a'));
     },
     false},
};

// Returns -1 if the file can't be opened or has no quarantine table, which fails a check for at
// least one row. Opening read-only keeps the check from changing the save. The statement has to be
// finalized before the close, and both calls accept null.
int QuarantinedRows(const fs::path& file) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM quarantine", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            rows = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace

class DamagedSave : public ::testing::TestWithParam<Damage> {};

// Plays a session, damages the closed save and starts the game again. Every kind of damage must
// still give exit code 0 and a readable save; the cases differ in whether a file is moved aside.
TEST_P(DamagedSave, StartsCleanlyAndKeepsTheDamagedFileBeside) {
    const Damage& d = GetParam();
    test_support::TempDir tmp;
    const fs::path data = tmp / "data", script = tmp / "catch.jsonl";
    const fs::path file = engine::SqlitePreferenceStore::FileIn(data);
    std::ofstream(script) << CatchLoop();
    auto first = apptest::RunGame({"--headless", "--seconds", "25", "--seed", "3", "--data-dir", data.string(),
                                   "--script", script.string(), "--dump-prefs"},
                                  tmp.Path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The bag must name a clownfish here, because FlippedBytesInARow searches the file for that
    // text and would otherwise change nothing.
    ASSERT_NE(first.out.find("clownfish"), std::string::npos) << "a fish was caught: " << first.out;

    d.apply(file);
    // Taken after the damage and before the restart, to compare with the file moved aside. For
    // ZeroBytes it is empty.
    const std::string damaged = fs::exists(file) ? Bytes(file) : std::string();

    auto r = apptest::RunGame({"--headless", "--frames", "5", "--data-dir", data.string(), "--dump-prefs"}, tmp.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    engine::Json prefs = engine::Json::parse(r.out, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << r.out;
    const auto aside = KeptAside(data);
    if (d.keptAside) {
        // Exactly one file: the damaged save must be neither dropped nor put aside twice.
        ASSERT_EQ(aside.size(), 1u) << r.err;
        EXPECT_EQ(Bytes(aside[0]), damaged) << "the damaged file is kept as it was";
        EXPECT_TRUE(prefs.contains("CURRENT_MAP")) << "the last good copy came back: " << r.out;
    } else {
        EXPECT_TRUE(aside.empty()) << r.err;
        EXPECT_TRUE(prefs.contains("CURRENT_MAP")) << r.out;
    }
    if (std::string(d.name) == "FlippedBytesInARow") {
        EXPECT_GE(QuarantinedRows(file), 1) << "the bad row is kept in the quarantine table";
        // The altered name must not reach the game. The check also holds if the bag is missing
        // from the dump, as the default is then searched.
        EXPECT_EQ(prefs.value("PLAYER_MAIN_BAG_DATA", std::string()).find("Clownfish"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });
