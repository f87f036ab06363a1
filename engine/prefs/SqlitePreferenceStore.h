#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The saved game: one SQLite file in WAL mode with synchronous=NORMAL, so each write is
/// committed (and survives a crash of the game) before the setter returns.
/// A file that is not a database, is corrupt or is not a preference store is renamed beside
/// (`<file>.corrupt-<time>`) and a fresh store is started, with a warning in the log.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// Opens or creates the store, creating missing directories.
    /// Throws PreferenceStoreError when the file can't be opened or written.
    explicit SqlitePreferenceStore(std::filesystem::path file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    /// Where the store lives inside a data dir.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / "prefs.db"; }

    const std::filesystem::path& File() const { return file_; }
    /// Where an unusable file found at open was moved to; empty when there was none.
    const std::filesystem::path& Backup() const { return backup_; }

    std::optional<PrefValue> Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    PrefEntries Snapshot() const override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    /// Empty when open; otherwise why the file is unusable (the connection is then closed).
    std::string TryOpen();
    void Close();
    bool Upsert(std::string_view key, const PrefValue& value);
    bool Fail(std::string_view action, std::string_view key) const;

    std::filesystem::path file_;
    std::filesystem::path backup_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    Statement upsert_, select_, exists_, delete_, deleteAll_, selectAll_;
};

} // namespace engine
