#include "engine/platform/StoreFormat.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/Sqlite.h"

namespace engine {

namespace {

using sqlite::columnText;
using sqlite::prepare;
using sqlite::Statement;
using Contents = StoreFormat::Contents;
using Entry = StoreFormat::Entry;

constexpr int APPLICATION_ID = 0x54617672;
constexpr int SCHEMA_VERSION = 2;
/// The version of the game's earlier releases, whose entries carry no checksum.
constexpr int UNCHECKED_VERSION = 1;
/// Kept exactly as SQLite stores it in sqlite_schema, so that a store of another layout shows.
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, checksum INTEGER NOT NULL)";
constexpr const char* UNCHECKED_CREATE_TABLE_SQL =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* PRIMARY_KEY_INDEX = "sqlite_autoindex_entries_1";
/// Keys in messages are cut to this many bytes: they may come from an imported file.
constexpr std::size_t MESSAGE_KEY_LENGTH = 40;

/// The tags of the type column, in the order of the entry variant's alternatives.
const char* const TYPE_TAGS[] = {"int", "float", "string"};

/// The CRC-32 of IEEE 802.3 (that of zip and PNG), byte by byte from a table: it finds every
/// change of up to 32 bits in a row, so every flipped bit of a value.
constexpr std::array<std::uint32_t, 256> CRC_TABLE = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(std::uint32_t crc, std::string_view bytes) {
    crc = ~crc;
    for (char c : bytes) crc = CRC_TABLE[(crc ^ static_cast<unsigned char>(c)) & 0xff] ^ (crc >> 8);
    return ~crc;
}

/// Eight bytes of an integer or a real as SQLite holds it, least significant first.
std::string wordBytes(std::uint64_t word) {
    std::string bytes(8, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(word & 0xff);
        word >>= 8;
    }
    return bytes;
}

/// The checksum of an entry: its key with its length in front, its type tag with a zero after,
/// and its value's bytes as stored (none for NULL), so that no two entries read alike.
std::int64_t checksumOf(std::string_view key, std::string_view tag, std::string_view value) {
    std::uint32_t crc = crc32(0, wordBytes(key.size()));
    crc = crc32(crc, key);
    crc = crc32(crc, tag);
    crc = crc32(crc, std::string_view("\0", 1));
    return crc32(crc, value);
}

/// A key as it can stand in a one-line message: quoted, cut short, control bytes as \xNN.
std::string quoteKey(std::string_view key) {
    std::string text = "\"";
    for (char c : key.substr(0, MESSAGE_KEY_LENGTH)) {
        auto byte = static_cast<unsigned char>(c);
        text += byte < 0x20 || byte == 0x7f ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return text + (key.size() > MESSAGE_KEY_LENGTH ? "...\"" : "\"");
}

/// The failure of the SQLite call just made: a file SQLite finds no database or corrupt is no
/// valid store; any other fault (locked, unreadable) says nothing about the file's bytes.
Result<Contents> sqliteFault(sqlite3* db) {
    int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Contents(fail(sqlite3_errmsg(db)));
    return fail(sqlite3_errmsg(db));
}

Result<Contents> invalid(std::string message) { return Contents(fail(std::move(message))); }

const char* storageName(int columnType) {
    switch (columnType) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

/// The integer a pragma gives; fails as the SQLite call that failed.
Result<int> readInteger(sqlite3* db, const char* sql) {
    Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return fail(sqlite3_errmsg(db));
    return sqlite3_column_int(statement.get(), 0);
}

/// Whether the schema holds the entries table made by `createSql` and nothing else; the outer
/// result fails as the SQLite call that failed.
Result<Result<>> checkLayout(sqlite3* db, std::string_view createSql) {
    Statement objects = prepare(db, "SELECT type, name, sql FROM sqlite_schema");
    if (!objects) return fail(sqlite3_errmsg(db));
    bool hasTable = false;
    int code;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        std::string type = columnText(objects.get(), 0);
        std::string name = columnText(objects.get(), 1);
        std::string sql = columnText(objects.get(), 2);
        if (type == "table" && name == "entries") {
            if (sql != createSql) return Result<>(fail("table \"entries\" has another layout"));
            hasTable = true;
        } else if (!(type == "index" && name == PRIMARY_KEY_INDEX)) {
            return Result<>(fail(fmt::format("unexpected {} {} in the store", type, quoteKey(name))));
        }
    }
    if (code != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    if (!hasTable) return Result<>(fail("no table \"entries\""));
    return Result<>();
}

/// One row of the entries table (key, type, value and, when `isChecked`, checksum) as a key and
/// its entry, or the fault that makes it invalid.
Result<std::pair<std::string, Entry>> readEntry(sqlite3_stmt* row, bool isChecked) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return fail("an entry whose key is not text");
    std::string key = columnText(row, 0);
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return fail(fmt::format("entry {}: type is not text", quoteKey(key)));
    std::string tag = columnText(row, 1);
    int valueType = sqlite3_column_type(row, 2);
    auto holds = [&] { return fail(fmt::format("entry {}: {} entry holds {}", quoteKey(key), tag, storageName(valueType))); };
    Entry entry;
    std::string stored;
    if (tag == TYPE_TAGS[0]) {
        if (valueType != SQLITE_INTEGER) return holds();
        std::int64_t value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return fail(fmt::format("entry {}: integer {} is outside 32 bits", quoteKey(key), value));
        }
        entry = static_cast<int>(value);
        stored = wordBytes(static_cast<std::uint64_t>(value));
    } else if (tag == TYPE_TAGS[1]) {
        if (valueType == SQLITE_NULL) {
            entry = std::numeric_limits<float>::quiet_NaN();
        } else if (valueType == SQLITE_FLOAT) {
            double value = sqlite3_column_double(row, 2);
            // Narrowing a finite double beyond the float range is undefined behaviour.
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                return fail(fmt::format("entry {}: real {} is outside the float range", quoteKey(key), value));
            }
            entry = static_cast<float>(value);
            // The double as stored: a flip in the bits that narrowing drops shows as well.
            stored = wordBytes(std::bit_cast<std::uint64_t>(value));
        } else {
            return holds();
        }
    } else if (tag == TYPE_TAGS[2]) {
        if (valueType != SQLITE_TEXT) return holds();
        stored = columnText(row, 2);
        entry = stored;
    } else {
        return fail(fmt::format("entry {}: unknown type {}", quoteKey(key), quoteKey(tag)));
    }
    if (isChecked && (sqlite3_column_type(row, 3) != SQLITE_INTEGER ||
                      sqlite3_column_int64(row, 3) != checksumOf(key, tag, stored))) {
        return fail(fmt::format("entry {}: the value does not match its checksum", quoteKey(key)));
    }
    return std::pair<std::string, Entry>(std::move(key), std::move(entry));
}

/// Runs `begin` (which opens a transaction and makes an empty entries table of the current
/// layout), writes `entries` into it and commits; rolls back on failure, with SQLite's message.
Result<> writeTable(sqlite3* db, const std::string& begin, const StoreFormat::Entries& entries) {
    Result<> written = sqlite::execute(db, begin.c_str());
    if (written) {
        Statement upsert = prepare(db, StoreFormat::UPSERT_SQL);
        bool isWritten = upsert != nullptr;
        for (auto entry = entries.begin(); isWritten && entry != entries.end(); ++entry) {
            isWritten = StoreFormat::writeEntry(upsert.get(), entry->first, entry->second);
        }
        if (!isWritten) written = fail(sqlite3_errmsg(db));
    }
    if (written) written = sqlite::execute(db, "COMMIT");
    if (!written && !sqlite3_get_autocommit(db)) static_cast<void>(sqlite::execute(db, "ROLLBACK"));
    return written;
}

}  // namespace

Result<Contents> StoreFormat::read(sqlite3* db) {
    Statement check = prepare(db, "PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqliteFault(db);
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return invalid("damaged: " + verdict);

    Result<int> applicationId = readInteger(db, "PRAGMA application_id");
    if (!applicationId) return sqliteFault(db);
    Result<int> version = readInteger(db, "PRAGMA user_version");
    if (!version) return sqliteFault(db);
    if (*applicationId != APPLICATION_ID) {
        return invalid(fmt::format("not a Tavrino store (application id {:#x})", static_cast<unsigned>(*applicationId)));
    }
    if (*version != SCHEMA_VERSION && *version != UNCHECKED_VERSION) {
        return invalid(fmt::format("store version {}, expected {}", *version, SCHEMA_VERSION));
    }
    const bool isChecked = *version == SCHEMA_VERSION;
    Result<Result<>> layout = checkLayout(db, isChecked ? CREATE_TABLE_SQL : UNCHECKED_CREATE_TABLE_SQL);
    if (!layout) return sqliteFault(db);
    if (!*layout) return invalid(layout->error());

    Statement rows = prepare(db, isChecked ? "SELECT key, type, value, checksum FROM entries"
                                           : "SELECT key, type, value FROM entries");
    if (!rows) return sqliteFault(db);
    Entries entries;
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        Result<std::pair<std::string, Entry>> entry = readEntry(rows.get(), isChecked);
        if (!entry) return invalid(entry.error());
        entries.emplace(std::move(*entry));
    }
    if (code != SQLITE_DONE) return sqliteFault(db);
    return Contents(std::move(entries));
}

bool StoreFormat::writeEntry(sqlite3_stmt* upsert, std::string_view key, const Entry& entry) {
    sqlite3_reset(upsert);
    const char* tag = TYPE_TAGS[entry.index()];
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, tag, -1, SQLITE_STATIC);
    std::int64_t checksum;
    if (const int* value = std::get_if<int>(&entry)) {
        sqlite3_bind_int(upsert, 3, *value);
        checksum = checksumOf(key, tag, wordBytes(static_cast<std::uint64_t>(std::int64_t{*value})));
    } else if (const float* real = std::get_if<float>(&entry)) {
        // SQLite would turn a NaN into NULL anyway; binding NULL says so.
        if (std::isnan(*real)) {
            sqlite3_bind_null(upsert, 3);
            checksum = checksumOf(key, tag, {});
        } else {
            sqlite3_bind_double(upsert, 3, *real);
            checksum = checksumOf(key, tag, wordBytes(std::bit_cast<std::uint64_t>(static_cast<double>(*real))));
        }
    } else {
        const std::string& text = std::get<std::string>(entry);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        checksum = checksumOf(key, tag, text);
    }
    sqlite3_bind_int64(upsert, 4, checksum);
    return sqlite3_step(upsert) == SQLITE_DONE;
}

Result<> StoreFormat::upgrade(sqlite3* db, const Entries& entries) {
    Result<int> version = readInteger(db, "PRAGMA user_version");
    if (!version) return fail(version.error());
    if (*version == SCHEMA_VERSION) return {};
    // The old table goes and the new one comes in one transaction: a kill meanwhile leaves the
    // old store as it was, to be upgraded at the next start.
    return writeTable(db, fmt::format("BEGIN IMMEDIATE; DROP TABLE entries; {}; PRAGMA user_version = {}",
                                      CREATE_TABLE_SQL, SCHEMA_VERSION),
                      entries);
}

Result<> StoreFormat::fill(const std::string& path, const Entries& entries) {
    Result<sqlite::Database> db = sqlite::openDatabase(path, SQLITE_OPEN_READWRITE);
    if (!db) return fail(db.error());
    // The file is put in place only when complete: a journal and SQLite's own syncs would
    // protect nothing.
    if (Result<> off = sqlite::execute(db->get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF"); !off) return off;
    Result<> written = writeTable(db->get(),
                                  fmt::format("BEGIN; {}; PRAGMA application_id = {}; PRAGMA user_version = {}",
                                              CREATE_TABLE_SQL, APPLICATION_ID, SCHEMA_VERSION),
                                  entries);
    if (!written) return written;
    if (sqlite3_close(db->release()) != SQLITE_OK) return fail("cannot close the file");
    return {};
}

}  // namespace engine
