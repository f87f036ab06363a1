#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteTransaction.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Marks our files, so a stranger's database in the data dir is never written into.
constexpr int kApplicationId = 0x41515052;

// Stored in the type column: the value column alone can't tell a NaN float (stored as NULL) apart.
enum TypeCode : int { kInt = 0, kFloat = 1, kString = 2 };

const char* const kUpsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool IsUnusable(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

PreferenceStoreError OpenError(const fs::path& file, std::string_view reason) {
    return PreferenceStoreError(fmt::format("cannot open preference store '{}': {}", file.string(), reason));
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

// The journal files travel with the database: left behind, SQLite would replay them into the fresh one.
constexpr const char* kJournals[] = {"-wal", "-journal"};

fs::path MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    fs::path target = base;
    auto taken = [](const fs::path& t) {
        std::error_code ec;
        if (fs::exists(t, ec)) return true;
        for (auto* j : kJournals)
            if (fs::exists(WithSuffix(t, j), ec)) return true;
        return false;
    };
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) throw OpenError(file, "it is unusable and can't be moved aside: " + ec.message());
    for (auto* j : kJournals) {
        if (fs::exists(WithSuffix(file, j), ec)) fs::rename(WithSuffix(file, j), WithSuffix(target, j), ec);
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    return target;
}

// Runs one statement; `first` gets the first column of the first row, if any.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && first) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        *first = text ? text : "";
    }
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(s);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty string.
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* s, int typeColumn) {
    const int value = typeColumn + 1;
    switch (sqlite3_column_int(s, typeColumn)) {
    case kInt: {
        sqlite3_int64 v = sqlite3_column_int64(s, value);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue(int(v));
    }
    case kFloat:
        if (sqlite3_column_type(s, value) == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        return PrefValue(float(sqlite3_column_double(s, value)));
    case kString: {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, value));
        return PrefValue(std::string(text ? text : "", size_t(sqlite3_column_bytes(s, value))));
    }
    default:
        return std::nullopt;
    }
}

// Statements are reset when a call is done with them, so no read keeps a snapshot open.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() { sqlite3_reset(s); }
};

} // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    const fs::path dir = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    fs::create_directories(dir, ec);
    if (ec) throw OpenError(file_, fmt::format("can't create directory '{}': {}", dir.string(), ec.message()));
    // The write-ahead log and its index are created beside the file, so the directory must be writable.
    if (access(dir.c_str(), W_OK) != 0)
        throw OpenError(file_, fmt::format("can't write in directory '{}': {}", dir.string(), std::strerror(errno)));
    std::string reason = TryOpen();
    if (reason.empty()) return;

    backup_ = MoveAside(file_);
    Log::Warningf("prefs: '{}' is unusable ({}); kept it as '{}' and started a fresh store", file_.string(), reason,
                  backup_.string());
    reason = TryOpen();
    if (!reason.empty()) throw OpenError(file_, reason);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

void SqlitePreferenceStore::Close() {
    for (auto* s : {&upsert_, &select_, &exists_, &delete_, &deleteAll_, &selectAll_})
        s->reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqlitePreferenceStore::TryOpen() {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        const bool system = (code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_IOERR;
        if (int err = system && db_ ? sqlite3_system_errno(db_) : 0) why += fmt::format(" ({})", std::strerror(err));
        Close();
        return why;
    };
    if (rc != SQLITE_OK) throw OpenError(file_, fail(rc));
    sqlite3_extended_result_codes(db_, 1);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        throw OpenError(file_, "the file is read-only");
    }
    sqlite3_busy_timeout(db_, 2000);

    // Any error past this point is either the file's fault (move it aside) or the system's (refuse to start).
    auto check = [&](int code) {
        if (code == SQLITE_OK) return std::string();
        if (IsUnusable(code)) return fail(code);
        throw OpenError(file_, fail(code));
    };
    std::string result;
    if (auto why = check(Run(db_, "PRAGMA quick_check", &result)); !why.empty()) return why;
    if (result != "ok") {
        Close();
        return "integrity check failed: " + result;
    }
    std::string appId, objects;
    if (auto why = check(Run(db_, "PRAGMA application_id", &appId)); !why.empty()) return why;
    if (auto why = check(Run(db_, "SELECT count(*) FROM sqlite_schema", &objects)); !why.empty()) return why;
    const bool fresh = appId == "0" && objects == "0";
    if (!fresh && appId != std::to_string(kApplicationId)) {
        Close();
        return "not a preference store";
    }

    if (auto why = check(Run(db_, "PRAGMA journal_mode=WAL", &result)); !why.empty()) return why;
    if (result != "wal") {
        Close();
        throw OpenError(file_, "can't switch to WAL (journal mode stays '" + result + "')");
    }
    if (auto why = check(Run(db_, "PRAGMA synchronous=NORMAL")); !why.empty()) return why;
    if (fresh) {
        const std::string create =
            "BEGIN; PRAGMA application_id=" + std::to_string(kApplicationId) +
            "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (auto why = check(rc); !why.empty()) return why;
    }

    auto prepare = [&](Statement& out, const char* sql) {
        sqlite3_stmt* s = nullptr;
        int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        return code;
    };
    for (auto [out, sql] : {std::pair{&upsert_, kUpsert},
                            {&select_, "SELECT type, value FROM prefs WHERE key = ?1"},
                            {&exists_, "SELECT 1 FROM prefs WHERE key = ?1"},
                            {&delete_, "DELETE FROM prefs WHERE key = ?1"},
                            {&deleteAll_, "DELETE FROM prefs"},
                            {&selectAll_, "SELECT key, type, value FROM prefs ORDER BY key"}}) {
        rc = prepare(*out, sql);
        if (IsUnusable(rc)) return fail(rc);
        // Ours by its id but not our table: damaged by hand or by another tool.
        if (rc != SQLITE_OK) return "not a preference store: " + fail(rc);
    }
    return {};
}

bool SqlitePreferenceStore::Fail(std::string_view action, std::string_view key) const {
    Log::Errorf("prefs: can't {} '{}' in '{}': {}", action, key, file_.string(), sqlite3_errmsg(db_));
    return false;
}

bool SqlitePreferenceStore::Upsert(std::string_view key, const PrefValue& value) {
    auto* s = upsert_.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_double(s, 3, *f);
    } else {
        sqlite3_bind_int(s, 2, kString);
        BindText(s, 3, std::get<std::string>(value));
    }
    return sqlite3_step(s) == SQLITE_DONE;
}

bool SqlitePreferenceStore::Set(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(mutex_);
    return Upsert(key, value) || Fail("write", key);
}

bool SqlitePreferenceStore::SetMany(const PrefEntries& entries) {
    std::lock_guard lock(mutex_);
    SqliteTransaction transaction(db_);
    if (!transaction.Active()) return Fail("begin a write of", entries.empty() ? "" : entries.front().first);
    for (auto& [key, value] : entries)
        if (!Upsert(key, value)) return Fail("write", key);
    return transaction.Commit() || Fail("commit a write of", entries.empty() ? "" : entries.front().first);
}

std::optional<PrefValue> SqlitePreferenceStore::Find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto* s = select_.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return ReadValue(s, 0);
    if (rc != SQLITE_DONE) Fail("read", key);
    return std::nullopt;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto* s = exists_.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read", key);
    return rc == SQLITE_ROW;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto* s = delete_.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    return sqlite3_step(s) == SQLITE_DONE || Fail("delete", key);
}

bool SqlitePreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    auto* s = deleteAll_.get();
    ResetOnExit reset{s};
    return sqlite3_step(s) == SQLITE_DONE || Fail("delete", "*");
}

PrefEntries SqlitePreferenceStore::Snapshot() const {
    std::lock_guard lock(mutex_);
    auto* s = selectAll_.get();
    ResetOnExit reset{s};
    PrefEntries out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string k(key ? key : "", size_t(sqlite3_column_bytes(s, 0)));
        if (auto value = ReadValue(s, 1)) out.emplace_back(std::move(k), std::move(*value));
    }
    if (rc != SQLITE_DONE) Fail("read", "*");
    return out;
}

} // namespace engine
