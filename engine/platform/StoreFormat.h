#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The layout of a store file, that of the player's progress and of an export: an SQLite
/// database with application id 0x54617672 ("Tavr") and user version 2, holding one table and
/// nothing else:
///     entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, checksum INTEGER NOT NULL)
/// where type is "int" (value an INTEGER within 32 bits), "float" (a REAL within float range,
/// or NULL for a NaN, which SQLite cannot hold) or "string" (TEXT, bytes as written), and
/// checksum is the CRC-32 (IEEE 802.3, as zlib's) of the key's length in bytes as 8 bytes, the
/// key, the type tag, one zero byte and the value as stored: an integer or a real as its 8 bytes
/// (the real as the double SQLite holds), least significant first, a NULL as nothing, a text as
/// its bytes. The checksum is a damage
/// check, kept with its entry in the same write: a value changed by a failing disk or a stray
/// bit, which SQLite's own check does not see when the page stays sound, no longer matches it.
/// It is no secret and no protection against a player who edits the file.
///
/// Version 1, of the game's earlier releases, is the same table without the checksum column; it
/// is read as it is and upgraded by `upgrade`.
class StoreFormat {
public:
    /// One value of the store; the alternatives in the order of the type tags.
    using Entry = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Entry, std::less<>>;
    /// A file as read: its entries, or why its bytes are no valid store (damaged, truncated,
    /// another program's database, another layout), naming the fault.
    using Contents = Result<Entries>;

    /// Writes one entry, new or replacing the key's: ?1 the key, ?2 the type tag, ?3 the value,
    /// ?4 the checksum.
    static constexpr const char* UPSERT_SQL =
        "INSERT OR REPLACE INTO entries (key, type, value, checksum) VALUES (?1, ?2, ?3, ?4)";

    /// Checks the whole store file open in `db` (SQLite's integrity check, the format marker,
    /// the table's layout, every entry's type and checksum) and reads its entries; nothing is
    /// written. A version-1 file is read too (its entries carry no checksum). Fails
    /// only when the file cannot be read at all (locked, unreadable), which says nothing about
    /// its bytes; a file that is read but is no valid store gives Contents that failed.
    static Result<Contents> read(sqlite3* db);
    /// Binds an entry to a statement prepared from UPSERT_SQL and runs it; false on failure,
    /// SQLite's message then in the statement's database.
    static bool writeEntry(sqlite3_stmt* upsert, std::string_view key, const Entry& entry);
    /// Brings a store just read from `db` as `entries` to the current version, in one
    /// transaction: a version-1 table is replaced by one with the same entries and their
    /// checksums. A current store is left as it is. Fails with SQLite's message, the file then
    /// unchanged.
    static Result<> upgrade(sqlite3* db, const Entries& entries);
    /// Writes a store holding `entries` into the empty file at `path`, without a journal or a
    /// sync of its own: the file is a temporary one that its caller syncs and puts in place.
    /// Fails with SQLite's message.
    static Result<> fill(const std::string& path, const Entries& entries);
};

}  // namespace engine
