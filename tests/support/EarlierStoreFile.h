#pragma once

#include <filesystem>
#include <string>

#include "tests/support/RunSql.h"

namespace Tavrino::testing {

/// Makes a store file as the game's earlier releases wrote it: user version 1, whose entries
/// carry no checksum. `rows` are SQL value lists, "('a', 'int', 1), ('s', 'string', 'text')".
inline void makeVersionOneStore(const std::filesystem::path& path, const std::string& rows) {
    runSql(path,
           "PRAGMA application_id = 1415673458; PRAGMA user_version = 1; "
           "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value); "
           "INSERT INTO entries VALUES " + rows);
}

}  // namespace Tavrino::testing
