#include "engine/platform/Sqlite.h"

namespace engine::sqlite {

namespace {

/// Only another process holding the store (a second copy of the game) makes it wait; a flush
/// that waits longer fails and is retried at the next one, so the frame is never held long.
constexpr int BUSY_TIMEOUT_MS = 100;

}  // namespace

Result<Database> openDatabase(const std::string& path, int flags) {
    sqlite3* handle = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(handle);
    if (code != SQLITE_OK) return fail(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
    sqlite3_busy_timeout(db.get(), BUSY_TIMEOUT_MS);
    return db;
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

Result<> execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return fail(std::move(text));
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

}  // namespace engine::sqlite
