#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view LOG_AREA = "STORE";
constexpr int APPLICATION_ID = 0x54617672;
constexpr int SCHEMA_VERSION = 1;
/// Kept exactly as SQLite stores it in sqlite_schema, so that a store of another layout shows.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* PRIMARY_KEY_INDEX = "sqlite_autoindex_entries_1";
constexpr const char* UPSERT_SQL = "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)";
/// Only another process holding the store (a second copy of the game) makes it wait; a flush
/// that waits longer fails and is retried at the next one, so the frame is never held long.
constexpr int BUSY_TIMEOUT_MS = 100;
/// Keys in messages are cut to this many bytes: they may come from an imported file.
constexpr std::size_t MESSAGE_KEY_LENGTH = 40;
/// How long a second copy of the game waits for the one that holds the data folder (one that
/// is just closing) before it goes on without saving.
constexpr std::chrono::milliseconds FOLDER_WAIT{2000};
constexpr std::chrono::milliseconds FOLDER_POLL{50};
/// Below this much free space the store is not written to: SQLite would fail part-way through
/// setting up its log, leaving files behind and the saved progress unread.
constexpr std::uint64_t MIN_FREE_BYTES = 256u << 10;

/// The tags of the type column, in the order of the entry variant's alternatives.
const char* const TYPE_TAGS[] = {"int", "float", "string"};

/// The store's own entry types, spelled as in the class.
using Entry = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Entry, std::less<>>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// Why a file could not be read as a store. A damaged file is not a valid store and may be moved
/// aside; any other fault (locked, unreadable, read-only) says nothing about the file's bytes.
struct Fault {
    bool isDamage = false;
    std::string message;
};

/// A key as it can stand in a one-line message: quoted, cut short, control bytes as \xNN.
std::string quoteKey(std::string_view key) {
    std::string text = "\"";
    for (char c : key.substr(0, MESSAGE_KEY_LENGTH)) {
        auto byte = static_cast<unsigned char>(c);
        text += byte < 0x20 || byte == 0x7f ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return text + (key.size() > MESSAGE_KEY_LENGTH ? "...\"" : "\"");
}

Fault databaseFault(sqlite3* db) {
    int code = sqlite3_errcode(db) & 0xff;
    return {code == SQLITE_NOTADB || code == SQLITE_CORRUPT, sqlite3_errmsg(db)};
}

Database openDatabase(const std::string& path, int flags, std::string& error) {
    sqlite3* handle = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(handle);
    if (code != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), BUSY_TIMEOUT_MS);
    return db;
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

/// Runs statements that return no rows; empty on success, else SQLite's message.
std::string execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return text;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

const char* storageName(int columnType) {
    switch (columnType) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

std::optional<Fault> readInteger(sqlite3* db, const char* sql, int& value) {
    Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return databaseFault(db);
    value = sqlite3_column_int(statement.get(), 0);
    return std::nullopt;
}

std::optional<Fault> checkLayout(sqlite3* db) {
    Statement objects = prepare(db, "SELECT type, name, sql FROM sqlite_schema");
    if (!objects) return databaseFault(db);
    bool hasTable = false;
    int code;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        std::string type = columnText(objects.get(), 0);
        std::string name = columnText(objects.get(), 1);
        std::string sql = columnText(objects.get(), 2);
        if (type == "table" && name == "entries") {
            if (sql != CREATE_TABLE_SQL) return Fault{true, "table \"entries\" has another layout"};
            hasTable = true;
        } else if (!(type == "index" && name == PRIMARY_KEY_INDEX)) {
            return Fault{true, fmt::format("unexpected {} {} in the store", type, quoteKey(name))};
        }
    }
    if (code != SQLITE_DONE) return databaseFault(db);
    if (!hasTable) return Fault{true, "no table \"entries\""};
    return std::nullopt;
}

/// One row of the entries table as an entry, or the fault that makes it invalid.
std::optional<Fault> readEntry(sqlite3_stmt* row, std::string& key, Entry& entry) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return Fault{true, "an entry whose key is not text"};
    key = columnText(row, 0);
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return Fault{true, fmt::format("entry {}: type is not text", quoteKey(key))};
    std::string tag = columnText(row, 1);
    int valueType = sqlite3_column_type(row, 2);
    auto holds = [&] {
        return Fault{true, fmt::format("entry {}: {} entry holds {}", quoteKey(key), tag, storageName(valueType))};
    };
    if (tag == TYPE_TAGS[0]) {
        if (valueType != SQLITE_INTEGER) return holds();
        std::int64_t value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return Fault{true, fmt::format("entry {}: integer {} is outside 32 bits", quoteKey(key), value)};
        }
        entry = static_cast<int>(value);
    } else if (tag == TYPE_TAGS[1]) {
        if (valueType == SQLITE_NULL) {
            entry = std::numeric_limits<float>::quiet_NaN();
        } else if (valueType == SQLITE_FLOAT) {
            double value = sqlite3_column_double(row, 2);
            // Narrowing a finite double beyond the float range is undefined behaviour.
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                return Fault{true, fmt::format("entry {}: real {} is outside the float range", quoteKey(key), value)};
            }
            entry = static_cast<float>(value);
        } else {
            return holds();
        }
    } else if (tag == TYPE_TAGS[2]) {
        if (valueType != SQLITE_TEXT) return holds();
        entry = columnText(row, 2);
    } else {
        return Fault{true, fmt::format("entry {}: unknown type {}", quoteKey(key), quoteKey(tag))};
    }
    return std::nullopt;
}

/// Checks a whole store file and reads its entries; nothing is written to it.
std::optional<Fault> readStore(sqlite3* db, Entries& entries) {
    Statement check = prepare(db, "PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return databaseFault(db);
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return Fault{true, "damaged: " + verdict};

    int applicationId = 0;
    int version = 0;
    if (auto fault = readInteger(db, "PRAGMA application_id", applicationId)) return fault;
    if (auto fault = readInteger(db, "PRAGMA user_version", version)) return fault;
    if (applicationId != APPLICATION_ID) {
        return Fault{true, fmt::format("not a Tavrino store (application id {:#x})", static_cast<unsigned>(applicationId))};
    }
    if (version != SCHEMA_VERSION) return Fault{true, fmt::format("store version {}, expected {}", version, SCHEMA_VERSION)};
    if (auto fault = checkLayout(db)) return fault;

    Statement rows = prepare(db, "SELECT key, type, value FROM entries");
    if (!rows) return databaseFault(db);
    Entries read;
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key;
        Entry entry;
        if (auto fault = readEntry(rows.get(), key, entry)) return fault;
        read.emplace(std::move(key), std::move(entry));
    }
    if (code != SQLITE_DONE) return databaseFault(db);
    entries = std::move(read);
    return std::nullopt;
}

/// Binds an entry to an upsert statement and runs it; false on failure (message in the db).
bool writeEntry(sqlite3_stmt* upsert, std::string_view key, const Entry& entry) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, TYPE_TAGS[entry.index()], -1, SQLITE_STATIC);
    if (const int* value = std::get_if<int>(&entry)) {
        sqlite3_bind_int(upsert, 3, *value);
    } else if (const float* real = std::get_if<float>(&entry)) {
        // SQLite would turn a NaN into NULL anyway; binding NULL says so.
        if (std::isnan(*real)) {
            sqlite3_bind_null(upsert, 3);
        } else {
            sqlite3_bind_double(upsert, 3, *real);
        }
    } else {
        const std::string& text = std::get<std::string>(entry);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return sqlite3_step(upsert) == SQLITE_DONE;
}

/// Writes a new store file holding `entries` at `path`, an empty file made for it.
std::string fillStoreFile(const std::string& path, const Entries& entries) {
    std::string error;
    Database db = openDatabase(path, SQLITE_OPEN_READWRITE, error);
    if (!db) return error;
    // The file is a temporary one, synced and renamed into place only when complete: a journal
    // and SQLite's own syncs would protect nothing.
    if (std::string fault = execute(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF"); !fault.empty()) return fault;
    std::string header = fmt::format("BEGIN; {}; PRAGMA application_id = {}; PRAGMA user_version = {}",
                                     CREATE_TABLE_SQL, APPLICATION_ID, SCHEMA_VERSION);
    if (std::string fault = execute(db.get(), header.c_str()); !fault.empty()) return fault;
    Statement upsert = prepare(db.get(), UPSERT_SQL);
    if (!upsert) return sqlite3_errmsg(db.get());
    for (const auto& [key, entry] : entries) {
        if (!writeEntry(upsert.get(), key, entry)) return sqlite3_errmsg(db.get());
    }
    upsert.reset();
    if (std::string fault = execute(db.get(), "COMMIT"); !fault.empty()) return fault;
    if (sqlite3_close(db.release()) != SQLITE_OK) return "cannot close the file";
    return {};
}

std::string syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    int result = ::fsync(fd);
    int error = errno;
    ::close(fd);
    return result == 0 ? std::string() : std::strerror(error);
}

/// Writes a store file atomically: a temporary file beside `target`, synced, renamed over it.
std::string writeStoreFile(const fs::path& target, const Entries& entries) {
    fs::path folder = target.parent_path();
    std::string pattern = target.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return fmt::format("cannot create a file in {} ({})", folder.string(), std::strerror(errno));
    ::close(fd);
    std::string temporary(name.data());
    std::string fault = fillStoreFile(temporary, entries);
    if (fault.empty()) fault = syncPath(temporary, O_RDONLY);
    if (fault.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) fault = std::strerror(errno);
    if (!fault.empty()) {
        ::unlink(temporary.c_str());
        return fault;
    }
    // The rename itself lasts once the folder is synced; a folder that cannot be synced still
    // holds the complete file, so that is no failure.
    syncPath(folder.string(), O_RDONLY | O_DIRECTORY);
    return {};
}

/// A free name "<file>.corrupt-YYYYMMDD-HHMMSS[-N]" for a damaged store and its side files.
std::string movedAsideName(const std::string& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-journal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

/// Moves a damaged store with its journal files aside, never over an existing file; the moved
/// name, or empty with `error` set.
std::string moveAside(const std::string& file, std::string& error) {
    std::string moved = movedAsideName(file);
    if (::rename(file.c_str(), moved.c_str()) != 0) {
        error = fmt::format("{}: not a valid store and cannot be moved aside ({})", file, std::strerror(errno));
        return {};
    }
    // A journal left beside the fresh store would be replayed into it; the shared-memory index
    // is only a cache of the journal and is rebuilt.
    for (const char* side : {"-wal", "-journal"}) {
        std::string sideFile = file + side;
        if (::rename(sideFile.c_str(), (moved + side).c_str()) != 0 && errno != ENOENT) {
            error = fmt::format("{}: cannot move aside ({})", sideFile, std::strerror(errno));
            return {};
        }
    }
    ::unlink((file + "-shm").c_str());
    return moved;
}

/// Why the store at `file` cannot be written, naming the folder; empty when it can. Checked
/// before SQLite touches anything, so that a store that cannot be written is read without a
/// change on disk.
std::string whyNotWritable(const fs::path& file) {
    std::string folder = file.parent_path().string();
    if (::access(folder.c_str(), W_OK) != 0) {
        return errno == EROFS ? folder + " is on a read-only file system" : folder + " cannot be written";
    }
    if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) return file.string() + " cannot be written";
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 &&
        static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize < MIN_FREE_BYTES) {
        return "the disk holding " + folder + " is full";
    }
    return {};
}

/// The file as an SQLite URI with `query`: only a URI can ask for a read that changes nothing.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        auto byte = static_cast<unsigned char>(c);
        bool plain = std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        uri += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return uri + "?" + query;
}

/// Reads a whole store file without writing anything beside it. A store with flushes still in
/// its write-ahead log needs the log's index, which a reader may use where it exists; otherwise
/// the file is read as it lies ("immutable"), which needs no lock and no side file.
std::optional<Fault> readStoreReadOnly(const std::string& path, Entries& entries) {
    std::error_code ec;
    bool hasLog = fs::file_size(path + "-wal", ec) > 0 && !ec;
    std::optional<Fault> fault;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (!hasLog && query[0] == 'm') continue;
        std::string error;
        Database db = openDatabase(fileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
        entries.clear();
        fault = db ? readStore(db.get(), entries) : Fault{false, error};
        if (!fault) return std::nullopt;
    }
    entries.clear();
    return fault;
}

/// The side files of the store at `file` that do not exist now.
std::vector<std::string> missingSideFiles(const std::string& file) {
    std::vector<std::string> missing;
    std::error_code ec;
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(file + side, ec)) missing.push_back(file + side);
    }
    return missing;
}

/// Removes the empty side files that a failed attempt to open the store for writing left.
void removeEmptyFiles(const std::vector<std::string>& files) {
    std::error_code ec;
    for (const std::string& file : files) {
        if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) ::unlink(file.c_str());
    }
}

/// The data folders this process holds: an exclusive lock on the folder itself (no file of
/// its own, so it works in a read-only folder too), taken once however many stores are open
/// there and released by the system however the process ends.
struct HeldFolder {
    int fd = -1;
    int stores = 0;
};
std::map<std::string, HeldFolder>& heldFolders() {
    // Never destroyed: the process-wide store lets its folder go when it is destroyed at exit,
    // which may come after the destruction of statics made later than it.
    static auto* folders = new std::map<std::string, HeldFolder>();
    return *folders;
}

/// Takes the folder for this process, waiting a little for another process that holds it;
/// false when it stays held. A folder that cannot be locked at all is not held against anyone.
bool holdFolder(const std::string& folder) {
    auto& held = heldFolders();
    if (auto found = held.find(folder); found != held.end()) {
        ++found->second.stores;
        return true;
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    auto deadline = std::chrono::steady_clock::now() + FOLDER_WAIT;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            bool isTaken = errno == EWOULDBLOCK;
            ::close(fd);
            return !isTaken;
        }
        std::this_thread::sleep_for(FOLDER_POLL);
    }
    held[folder] = {fd, 1};
    return true;
}

void releaseFolder(const std::string& folder) {
    auto& held = heldFolders();
    auto found = held.find(folder);
    if (found == held.end() || --found->second.stores > 0) return;
    ::close(found->second.fd);
    held.erase(found);
}

/// Removes the journal files of a store that is not there: without their database they hold
/// nothing that can be read back, and a fresh store beside them would replay them.
void removeOrphanedJournals(const std::string& file) {
    for (const char* side : {"-wal", "-journal", "-shm"}) ::unlink((file + side).c_str());
}

}  // namespace

struct KeyValueStore::Connection {
    Database db;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;

    /// Runs a prepared statement that returns no rows.
    bool run(const Statement& statement) {
        sqlite3_reset(statement.get());
        return sqlite3_step(statement.get()) == SQLITE_DONE;
    }

    /// Ends a failed transaction; SQLite's message of the failure that led here.
    std::string abandon() {
        std::string message = sqlite3_errmsg(db.get());
        if (!sqlite3_get_autocommit(db.get())) run(rollback);
        return message;
    }
};

namespace {

/// Opens an existing store file for use: checks it, reads it and switches it to the write-ahead
/// log. `entries` holds what was read even when the file then cannot be written. A template
/// only because the connection type is private to the class.
template <typename Connection>
std::optional<Fault> openStore(const std::string& path, std::unique_ptr<Connection>& connection, Entries& entries) {
    std::string error;
    Database db = openDatabase(path, SQLITE_OPEN_READWRITE, error);
    if (!db) return Fault{false, error};
    if (auto fault = readStore(db.get(), entries)) return fault;
    if (sqlite3_db_readonly(db.get(), "main") == 1) return Fault{false, "the file is read-only"};
    // A commit in the write-ahead log is one append, and a reader after a kill sees exactly the
    // commits that completed. synchronous = NORMAL leaves the log's sync to checkpoints: a
    // committed flush is in the system's cache at once, so it survives a kill of the game; only
    // a power cut can lose the latest flushes, and even then the store stays consistent. FULL
    // would sync on every flush, several times a second during play, on the main thread.
    Statement mode = prepare(db.get(), "PRAGMA journal_mode = WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return databaseFault(db.get());
    if (columnText(mode.get(), 0) != "wal") return Fault{false, "cannot use a write-ahead log"};
    mode.reset();
    if (std::string fault = execute(db.get(), "PRAGMA synchronous = NORMAL"); !fault.empty()) return Fault{false, fault};

    auto opened = std::make_unique<Connection>();
    opened->begin = prepare(db.get(), "BEGIN IMMEDIATE");
    opened->commit = prepare(db.get(), "COMMIT");
    opened->rollback = prepare(db.get(), "ROLLBACK");
    opened->upsert = prepare(db.get(), UPSERT_SQL);
    opened->remove = prepare(db.get(), "DELETE FROM entries WHERE key = ?1");
    if (!opened->begin || !opened->commit || !opened->rollback || !opened->upsert || !opened->remove) {
        return databaseFault(db.get());
    }
    opened->db = std::move(db);
    connection = std::move(opened);
    return std::nullopt;
}

/// The process-wide store as it is, not opened on the way.
KeyValueStore& processStore() {
    static KeyValueStore store;
    return store;
}

std::string storeFileIn(const std::string& folder) {
    return folder.empty() ? std::string() : (fs::path(folder) / KeyValueStore::FILE_NAME).string();
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    KeyValueStore& store = processStore();
    if (!store.isOpened_) store.open(storeFileIn(getDefaultDataDirectory()));
    return store;
}

KeyValueStore::Result KeyValueStore::setDataDirectory(const std::string& folder) {
    return processStore().open(storeFileIn(folder.empty() ? getDefaultDataDirectory() : folder));
}

KeyValueStore::Result KeyValueStore::setDataDirectoryForReading(const std::string& folder) {
    return processStore().openForReading(storeFileIn(folder.empty() ? getDefaultDataDirectory() : folder));
}

std::string KeyValueStore::getDefaultDataDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "tavrino").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".local" / "share" / "tavrino").string();
    return {};
}

KeyValueStore::KeyValueStore() : memoryReason_("the store is not open") {}

KeyValueStore::KeyValueStore(const std::string& path) : KeyValueStore() { open(path); }

KeyValueStore::~KeyValueStore() { close(); }

KeyValueStore::Result KeyValueStore::open(const std::string& path) {
    close();
    isOpened_ = true;
    if (path.empty()) return keepInMemory("no data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
    std::error_code ec;
    // Absolute, so that SQLite never reads the name as a URI.
    fs::path file = fs::absolute(path, ec);
    if (ec) return keepInMemory(fmt::format("{}: {}", path, ec.message()));
    path_ = file.string();
    fs::create_directories(file.parent_path(), ec);
    if (ec) return keepInMemory(fmt::format("{}: cannot create the folder ({})", file.parent_path().string(), ec.message()));

    const std::string folder = file.parent_path().string();
    if (!holdFolder(folder)) return openReadOnly("the game is already running with the data folder " + folder);
    heldFolder_ = folder;
    fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return keepInMemory(path_ + ": not a regular file");
    if (std::string reason = whyNotWritable(file); !reason.empty()) return openReadOnly(reason);
    if (!fs::exists(status)) {
        removeOrphanedJournals(path_);
        if (std::string fault = writeStoreFile(file, Entries{}); !fault.empty()) {
            return keepInMemory(fmt::format("{}: cannot create the store ({})", path_, fault));
        }
    }
    std::vector<std::string> newSideFiles = missingSideFiles(path_);
    std::optional<Fault> fault = openStore(path_, connection_, entries_);
    if (fault && !fault->isDamage) removeEmptyFiles(newSideFiles);
    if (fault && fault->isDamage) {
        std::string error;
        std::string moved = moveAside(path_, error);
        if (moved.empty()) return keepInMemory(error);
        Log::warning(LOG_AREA, fmt::format("{}: not a valid store ({}); moved aside to {}, starting a fresh store",
                                           path_, fault->message, moved));
        if (std::string created = writeStoreFile(file, Entries{}); !created.empty()) {
            return keepInMemory(fmt::format("{}: cannot create the store ({})", path_, created));
        }
        fault = openStore(path_, connection_, entries_);
    }
    if (fault) return openReadOnly(fmt::format("{} cannot be opened for writing ({})", path_, fault->message));
    return {};
}

KeyValueStore::Result KeyValueStore::openForReading(const std::string& path) {
    close();
    isOpened_ = true;
    memoryReason_ = "this session keeps no progress";
    std::error_code ec;
    fs::path file = fs::absolute(path, ec);
    if (path.empty() || ec || !fs::is_regular_file(file, ec)) return {};
    path_ = file.string();
    if (auto fault = readStoreReadOnly(path_, entries_)) {
        return {fmt::format("{}: cannot read the store ({})", path_, fault->message)};
    }
    return {};
}

KeyValueStore::Result KeyValueStore::openReadOnly(const std::string& reason) {
    connection_.reset();
    std::error_code ec;
    if (!fs::exists(path_, ec)) return keepInMemory(fmt::format("{}: cannot create the store ({})", path_, reason));
    if (auto fault = readStoreReadOnly(path_, entries_)) {
        return keepInMemory(fmt::format("{}: cannot read the store ({}; {})", path_, fault->message, reason));
    }
    memoryReason_ = fmt::format("progress will not be saved this session: {}; the saved progress is loaded", reason);
    Log::warning(LOG_AREA, memoryReason_);
    return {memoryReason_};
}

KeyValueStore::Result KeyValueStore::keepInMemory(std::string message) {
    connection_.reset();
    memoryReason_ = message + "; progress is kept in memory for this session";
    Log::warning(LOG_AREA, memoryReason_);
    return {std::move(message)};
}

void KeyValueStore::close() {
    if (connection_) writePending();
    connection_.reset();
    if (!heldFolder_.empty()) releaseFolder(heldFolder_);
    heldFolder_.clear();
    entries_.clear();
    pending_.clear();
    path_.clear();
    memoryReason_ = "the store is not open";
    isOpened_ = false;
    isFlushFailing_ = false;
    isFlushHeld_ = false;
}

bool KeyValueStore::isPersistent() const { return connection_ != nullptr; }

const std::string& KeyValueStore::getPath() const { return path_; }

const KeyValueStore::Entry* KeyValueStore::find(std::string_view key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

void KeyValueStore::write(std::string_view key, Entry entry) {
    entries_.insert_or_assign(std::string(key), std::move(entry));
    pending_.emplace(key);
}

int KeyValueStore::getIntegerForKey(std::string_view key, int defaultValue) const {
    const Entry* entry = find(key);
    const int* value = entry ? std::get_if<int>(entry) : nullptr;
    return value ? *value : defaultValue;
}

void KeyValueStore::setIntegerForKey(std::string_view key, int value) { write(key, value); }

float KeyValueStore::getFloatForKey(std::string_view key, float defaultValue) const {
    const Entry* entry = find(key);
    const float* value = entry ? std::get_if<float>(entry) : nullptr;
    return value ? *value : defaultValue;
}

void KeyValueStore::setFloatForKey(std::string_view key, float value) { write(key, value); }

std::string KeyValueStore::getStringForKey(std::string_view key, const std::string& defaultValue) const {
    const Entry* entry = find(key);
    const std::string* value = entry ? std::get_if<std::string>(entry) : nullptr;
    return value ? *value : defaultValue;
}

void KeyValueStore::setStringForKey(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void KeyValueStore::deleteValueForKey(std::string_view key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return;
    entries_.erase(found);
    pending_.emplace(key);
}

KeyValueStore::Result KeyValueStore::flush() {
    if (batchDepth_ > 0) {
        isFlushHeld_ = true;
        return connection_ ? Result{} : Result{memoryReason_};
    }
    return writePending();
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) { ++store_.batchDepth_; }

KeyValueStore::Batch::~Batch() {
    if (--store_.batchDepth_ > 0 || !store_.isFlushHeld_) return;
    store_.isFlushHeld_ = false;
    store_.writePending();
}

KeyValueStore::Result KeyValueStore::writePending() {
    if (!connection_) return {memoryReason_};
    if (pending_.empty()) return {};
    Connection& c = *connection_;
    bool written = c.run(c.begin);
    for (auto key = pending_.begin(); written && key != pending_.end(); ++key) {
        if (const Entry* entry = find(*key)) {
            written = writeEntry(c.upsert.get(), *key, *entry);
        } else {
            sqlite3_reset(c.remove.get());
            sqlite3_bind_text(c.remove.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
            written = sqlite3_step(c.remove.get()) == SQLITE_DONE;
        }
    }
    if (written) written = c.run(c.commit);
    if (!written) {
        std::string message = fmt::format("{}: cannot save ({}); the changes are kept for the next flush", path_, c.abandon());
        if (!isFlushFailing_) Log::warning(LOG_AREA, message);
        isFlushFailing_ = true;
        return {std::move(message)};
    }
    pending_.clear();
    isFlushFailing_ = false;
    return {};
}

KeyValueStore::Result KeyValueStore::exportTo(const std::string& path) const {
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    if (ec || path.empty()) return {fmt::format("{}: cannot export ({})", path, ec ? ec.message() : "empty path")};
    if (connection_ && fs::equivalent(target, path_, ec)) return {fmt::format("{}: cannot export the store onto its own file", path)};
    if (std::string fault = writeStoreFile(target, entries_); !fault.empty()) {
        return {fmt::format("{}: cannot export ({})", target.string(), fault)};
    }
    return {};
}

KeyValueStore::Result KeyValueStore::importFrom(const std::string& path) {
    std::error_code ec;
    fs::path source = fs::absolute(path, ec);
    if (ec || path.empty()) return {fmt::format("{}: cannot import ({})", path, ec ? ec.message() : "empty path")};
    const std::string name = source.string();
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return {fmt::format("{}: cannot import ({})", name, std::strerror(errno))};
    if (!S_ISREG(info.st_mode)) return {fmt::format("{}: cannot import (not a regular file)", name)};
    if (static_cast<std::uint64_t>(info.st_size) > MAX_IMPORT_SIZE) {
        return {fmt::format("{}: cannot import ({} bytes, more than {})", name, info.st_size, MAX_IMPORT_SIZE)};
    }
    std::string error;
    Database db = openDatabase(name, SQLITE_OPEN_READONLY, error);
    if (!db) return {fmt::format("{}: cannot import ({})", name, error)};
    Entries imported;
    if (auto fault = readStore(db.get(), imported)) return {fmt::format("{}: cannot import ({})", name, fault->message)};
    db.reset();

    if (connection_) {
        Connection& c = *connection_;
        bool written = c.run(c.begin) && execute(c.db.get(), "DELETE FROM entries").empty();
        for (auto entry = imported.begin(); written && entry != imported.end(); ++entry) {
            written = writeEntry(c.upsert.get(), entry->first, entry->second);
        }
        if (written) written = c.run(c.commit);
        if (!written) return {fmt::format("{}: cannot import into {} ({})", name, path_, c.abandon())};
    }
    entries_ = std::move(imported);
    pending_.clear();
    return {};
}

}  // namespace engine
