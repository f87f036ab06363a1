#pragma once

struct sqlite3;

namespace engine {

/// BEGIN IMMEDIATE on construction; rolled back on destruction unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(sqlite3* db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    /// False when BEGIN failed: nothing may be written under it.
    bool Active() const { return active_; }
    /// False when the commit failed; the destructor then rolls back.
    bool Commit();

private:
    sqlite3* db_;
    bool active_ = false;
};

} // namespace engine
