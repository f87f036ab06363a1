#include "engine/prefs/SqliteTransaction.h"

#include <sqlite3.h>

namespace engine {

SqliteTransaction::SqliteTransaction(sqlite3* db) : db_(db) {
    // IMMEDIATE takes the write lock up front, so a busy database fails here and not half-way.
    active_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteTransaction::~SqliteTransaction() {
    if (active_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteTransaction::Commit() {
    if (!active_) return false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        active_ = false;
        return true;
    }
    // A failed COMMIT may leave the transaction open; the destructor's ROLLBACK closes it.
    if (sqlite3_get_autocommit(db_)) active_ = false;
    return false;
}

} // namespace engine
