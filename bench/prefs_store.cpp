// Set throughput of the preference store against a bare SQLite upsert on the same pragmas.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compares integer writes through the preference store with a single prepared SQLite upsert, and
// times the store's reads. Each benchmark works in its own temporary directory, removed when it
// ends, and cycles through one shared list of keys. The directory object is declared before the
// databases in it, so they are closed before their files are deleted. The ratio benchmark
// alternates batches of both sides, while the others time one side alone.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the path is stored only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchDir() {
        // The error_code form does not throw on a failed delete, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

// The floor: one prepared upsert, nothing else.
class BareUpsert {
public:
    // The table has to exist before the upsert is prepared, because SQLite resolves table and
    // column names at that point.
    explicit BareUpsert(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    ~BareUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    // No transaction is opened, so each call commits by itself. Under WAL with synchronous=NORMAL
    // a commit does not wait for a disk sync; that falls to checkpoints.
    void SetInt(const std::string& key, int value) {
        // SQLITE_STATIC makes no copy, so key must stay alive until the step below is done.
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 0);
        sqlite3_bind_int(upsert_, 3, value);
        if (sqlite3_step(upsert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        // Without the reset, the next call's binds would be rejected.
        sqlite3_reset(upsert_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// A working set like the game's: a few hundred keys overwritten again and again.
const std::vector<std::string>& Keys() {
    // Built on first use. The multiplier spreads the digits: i = 2 gives
    // FishCount15838abcdef0123456789.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < 500; ++i)
            k.push_back("FishCount" + std::to_string(i * 7919) + "abcdef0123456789");
        return k;
    }();
    return keys;
}

void BM_StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferenceStore store(dir / "prefs.db");
    auto& keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        // The first 500 writes insert rows, the later ones overwrite: i = 500 returns to key 0
        // with the value 500.
        store.SetInt(keys[i % keys.size()], int(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_BareUpsert(benchmark::State& state) {
    BenchDir dir;
    BareUpsert bare(dir / "bare.db");
    auto& keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        bare.SetInt(keys[i % keys.size()], int(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareUpsert)->Unit(benchmark::kMicrosecond);

// Batches of both alternate, so disk and checkpoint noise falls on each side alike.
void BM_StoreOverBareRatio(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferenceStore store(dir / "prefs.db");
    BareUpsert bare(dir / "bare.db");
    auto& keys = Keys();
    using Clock = std::chrono::steady_clock;
    Clock::duration storeTime{}, bareTime{};
    const int batch = 200;
    // Writes per side, not both together. It also shifts the keys: batches start at key 0, 200 and
    // 400, and the third wraps round to keys 0 to 99. Both sides get the same keys and values.
    size_t writes = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int n = 0; n < batch; ++n)
            store.SetInt(keys[(writes + n) % keys.size()], n);
        auto t1 = Clock::now();
        for (int n = 0; n < batch; ++n)
            bare.SetInt(keys[(writes + n) % keys.size()], n);
        auto t2 = Clock::now();
        storeTime += t1 - t0;
        bareTime += t2 - t1;
        writes += batch;
    }
    // Average per write: 6 ms over 600 writes is 10 us.
    auto us = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / double(writes); };
    state.counters["store_us"] = us(storeTime);
    state.counters["bare_us"] = us(bareTime);
    state.counters["ratio"] = us(storeTime) / us(bareTime); // goal: <= 1.2
}
BENCHMARK(BM_StoreOverBareRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StoreGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePreferenceStore store(dir / "prefs.db");
    auto& keys = Keys();
    // Filled beforehand, so every timed read finds its key.
    for (size_t i = 0; i < keys.size(); ++i)
        store.SetInt(keys[i], int(i));
    size_t i = 0;
    // DoNotOptimize keeps the compiler from dropping reads whose result is unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
