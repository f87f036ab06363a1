/*
 * Keeps preferences in a single SQLite file, with changes not yet written held in memory on top of
 * it. The constructor checks the file and then uses it, restores the last good copy or starts
 * afresh. Setters record a change in pending_ and then try to commit everything pending together,
 * so a failed change stays there for the next attempt. Reads look in pending_ before the table.
 * This state is shared under mutex_, which is not recursive, so the row helpers and WritePending
 * expect it held. The destructor writes what is pending before it refreshes the copy.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefChecksum.h"
#include "engine/prefs/SqliteTransaction.h"
#include "engine/prefs/StoreFiles.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Marks our files, so a stranger's database in the data dir is never written into.
constexpr int kApplicationId = 0x41515052;
// 1: rows carry a checksum and damaged rows go to the quarantine table.
constexpr int kSchemaVersion = 1;

// Stored in the type column: the value column alone can't tell a NaN float (stored as NULL) apart.
enum TypeCode : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kRestoredNotice = "Your save was damaged and was restored from a backup.";
constexpr const char* kLostNotice = "Your save was damaged and could not be restored, so a new one was started.";
constexpr const char* kRowsLostNotice = "Part of your save was damaged and has been reset.";

const char* const kUpsert =
    "INSERT INTO prefs(key, type, value, crc) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, crc = excluded.crc";
// There is no primary key, so one key can be quarantined more than once, and type may be NULL so
// that a damaged row still fits.
const char* const kCreateQuarantine = "CREATE TABLE IF NOT EXISTS quarantine(key TEXT NOT NULL, type INTEGER, value, "
                                      "crc INTEGER, found TEXT NOT NULL)";

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsUnusable(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

PreferenceStoreError OpenError(const fs::path& file, std::string_view reason) {
    return PreferenceStoreError(fmt::format("cannot open preference store '{}': {}", file.string(), reason));
}

// Runs one statement; `first` gets the first column of the first row, if any.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
    // If prepare fails, s stays null and there is nothing to finalize.
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && first) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        *first = text ? text : "";
    }
    // Stepping to the end lets the statement finish its work and brings out an error that comes
    // after the first row.
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(s);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the step.
// A reset leaves the old pointer bound, which is why each use of a kept statement binds again
// before stepping.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty string.
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The length comes from SQLite, so text with a zero byte inside is not cut short. It is asked
    // for after sqlite3_column_text, because that call may convert the value and change its size.
    return std::string(text ? text : "", size_t(sqlite3_column_bytes(s, column)));
}

// Expects the value in the column right after the type. None means the row can't be understood: an
// unknown type code, or an integer that doesn't fit.
std::optional<PrefValue> ReadValue(sqlite3_stmt* s, int typeColumn) {
    const int value = typeColumn + 1;
    switch (sqlite3_column_int(s, typeColumn)) {
    case kInt: {
        sqlite3_int64 v = sqlite3_column_int64(s, value);
        // Without this check a stored 4294967297 would be narrowed to 1 and pass for a real value.
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue(int(v));
    }
    case kFloat:
        if (sqlite3_column_type(s, value) == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        return PrefValue(float(sqlite3_column_double(s, value)));
    case kString:
        return PrefValue(ColumnText(s, value));
    default:
        return std::nullopt;
    }
}

// Feeds the byte count in the log message of WritePending; a pending delete has no value and
// counts as 0.
size_t ValueSize(const std::optional<PrefValue>& value) {
    if (!value) return 0;
    if (auto* s = std::get_if<std::string>(&*value)) return s->size();
    return 4;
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

fs::path SqlitePreferenceStore::LastGoodCopyOf(const fs::path& file) {
    return WithSuffix(file, ".last-good");
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    // A bare name such as "prefs.db" has an empty parent, which can be neither created nor tested,
    // so the current directory stands in for it.
    const fs::path dir = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    fs::create_directories(dir, ec);
    if (ec) throw OpenError(file_, fmt::format("can't create directory '{}': {}", dir.string(), ec.message()));
    // The write-ahead log and its index are created beside the file, so the directory must be writable.
    if (access(dir.c_str(), W_OK) != 0)
        throw OpenError(file_, fmt::format("can't write in directory '{}': {}", dir.string(), std::strerror(errno)));

    const bool empty = IsEmptyStore(file_);
    const bool haveCopy = fs::is_regular_file(LastGoodCopyOf(file_), ec);
    if (empty && !haveCopy)
        Log::Warningf("prefs: '{}' is empty and has no good copy; starting a new store", file_.string());
    // SQLite opens a zero-length file as a new database without complaint, which would hide the
    // loss of a save. With a good copy at hand, emptiness is therefore treated as damage and
    // TryOpen is skipped.
    std::string reason = empty && haveCopy ? "the file is empty" : TryOpen();
    if (reason.empty()) {
        VerifyAll();
        return;
    }

    // TryOpen has closed its connection whenever it returns a reason, so the file can be renamed
    // here. This must come before the restore, which writes to the same path.
    backup_ = MoveAside(file_, ec);
    if (ec) throw OpenError(file_, "it is unusable and can't be moved aside: " + ec.message());
    if (RestoreLastGoodCopy()) {
        restored_ = true;
        notice_ = kRestoredNotice;
        Log::Warningf("prefs: '{}' is unusable ({}); kept it as '{}' and restored the last good copy", file_.string(),
                      reason, backup_.string());
        // The restored file has passed the integrity check, but single rows can still fail their
        // checksum. The restore notice is already set and Quarantine doesn't replace it.
        VerifyAll();
        return;
    }
    notice_ = kLostNotice;
    Log::Warningf("prefs: '{}' is unusable ({}); kept it as '{}' and started a fresh store", file_.string(), reason,
                  backup_.string());
    // The path is free again, so this creates a new store. There is nothing left to fall back on,
    // and a second failure is thrown.
    reason = TryOpen();
    if (!reason.empty()) throw OpenError(file_, reason);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    if ((!pending_.empty() || pendingClear_) && !WritePending())
        Log::Errorf("prefs: closing '{}' with {} unsaved change(s)", file_.string(),
                    pending_.size() + (pendingClear_ ? 1 : 0));
    // Runs after WritePending so that the copy holds the latest changes, and before the close
    // because it needs the connection. If the write failed, the copy holds what the file has.
    SaveLastGoodCopy();
    CloseConnection();
}

// Can be called at any stage of opening, since statements not yet prepared are simply empty.
void SqlitePreferenceStore::CloseConnection() {
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one of them is still
    // alive.
    for (auto* s : {&upsert_, &select_, &delete_, &deleteAll_, &selectAll_, &quarantine_})
        s->reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// There are three outcomes: an empty string with the connection open, a reason when the file is to
// blame, or an exception when the system is. The last two leave the connection closed, which
// matters because a constructor that throws never runs the destructor.
std::string SqlitePreferenceStore::TryOpen() {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        // The message belongs to the connection, so it is copied before the close. SQLite usually
        // hands out a handle even when opening fails, and that handle has to be closed too.
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        const bool system = (code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_IOERR;
        if (int err = system && db_ ? sqlite3_system_errno(db_) : 0) why += fmt::format(" ({})", std::strerror(err));
        CloseConnection();
        return why;
    };
    if (rc != SQLITE_OK) throw OpenError(file_, fail(rc));
    // From here on results may carry extended codes, so comparisons with a primary code mask the
    // low byte first.
    sqlite3_extended_result_codes(db_, 1);
    // Opening for read and write falls back to read-only when the file is write-protected, so a
    // successful open doesn't prove that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        CloseConnection();
        throw OpenError(file_, "the file is read-only");
    }
    // Waits up to 2000 ms for another connection's lock before a call gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);

    // Any error past this point is either the file's fault (move it aside) or the system's (refuse to start).
    auto check = [&](int code) {
        if (code == SQLITE_OK) return std::string();
        // These statements are fixed and valid, so a plain SQLITE_ERROR ("unsupported file
        // format", a schema it cannot read) comes from the file too.
        if (IsUnusable(code) || (code & 0xff) == SQLITE_ERROR) return fail(code);
        throw OpenError(file_, fail(code));
    };
    std::string result;
    // The full check, not quick_check: only it sees keys out of order, and the store is small.
    if (auto why = check(Run(db_, "PRAGMA integrity_check", &result)); !why.empty()) return why;
    // A sound file gives the single row "ok"; otherwise the first row describes the first problem
    // found.
    if (result != "ok") {
        CloseConnection();
        return "integrity check failed: " + result;
    }
    std::string appId, objects;
    if (auto why = check(Run(db_, "PRAGMA application_id", &appId)); !why.empty()) return why;
    if (auto why = check(Run(db_, "SELECT count(*) FROM sqlite_schema", &objects)); !why.empty()) return why;
    // A new database has id 0 and no schema objects. One with id 0 and 3 tables belongs to
    // something else: it is not fresh, its id doesn't match, and it is turned away below before
    // anything is written.
    const bool fresh = appId == "0" && objects == "0";
    if (!fresh && appId != std::to_string(kApplicationId)) {
        CloseConnection();
        return "not a preference store";
    }

    if (auto why = check(Run(db_, "PRAGMA journal_mode=WAL", &result)); !why.empty()) return why;
    // SQLite answers with the mode now in force, such as "delete", and need not report an error
    // when the switch fails. The contents are not at fault, so this throws and the file isn't
    // moved aside.
    if (result != "wal") {
        CloseConnection();
        throw OpenError(file_, "can't switch to WAL (journal mode stays '" + result + "')");
    }
    // This setting belongs to the connection and not to the file, so it is made at each open.
    if (auto why = check(Run(db_, "PRAGMA synchronous=NORMAL")); !why.empty()) return why;
    // Must come before the statements are prepared, because they name the crc column and the
    // quarantine table that a migration adds. On failure the connection is already closed.
    if (auto why = CreateOrMigrate(fresh); !why.empty()) return why;

    auto prepare = [&](Statement& out, const char* sql) {
        sqlite3_stmt* s = nullptr;
        int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        return code;
    };
    // Both SELECTs list key, type, value, crc in the order ReadRow expects. The quarantine
    // statement copies the row inside SQLite, so even a value that can't be decoded is kept as it
    // was stored.
    for (auto [out, sql] :
         {std::pair{&upsert_, kUpsert},
          {&select_, "SELECT key, type, value, crc FROM prefs WHERE key = ?1"},
          {&delete_, "DELETE FROM prefs WHERE key = ?1"},
          {&deleteAll_, "DELETE FROM prefs"},
          {&selectAll_, "SELECT key, type, value, crc FROM prefs ORDER BY key"},
          {&quarantine_, "INSERT INTO quarantine(key, type, value, crc, found) "
                         "SELECT key, type, value, crc, datetime('now') FROM prefs WHERE key = ?1"}}) {
        rc = prepare(*out, sql);
        if (IsUnusable(rc)) return fail(rc);
        // Ours by its id but not our table: damaged by hand or by another tool.
        if (rc != SQLITE_OK) return "not a preference store: " + fail(rc);
    }
    return {};
}

std::string SqlitePreferenceStore::CreateOrMigrate(bool fresh) {
    auto check = [&](int code, std::string why = {}) {
        if (code == SQLITE_OK) return std::string();
        // The message is read before CloseConnection frees the connection that owns it.
        if (why.empty()) why = sqlite3_errmsg(db_);
        CloseConnection();
        if (IsUnusable(code)) return why;
        if ((code & 0xff) == SQLITE_ERROR) return "not a preference store: " + why;
        throw OpenError(file_, why);
    };
    if (fresh) {
        // Ids and tables are made in one transaction, so a crash half-way leaves a file that still
        // counts as fresh. The value column has no declared type, so SQLite keeps what was bound:
        // the string "007" stays text and isn't turned into 7.
        const std::string create =
            fmt::format("BEGIN; PRAGMA application_id={}; PRAGMA user_version={}; "
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, crc INTEGER) "
                        "WITHOUT ROWID; {}; COMMIT;",
                        kApplicationId, kSchemaVersion, kCreateQuarantine);
        return check(sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr));
    }
    std::string version;
    if (auto why = check(Run(db_, "PRAGMA user_version", &version)); !why.empty()) return why;
    // Version 0 is the one that needs work here; with another version the tables are used as they
    // are.
    if (version != "0") return {};

    // Stores from before checksums: every readable row gets its checksum now, in one transaction.
    int rc = SQLITE_OK;
    size_t migrated = 0;
    std::string why;
    {
        // A failure at any step rolls back the new column together with the version, so the next
        // open finds version 0 and can start over without meeting a crc column that already
        // exists.
        SqliteTransaction transaction(db_);
        if (!transaction.Active()) rc = sqlite3_extended_errcode(db_);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db_, "ALTER TABLE prefs ADD COLUMN crc INTEGER", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateQuarantine, nullptr, nullptr, nullptr);
        // Read first, then update: a row that grows may move under a cursor still walking the table.
        std::vector<std::pair<std::string, std::uint32_t>> sums;
        sqlite3_stmt* s = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &s, nullptr);
        // rc goes back to SQLITE_OK for each row to keep the loop running. It ends as SQLITE_DONE
        // after the last row, which is turned into success below, or as the error that stopped the
        // walk.
        while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            std::string key = ColumnText(s, 0);
            // A row that can't be read stays without a checksum; the check at load quarantines it.
            if (auto value = ReadValue(s, 1)) sums.emplace_back(key, PrefChecksum(key, *value));
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(s);
        // If the next prepare is skipped because of an error, the second finalize then gets null,
        // which does nothing, and not a statement already freed.
        s = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "UPDATE prefs SET crc = ?2 WHERE key = ?1", -1, &s, nullptr);
        for (auto& [key, sum] : sums) {
            if (rc != SQLITE_OK) break;
            BindText(s, 1, key);
            // A checksum can exceed the int range, up to 4294967295, so it is bound as 64 bits.
            sqlite3_bind_int64(s, 2, sum);
            rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        migrated = sums.size();
        const std::string bump = fmt::format("PRAGMA user_version={}", kSchemaVersion);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, bump.c_str(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && !transaction.Commit()) rc = sqlite3_extended_errcode(db_);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
    } // the transaction ends before check() may close the connection
    if (rc == SQLITE_OK) Log::Infof("prefs: added checksums to {} row(s) of '{}'", migrated, file_.string());
    return check(rc, why);
}

// Expects the damaged file to be out of the way already. The copy is duplicated, not renamed, so
// it remains in place for a later start.
bool SqlitePreferenceStore::RestoreLastGoodCopy() {
    const fs::path copy = LastGoodCopyOf(file_);
    std::error_code ec;
    if (!fs::is_regular_file(copy, ec)) return false;
    fs::copy_file(copy, file_, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Errorf("prefs: can't restore '{}' from '{}': {}", file_.string(), copy.string(), ec.message());
        return false;
    }
    // The copy goes through the same checks as any other file. Leaving it at the path after a
    // failure would make the fresh start in the constructor open it again.
    if (std::string why = TryOpen(); !why.empty()) {
        Log::Warningf("prefs: the last good copy '{}' is unusable too ({})", copy.string(), why);
        RemoveWithJournals(file_);
        return false;
    }
    return true;
}

// Builds the new copy under a temporary name and renames it over the old one, so the previous copy
// survives a failure before that point. Errors are logged and go no further.
void SqlitePreferenceStore::SaveLastGoodCopy() {
    // VACUUM INTO writes a consistent snapshot of the live WAL store into a plain single file.
    const fs::path copy = LastGoodCopyOf(file_);
    const fs::path temp = WithSuffix(copy, ".tmp");
    std::error_code ec;
    // VACUUM INTO refuses a target that already has content, such as one left by an interrupted
    // close.
    fs::remove(temp, ec);
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        BindText(s, 1, temp.native());
        rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) {
        Log::Warningf("prefs: can't refresh the good copy of '{}': {}", file_.string(), sqlite3_errmsg(db_));
        fs::remove(temp, ec);
        return;
    }
    // The contents must reach the disk before the rename does; otherwise a power loss could leave
    // the good name on an incomplete file.
    SyncToDisk(temp);
    fs::rename(temp, copy, ec);
    if (ec) {
        Log::Warningf("prefs: can't refresh the good copy of '{}': {}", file_.string(), ec.message());
        fs::remove(temp, ec);
        return;
    }
    // The rename itself is recorded in the directory, so that is synced as well.
    SyncToDisk(copy.parent_path().empty() ? fs::path(".") : copy.parent_path(), true);
}

std::string SqlitePreferenceStore::TakeNotice() {
    std::lock_guard lock(mutex_);
    return std::exchange(notice_, {});
}

// The entries are thrown away; what counts is that SnapshotStored quarantines damaged rows at
// open, before a caller reads them and in time for the notice. It takes the lock itself, so it
// must not be called with mutex_ held.
void SqlitePreferenceStore::VerifyAll() {
    std::lock_guard lock(mutex_);
    (void)SnapshotStored();
}

void SqlitePreferenceStore::Failed(std::string_view action, std::string_view detail) const {
    Log::Errorf("prefs: can't {} {} in '{}': {}", action, detail, file_.string(), sqlite3_errmsg(db_));
}

// Needs a row with the columns key, type, value, crc. The checksum is computed again from the key
// and the decoded value, and a mismatch gives none.
std::optional<PrefValue> SqlitePreferenceStore::ReadRow(sqlite3_stmt* s) const {
    const std::string key = ColumnText(s, 0);
    auto value = ReadValue(s, 1);
    if (!value) return std::nullopt;
    if (sqlite3_column_type(s, 3) == SQLITE_NULL) return value; // written before checksums
    if (std::uint32_t(sqlite3_column_int64(s, 3)) != PrefChecksum(key, *value)) return std::nullopt;
    return value;
}

// It is const because reads call it when they meet a bad row. No SELECT may still be open on the
// table, as the row is about to be deleted. If the move fails the row stays, and the next read
// finds it and tries again.
void SqlitePreferenceStore::Quarantine(std::string_view key) const {
    // The value is kept for a later look but never logged: it may be anything the player typed.
    bool moved = false;
    {
        SqliteTransaction transaction(db_);
        if (transaction.Active()) {
            ResetOnExit r1{quarantine_.get()}, r2{delete_.get()};
            BindText(quarantine_.get(), 1, key);
            BindText(delete_.get(), 1, key);
            // The delete runs only once the copy into quarantine has succeeded, and both count
            // only if the commit does too.
            moved = sqlite3_step(quarantine_.get()) == SQLITE_DONE && sqlite3_step(delete_.get()) == SQLITE_DONE;
        }
        moved = moved && transaction.Commit();
    }
    if (moved)
        Log::Warningf("prefs: '{}' in '{}' failed its checksum; moved it to the quarantine table", key, file_.string());
    else
        Failed("quarantine the damaged row", fmt::format("'{}'", key));
    // An earlier notice about the whole file says more than this one, so it is kept.
    if (notice_.empty()) notice_ = kRowsLostNotice;
}

std::optional<PrefValue> SqlitePreferenceStore::FindStored(std::string_view key) const {
    auto* s = select_.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        if (auto value = ReadRow(s)) return value;
        // Ends the read before Quarantine starts its write transaction; the second reset on
        // leaving does no harm.
        sqlite3_reset(s);
        Quarantine(key);
    } else if (rc != SQLITE_DONE) {
        Failed("read", fmt::format("'{}'", key));
    }
    return std::nullopt;
}

// Returns the sound rows in key order. Damaged keys are gathered first and handled after the
// cursor is closed, so rows aren't deleted under a running walk. If a read fails part-way, the
// entries found so far are returned.
PrefEntries SqlitePreferenceStore::SnapshotStored() const {
    auto* s = selectAll_.get();
    PrefEntries out;
    std::vector<std::string> damaged;
    {
        ResetOnExit reset{s};
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (auto value = ReadRow(s))
                out.emplace_back(ColumnText(s, 0), std::move(*value));
            else
                damaged.push_back(ColumnText(s, 0));
        }
        if (rc != SQLITE_DONE) Failed("read", "all keys");
    }
    for (auto& key : damaged)
        Quarantine(key);
    return out;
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
        // Widening a float to double is exact, so narrowing it on reading gives the same number
        // and the checksum still matches. SQLite stores a NaN as NULL, and ReadValue turns it back
        // by the type code.
        sqlite3_bind_double(s, 3, *f);
    } else {
        sqlite3_bind_int(s, 2, kString);
        BindText(s, 3, std::get<std::string>(value));
    }
    sqlite3_bind_int64(s, 4, PrefChecksum(key, value));
    return sqlite3_step(s) == SQLITE_DONE;
}

// True means that nothing is left unsaved, not just that the latest change went in. The pending
// state is cleared after a successful commit and otherwise left as it was.
bool SqlitePreferenceStore::WritePending() {
    int code = SQLITE_OK;
    std::string message;
    {
        SqliteTransaction transaction(db_);
        bool ok = transaction.Active();
        // The clear goes first because what is in pending_ came after it. DeleteAll followed by
        // Set("lives", 3) that both had to wait empties the table and then inserts lives = 3; the
        // other order would lose it.
        if (ok && pendingClear_) {
            ResetOnExit reset{deleteAll_.get()};
            ok = sqlite3_step(deleteAll_.get()) == SQLITE_DONE;
        }
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            if (it->second) {
                ok = Upsert(it->first, *it->second);
            } else {
                ResetOnExit reset{delete_.get()};
                BindText(delete_.get(), 1, it->first);
                ok = sqlite3_step(delete_.get()) == SQLITE_DONE;
            }
        }
        ok = ok && transaction.Commit();
        if (!ok) {
            // Read while the transaction is still open, since the ROLLBACK in its destructor would
            // replace the code and the message.
            code = sqlite3_extended_errcode(db_);
            message = sqlite3_errmsg(db_);
        }
    }
    if (code == SQLITE_OK) {
        if (lastErrorCode_ != SQLITE_OK)
            Log::Infof("prefs: '{}' can be written again; everything is saved", file_.string());
        pending_.clear();
        pendingClear_ = false;
        lastErrorCode_ = SQLITE_OK;
        return true;
    }
    // Logged when the trouble starts or changes, not on every write while the disk stays full.
    if (code != lastErrorCode_) {
        size_t bytes = 0;
        for (auto& [key, value] : pending_)
            bytes += key.size() + ValueSize(value);
        Log::Errorf("prefs: can't save {} change(s) ({} bytes) to '{}': {}; keeping them in memory",
                    pending_.size() + (pendingClear_ ? 1 : 0), bytes, file_.string(), message);
    }
    lastErrorCode_ = code;
    return false;
}

// A second write to the same key replaces the first in pending_, so one entry per key waits. On
// false the value is still kept, and Find returns it.
bool SqlitePreferenceStore::Set(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(mutex_);
    pending_.insert_or_assign(std::string(key), value);
    return WritePending();
}

// All entries go into one commit, so the file gets the whole group or none of it. When a key
// appears twice, the later value wins.
bool SqlitePreferenceStore::SetMany(const PrefEntries& entries) {
    std::lock_guard lock(mutex_);
    for (auto& [key, value] : entries)
        pending_.insert_or_assign(key, value);
    return WritePending();
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // The empty value marks a delete. Deleting a key that isn't stored succeeds, as the statement
    // simply matches no row.
    pending_.insert_or_assign(std::string(key), std::nullopt);
    return WritePending();
}

bool SqlitePreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Older waiting changes can be dropped, because the clear would wipe them out anyway.
    pending_.clear();
    pendingClear_ = true;
    return WritePending();
}

bool SqlitePreferenceStore::Flush() {
    std::lock_guard lock(mutex_);
    // With nothing waiting this returns true without starting a transaction.
    return (pending_.empty() && !pendingClear_) || WritePending();
}

bool SqlitePreferenceStore::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty() || pendingClear_;
}

std::string SqlitePreferenceStore::LastError() const {
    std::lock_guard lock(mutex_);
    // The text depends on changes still waiting, so it goes away as soon as a later write gets
    // through.
    if (pending_.empty() && !pendingClear_) return {};
    if ((lastErrorCode_ & 0xff) == SQLITE_FULL) return "Progress can't be saved: disk full";
    return "Progress can't be saved: the save file can't be written";
}

std::optional<PrefValue> SqlitePreferenceStore::Find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // A waiting delete is found here as an empty value, which hides the row still in the file.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    // The rows in the file are due to be cleared, so they must not be seen any more.
    if (pendingClear_) return std::nullopt;
    return FindStored(key);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    // Find takes the lock, so taking it here as well would deadlock. A damaged row counts as a
    // missing key.
    return Find(key).has_value();
}

PrefEntries SqlitePreferenceStore::Snapshot() const {
    std::lock_guard lock(mutex_);
    PrefEntries stored = pendingClear_ ? PrefEntries{} : SnapshotStored();
    if (pending_.empty()) return stored;
    // The map sorts keys by their bytes, as ORDER BY does by default, so the order is the same
    // with or without waiting changes.
    std::map<std::string, PrefValue> merged(std::make_move_iterator(stored.begin()),
                                            std::make_move_iterator(stored.end()));
    // With a = 1 and b = 2 stored, and a delete of b and c = 3 waiting, the result is a = 1, c =
    // 3.
    for (auto& [key, value] : pending_) {
        if (value)
            merged.insert_or_assign(key, *value);
        else
            merged.erase(key);
    }
    return PrefEntries(merged.begin(), merged.end());
}

} // namespace engine
