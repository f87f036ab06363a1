#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The saved game: one SQLite file in WAL mode with synchronous=NORMAL, so each write is
/// committed (and survives a crash of the game) before the setter returns.
/// A file that is not a database, is corrupt or is not a preference store is renamed beside
/// (`<file>.corrupt-<time>`) and the last good copy, made at each clean close, is restored in its
/// place; without one a fresh store is started. Either way with a warning in the log.
/// Each row carries a CRC-32; a row that fails it is moved to the `quarantine` table.
/// A write that fails is kept in memory (reads see it) and retried at the next write and on close.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// Opens or creates the store, creating missing directories.
    /// Throws PreferenceStoreError when the file can't be opened or written.
    explicit SqlitePreferenceStore(std::filesystem::path file);
    /// Saves what is still unsaved if it can, then refreshes the last good copy.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    /// Where the store lives inside a data dir.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / "prefs.db"; }
    /// The copy of the store taken at its last clean close.
    static std::filesystem::path LastGoodCopyOf(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return file_; }
    /// Where an unusable file found at open was moved to; empty when there was none.
    const std::filesystem::path& Backup() const { return backup_; }
    /// True when the store opened from the last good copy because the file was damaged or empty.
    bool RestoredFromCopy() const { return restored_; }
    /// A short text for the player about damage found at open, once; empty afterwards or when none.
    std::string TakeNotice() override;

    std::optional<PrefValue> Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    PrefEntries Snapshot() const override;
    bool Flush() override;
    bool HasUnsavedChanges() const override;
    std::string LastError() const override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    /// A write not yet in the file: a value, or none for a delete.
    using Pending = std::map<std::string, std::optional<PrefValue>, std::less<>>;

    /// Empty when open; otherwise why the file is unusable (the connection is then closed).
    std::string TryOpen();
    std::string CreateOrMigrate(bool fresh);
    bool RestoreLastGoodCopy();
    void SaveLastGoodCopy();
    void CloseConnection();
    void VerifyAll();

    // Callers hold mutex_.
    bool Upsert(std::string_view key, const PrefValue& value);
    /// Writes everything pending in one transaction; on failure it all stays pending.
    bool WritePending();
    std::optional<PrefValue> FindStored(std::string_view key) const;
    PrefEntries SnapshotStored() const;
    /// The value of the row under `s`; none when it is damaged (fails its checksum or can't be read).
    std::optional<PrefValue> ReadRow(sqlite3_stmt* s) const;
    void Quarantine(std::string_view key) const;
    void Failed(std::string_view action, std::string_view detail) const;

    std::filesystem::path file_;
    std::filesystem::path backup_;
    bool restored_ = false;
    mutable std::string notice_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    Statement upsert_, select_, delete_, deleteAll_, selectAll_, quarantine_;
    Pending pending_;
    bool pendingClear_ = false; // a DeleteAll not yet in the file, before everything in pending_
    int lastErrorCode_ = 0;     // of the last write; SQLITE_OK once everything is saved
};

} // namespace engine
