#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace engine::sqlite {

/// The handles the store keeps of SQLite, closed and finalised when they go.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// Opens the database at `path` (a URI when `flags` say so); fails with SQLite's message.
Result<Database> openDatabase(const std::string& path, int flags);
/// The statement, or null when it cannot be prepared (the message is then the db's).
Statement prepare(sqlite3* db, const char* sql);
/// Runs statements that return no rows; fails with SQLite's message.
Result<> execute(sqlite3* db, const char* sql);
/// A column's text, bytes as stored; empty for NULL.
std::string columnText(sqlite3_stmt* statement, int column);

}  // namespace engine::sqlite
