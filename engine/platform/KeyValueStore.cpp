#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/Sqlite.h"
#include "engine/platform/WholeFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using sqlite::Database;
using sqlite::Statement;
using sqlite::prepare;
using Entries = StoreFormat::Entries;

constexpr std::string_view LOG_AREA = "STORE";
/// Below this much free space the store is not written to: SQLite would fail part-way through
/// setting up its log, leaving files behind and the saved progress unread.
constexpr std::uint64_t MIN_FREE_BYTES = 256u << 10;
/// The player's progress is theirs alone to read.
constexpr mode_t STORE_PERMISSIONS = 0600;

/// Writes a store file holding `entries` at `target`, whole or not at all.
Result<> writeStoreFile(const fs::path& target, const Entries& entries) {
    Result<WholeFile> file = WholeFile::create(target.string(), STORE_PERMISSIONS);
    if (!file) return fail(fmt::format("cannot create a file in {} ({})", target.parent_path().string(), file.error()));
    if (Result<> filled = StoreFormat::fill(file->getTemporaryPath(), entries); !filled) return filled;
    return file->commit();
}

/// Why the store at `file` cannot be written, naming the folder. Checked before SQLite touches
/// anything, so that a store that cannot be written is read without a change on disk.
Result<> checkWritable(const fs::path& file) {
    std::string folder = file.parent_path().string();
    if (::access(folder.c_str(), W_OK) != 0) {
        return fail(errno == EROFS ? folder + " is on a read-only file system" : folder + " cannot be written");
    }
    if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) return fail(file.string() + " cannot be written");
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 &&
        static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize < MIN_FREE_BYTES) {
        return fail("the disk holding " + folder + " is full");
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

/// The entries of a file that must be a valid store, whatever kept it from being read.
Result<Entries> readValidStore(sqlite3* db) {
    Result<StoreFormat::Contents> read = StoreFormat::read(db);
    if (!read) return fail(read.error());
    return std::move(*read);
}

/// Reads a whole store file without writing anything beside it. A store with flushes still in
/// its write-ahead log needs the log's index, which a reader may use where it exists; otherwise
/// the file is read as it lies ("immutable"), which needs no lock and no side file.
Result<Entries> readStoreReadOnly(const std::string& path) {
    std::error_code ec;
    bool hasLog = fs::file_size(path + "-wal", ec) > 0 && !ec;
    auto readWith = [&](const char* query) -> Result<Entries> {
        Result<Database> db = sqlite::openDatabase(fileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!db) return fail(db.error());
        return readValidStore(db->get());
    };
    if (hasLog) {
        if (Result<Entries> throughLog = readWith("mode=ro"); throughLog) return throughLog;
    }
    return readWith("immutable=1");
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

/// Removes the journal files of a store that is not there: without their database they hold
/// nothing that can be read back, and a fresh store beside them would replay them.
void removeOrphanedJournals(const std::string& file) {
    for (const char* side : {"-wal", "-journal", "-shm"}) ::unlink((file + side).c_str());
}

/// How many symbolic links in a row are followed to the store file, as many as the system
/// follows in one path.
constexpr int MAX_LINKS = 40;

/// The file the store at `path` is kept in: `path` itself, or where the symbolic links there
/// lead, so that a link is written through and never replaced by a file of its own. A dangling
/// link leads to a file yet to be made, whose folder must be there.
Result<fs::path> followLinks(const fs::path& path) {
    fs::path file = path;
    std::error_code ec;
    for (int hop = 0; hop < MAX_LINKS; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(file, ec))) {
            if (file != path && !fs::is_directory(file.parent_path(), ec)) {
                return fail(fmt::format("{}: a symbolic link to {}, whose folder does not exist", path.string(), file.string()));
            }
            return file;
        }
        fs::path target = fs::read_symlink(file, ec);
        if (ec) return fail(fmt::format("{}: cannot read the symbolic link ({})", file.string(), ec.message()));
        // An absolute target replaces the path; a relative one is taken from the link's folder.
        file = file.parent_path() / target;
    }
    return fail(fmt::format("{}: too many symbolic links in a row", path.string()));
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

KeyValueStore& KeyValueStore::getInstance() {
    KeyValueStore& store = processStore();
    // A store that cannot be opened has said so and keeps the session in memory.
    if (!store.isOpened_) static_cast<void>(store.open(storeFileIn(getDefaultDataDirectory())));
    return store;
}

Result<> KeyValueStore::setDataDirectory(const std::string& folder) {
    return processStore().open(storeFileIn(folder.empty() ? getDefaultDataDirectory() : folder));
}

Result<> KeyValueStore::setDataDirectoryForReading(const std::string& folder) {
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

KeyValueStore::KeyValueStore(const std::string& path) : KeyValueStore() { static_cast<void>(open(path)); }

KeyValueStore::~KeyValueStore() { close(); }

Result<> KeyValueStore::open(const std::string& path) {
    close();
    isOpened_ = true;
    if (path.empty()) return keepInMemory("no data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
    std::error_code ec;
    // Absolute, so that SQLite never reads the name as a URI.
    fs::path file = fs::absolute(path, ec);
    if (ec) return keepInMemory(fmt::format("{}: {}", path, ec.message()));
    path_ = file.string();
    return attach(false);
}

Result<> KeyValueStore::attach(bool isReplacing) {
    // A store that takes over from a lost file keeps the session's values whatever fails.
    auto cannotWrite = [&](const std::string& reason) { return isReplacing ? keepInMemory(reason) : openReadOnly(reason); };
    std::error_code ec;
    const fs::path requested = path_;
    fs::create_directories(requested.parent_path(), ec);
    if (ec) return keepInMemory(fmt::format("{}: cannot create the folder ({})", requested.parent_path().string(), ec.message()));
    Result<fs::path> followed = followLinks(requested);
    if (!followed) return keepInMemory(followed.error());
    const fs::path file = *followed;
    file_ = file.string();

    Result<DataFolderLock> lock = DataFolderLock::take(file.parent_path().string());
    if (!lock) return cannotWrite(lock.error());
    folderLock_ = std::move(*lock);
    dataFolder_ = file.parent_path().string();
    fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return keepInMemory(file_ + ": not a regular file");
    if (Result<> writable = checkWritable(file); !writable) return cannotWrite(writable.error());
    if (isReplacing || !fs::exists(status)) {
        removeOrphanedJournals(file_);
        if (Result<> created = writeStoreFile(file, entries_); !created) {
            return keepInMemory(fmt::format("{}: cannot create the store ({})", file_, created.error()));
        }
    }
    std::vector<std::string> newSideFiles = missingSideFiles(file_);
    Result<Result<>> connected = connect();
    if (!connected) removeEmptyFiles(newSideFiles);
    if (connected && !*connected) {
        Result<std::string> moved = setDamagedFileAside(file_);
        if (!moved) return keepInMemory(moved.error());
        Log::warning(LOG_AREA, fmt::format("{}: not a valid store ({}); moved aside to {}, starting a fresh store",
                                           file_, connected->error(), *moved));
        if (Result<> created = writeStoreFile(file, entries_); !created) {
            return keepInMemory(fmt::format("{}: cannot create the store ({})", file_, created.error()));
        }
        connected = connect();
    }
    const std::string& fault = connected ? connected->error() : connected.error();
    if (!fault.empty()) return cannotWrite(fmt::format("{} cannot be opened for writing ({})", file_, fault));
    // Without the file's identity every later flush would take the file for lost and write it
    // anew.
    struct stat opened {};
    if (::stat(file_.c_str(), &opened) != 0) {
        return cannotWrite(fmt::format("{} cannot be opened for writing ({})", file_, std::strerror(errno)));
    }
    fileIdentity_ = {opened.st_dev, opened.st_ino};
    return {};
}

bool KeyValueStore::isFileInPlace() const {
    // Through the links at the store's path, as the next start will look for it.
    struct stat now {};
    return ::stat(path_.c_str(), &now) == 0 && FileIdentity{now.st_dev, now.st_ino} == fileIdentity_;
}

Result<> KeyValueStore::replaceLostFile() {
    Log::warning(LOG_AREA, fmt::format("{}: the store was removed while the game ran; writing a new one from the "
                                       "progress in memory",
                                       path_));
    // The old connection goes first: it may still clear journal files at the store's path as
    // it closes, which must not be those of the new file.
    connection_.reset();
    folderLock_ = DataFolderLock();
    dataFolder_.clear();
    Result<> attached = attach(true);
    // Whatever is held is in the new file now, or kept in memory.
    pending_.clear();
    return attached;
}

Result<Result<>> KeyValueStore::connect() {
    Result<Database> opened = sqlite::openDatabase(file_, SQLITE_OPEN_READWRITE);
    if (!opened) return fail(opened.error());
    Database db = std::move(*opened);
    Result<StoreFormat::Contents> read = StoreFormat::read(db.get());
    if (!read) return fail(read.error());
    if (!*read) return Result<>(fail(read->error()));
    // What was read stays even when the file then cannot be written.
    entries_ = std::move(**read);
    if (sqlite3_db_readonly(db.get(), "main") == 1) return fail("the file is read-only");
    // A commit in the write-ahead log is one append, and a reader after a kill sees exactly the
    // commits that completed. synchronous = NORMAL leaves the log's sync to checkpoints: a
    // committed flush is in the system's cache at once, so it survives a kill of the game; only
    // a power cut can lose the latest flushes, and even then the store stays consistent. FULL
    // would sync on every flush, several times a second during play, on the main thread.
    Statement mode = prepare(db.get(), "PRAGMA journal_mode = WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return fail(sqlite3_errmsg(db.get()));
    if (sqlite::columnText(mode.get(), 0) != "wal") return fail("cannot use a write-ahead log");
    mode.reset();
    if (Result<> normal = sqlite::execute(db.get(), "PRAGMA synchronous = NORMAL"); !normal) return fail(normal.error());
    // A store of an earlier release gets its checksums once, before anything else is written.
    if (Result<> upgraded = StoreFormat::upgrade(db.get(), entries_); !upgraded) return fail(upgraded.error());

    auto connection = std::make_unique<Connection>();
    connection->begin = prepare(db.get(), "BEGIN IMMEDIATE");
    connection->commit = prepare(db.get(), "COMMIT");
    connection->rollback = prepare(db.get(), "ROLLBACK");
    connection->upsert = prepare(db.get(), StoreFormat::UPSERT_SQL);
    connection->remove = prepare(db.get(), "DELETE FROM entries WHERE key = ?1");
    if (!connection->begin || !connection->commit || !connection->rollback || !connection->upsert ||
        !connection->remove) {
        return fail(sqlite3_errmsg(db.get()));
    }
    connection->db = std::move(db);
    connection_ = std::move(connection);
    return Result<>();
}

Result<> KeyValueStore::openForReading(const std::string& path) {
    close();
    isOpened_ = true;
    memoryReason_ = "this session keeps no progress";
    std::error_code ec;
    fs::path file = fs::absolute(path, ec);
    if (path.empty() || ec || !fs::is_regular_file(file, ec)) return {};
    path_ = file.string();
    Result<Entries> read = readStoreReadOnly(path_);
    if (!read) return fail(fmt::format("{}: cannot read the store ({})", path_, read.error()));
    entries_ = std::move(*read);
    return {};
}

Result<> KeyValueStore::openReadOnly(const std::string& reason) {
    connection_.reset();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return keepInMemory(fmt::format("{}: cannot create the store ({})", file_, reason));
    Result<Entries> read = readStoreReadOnly(file_);
    if (!read) {
        entries_.clear();
        return keepInMemory(fmt::format("{}: cannot read the store ({}; {})", file_, read.error(), reason));
    }
    entries_ = std::move(*read);
    memoryReason_ = fmt::format("progress will not be saved this session: {}; the saved progress is loaded", reason);
    Log::warning(LOG_AREA, memoryReason_);
    return fail(memoryReason_);
}

Result<> KeyValueStore::keepInMemory(std::string message) {
    connection_.reset();
    memoryReason_ = message + "; progress is kept in memory for this session";
    Log::warning(LOG_AREA, memoryReason_);
    return fail(std::move(message));
}

void KeyValueStore::close() {
    // A close has no one to tell of a failed flush; the flush has warned already.
    if (connection_) static_cast<void>(writePending());
    connection_.reset();
    folderLock_ = DataFolderLock();
    dataFolder_.clear();
    entries_.clear();
    pending_.clear();
    path_.clear();
    file_.clear();
    fileIdentity_ = {};
    memoryReason_ = "the store is not open";
    isOpened_ = false;
    isFlushFailing_ = false;
    isFlushHeld_ = false;
}

bool KeyValueStore::isPersistent() const { return connection_ != nullptr; }

const std::string& KeyValueStore::getPath() const { return path_; }

const std::string& KeyValueStore::getDataFolder() const {
    static const std::string none;
    return connection_ ? dataFolder_ : none;
}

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

Result<> KeyValueStore::flush() {
    if (batchDepth_ > 0) {
        isFlushHeld_ = true;
        return connection_ ? Result<>() : fail(memoryReason_);
    }
    return writePending();
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) { ++store_.batchDepth_; }

KeyValueStore::Batch::~Batch() {
    if (--store_.batchDepth_ > 0 || !store_.isFlushHeld_) return;
    store_.isFlushHeld_ = false;
    // The batch's end has no one to tell of a failed flush; the flush has warned already.
    static_cast<void>(store_.writePending());
}

Result<> KeyValueStore::writePending() {
    if (!connection_) return fail(memoryReason_);
    if (pending_.empty()) {
        if (flushListener_) flushListener_();
        return {};
    }
    if (!isFileInPlace()) {
        Result<> replaced = replaceLostFile();
        // The new file holds all there is, as after any flush, unless it is kept in memory.
        if (replaced && connection_ && flushListener_) flushListener_();
        return replaced;
    }
    Connection& c = *connection_;
    bool written = c.run(c.begin);
    for (auto key = pending_.begin(); written && key != pending_.end(); ++key) {
        if (const Entry* entry = find(*key)) {
            written = StoreFormat::writeEntry(c.upsert.get(), *key, *entry);
        } else {
            sqlite3_reset(c.remove.get());
            sqlite3_bind_text(c.remove.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
            written = sqlite3_step(c.remove.get()) == SQLITE_DONE;
        }
    }
    if (written) written = c.run(c.commit);
    if (!written) {
        std::string message = fmt::format("{}: cannot save ({}); the changes are kept for the next flush", file_, c.abandon());
        if (!isFlushFailing_) Log::warning(LOG_AREA, message);
        isFlushFailing_ = true;
        return fail(std::move(message));
    }
    pending_.clear();
    isFlushFailing_ = false;
    if (flushListener_) flushListener_();
    return {};
}

Result<> KeyValueStore::exportTo(const std::string& path) const {
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    if (ec || path.empty()) return fail(fmt::format("{}: cannot export ({})", path, ec ? ec.message() : "empty path"));
    if (connection_ && fs::equivalent(target, file_, ec)) {
        return fail(fmt::format("{}: cannot export the store onto its own file", path));
    }
    // A link in the sync folder is written through, as the store's own.
    Result<fs::path> followed = followLinks(target);
    if (!followed) return fail(fmt::format("{}: cannot export ({})", target.string(), followed.error()));
    if (Result<> written = writeStoreFile(*followed, entries_); !written) {
        return fail(fmt::format("{}: cannot export ({})", target.string(), written.error()));
    }
    return {};
}

Result<> KeyValueStore::importFrom(const std::string& path, const ImportCheck& check) {
    std::error_code ec;
    fs::path source = fs::absolute(path, ec);
    if (ec || path.empty()) return fail(fmt::format("{}: cannot import ({})", path, ec ? ec.message() : "empty path"));
    const std::string name = source.string();
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return fail(fmt::format("{}: cannot import ({})", name, std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) return fail(fmt::format("{}: cannot import (not a regular file)", name));
    if (static_cast<std::uint64_t>(info.st_size) > MAX_IMPORT_SIZE) {
        return fail(fmt::format("{}: cannot import ({} bytes, more than {})", name, info.st_size, MAX_IMPORT_SIZE));
    }
    Result<Database> db = sqlite::openDatabase(name, SQLITE_OPEN_READONLY);
    if (!db) return fail(fmt::format("{}: cannot import ({})", name, db.error()));
    Result<Entries> imported = readValidStore(db->get());
    if (!imported) return fail(fmt::format("{}: cannot import ({})", name, imported.error()));
    db->reset();
    if (Result<> checked = check ? check(*imported) : Result<>(); !checked) {
        return fail(fmt::format("{}: cannot import ({})", name, checked.error()));
    }

    // An import into a file that is gone would be lost with it; one whose new file cannot be
    // written would last only for the session, and the player would think it restored.
    if (connection_ && !isFileInPlace()) {
        if (Result<> replaced = replaceLostFile(); !replaced) {
            return fail(fmt::format("{}: cannot import into {} ({})", name, path_, replaced.error()));
        }
    }
    if (connection_) {
        Connection& c = *connection_;
        bool written = c.run(c.begin) && sqlite::execute(c.db.get(), "DELETE FROM entries").ok();
        for (auto entry = imported->begin(); written && entry != imported->end(); ++entry) {
            written = StoreFormat::writeEntry(c.upsert.get(), entry->first, entry->second);
        }
        if (written) written = c.run(c.commit);
        if (!written) return fail(fmt::format("{}: cannot import into {} ({})", name, file_, c.abandon()));
    }
    entries_ = std::move(*imported);
    pending_.clear();
    if (connection_ && flushListener_) flushListener_();
    return {};
}

}  // namespace engine
