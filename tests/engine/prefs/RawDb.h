/*
 * Holds a plain SQLite connection open for as long as the object lives, so a test can query or
 * alter a database without going through the store.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace test_support {

/// A raw connection, to look at and change the file the way another tool would.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    sqlite3* get() const { return db_; }

    // Returns the first column of the first row as text. SQL NULL gives "", while a failed
    // statement or an empty result gives "<error>".
    std::string One(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out = text ? text : "";
        }
        // The column text belongs to the statement, so it has to be copied into out before this
        // call.
        sqlite3_finalize(s);
        return out;
    }
    void Exec(const char* sql) const { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace test_support
