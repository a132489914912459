/*
 * Writes store files, damages them in known ways and checks what reading them reports. A read has
 * two layers of result: the outer one fails when the file could not be read, the inner one when
 * its bytes are no valid store, and the tests keep the two apart. Damage is done through SQL, by
 * rewriting the file's bytes, or by flipping single bits inside a column, which leaves the
 * database itself sound so that only the store's own checks can notice. Further tests cover the
 * upgrade from version 1 and a file locked by another connection.
 */
#include "engine/platform/StoreFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "engine/platform/Sqlite.h"
#include "tests/support/EarlierStoreFile.h"
#include "tests/support/RunSql.h"
#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Tavrino::testing::makeVersionOneStore;
using Tavrino::testing::runSql;

// A file that cannot be opened gives an empty string, not an error.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream truncates the file and closes it at the end of the statement, so the bytes
// are there for whoever opens the path next. Empty `bytes` leave an empty file.
void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

Result<StoreFormat::Contents> readFile(const fs::path& path) {
    Result<sqlite::Database> db = sqlite::openDatabase(path.string(), SQLITE_OPEN_READONLY);
    // Failing to open the file goes into the outer result, since it says nothing about the
    // contents.
    if (!db) return fail(db.error());
    return StoreFormat::read(db->get());
}

/// Flips one bit of a column of the entry `key` as a failing disk would, the page staying sound:
/// an integer value in its 32 bits, a checksum or a real in its 64, a text in its bytes.
void flipBit(const fs::path& path, const std::string& key, const std::string& column, int bit) {
    Result<sqlite::Database> db = sqlite::openDatabase(path.string(), SQLITE_OPEN_READWRITE);
    // An ASSERT in this helper leaves the helper only; the calling test records the failure and
    // carries on.
    ASSERT_TRUE(db.ok()) << db.error();
    // SQL parameters can stand for values but not for column names, so the column is pasted into
    // the text while the key is bound.
    sqlite::Statement select = sqlite::prepare(db->get(), ("SELECT " + column + " FROM entries WHERE key = ?1").c_str());
    sqlite::Statement update = sqlite::prepare(db->get(), ("UPDATE entries SET " + column + " = ?1 WHERE key = ?2").c_str());
    ASSERT_TRUE(select && update) << sqlite3_errmsg(db->get());
    sqlite3_bind_text(select.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(select.get()), SQLITE_ROW);
    switch (sqlite3_column_type(select.get(), 0)) {
        case SQLITE_INTEGER: {
            std::int64_t value = sqlite3_column_int64(select.get(), 0) ^ (std::int64_t{1} << bit);
            // Keeps the changed value within 32 bits by extending the sign again. Flipping bit 31
            // of -648764960 gives 1498718688; without this line the upper half would stay all
            // ones, and the value would be refused for its range instead of its checksum.
            if (column == "value") value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
            sqlite3_bind_int64(update.get(), 1, value);
            break;
        }
        case SQLITE_FLOAT: {
            // SQLite keeps a real as a 64-bit double, so there are 64 bits to flip even though the
            // entry is a float.
            const auto bits = std::bit_cast<std::uint64_t>(sqlite3_column_double(select.get(), 0)) ^ (std::uint64_t{1} << bit);
            sqlite3_bind_double(update.get(), 1, std::bit_cast<double>(bits));
            break;
        }
        case SQLITE_TEXT: {
            std::string text = sqlite::columnText(select.get(), 0);
            // Bit 13, for example, is bit 5 of byte 1. A bit beyond the text makes at() throw, so
            // the caller's bit count must be 8 times the length.
            text.at(static_cast<std::size_t>(bit / 8)) ^= static_cast<char>(1 << (bit % 8));
            // The length is passed explicitly, so the text is not cut at a NUL byte.
            sqlite3_bind_text(update.get(), 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default: FAIL() << "no value to flip";
    }
    sqlite3_bind_text(update.get(), 2, key.c_str(), -1, SQLITE_TRANSIENT);
    // An UPDATE that matches no row ends in SQLITE_DONE too; the row found by the SELECT above is
    // what shows that the key exists.
    ASSERT_EQ(sqlite3_step(update.get()), SQLITE_DONE) << sqlite3_errmsg(db->get());
}

/// A fresh folder per test.
class StoreFormatTest : public ::testing::Test {
protected:
    /// A store file at `path` holding `entries`, as the store writes it.
    static void makeStore(const fs::path& path, const StoreFormat::Entries& entries) {
        // Starts from an empty file, so nothing of an earlier file at this path is left when the
        // entries are written.
        writeBytes(path, "");
        Result<> filled = StoreFormat::fill(path.string(), entries);
        ASSERT_TRUE(filled.ok()) << filled.error();
    }

    /// A valid store with a few entries of each type.
    static void makeSmallStore(const fs::path& path) { makeStore(path, {{"a", 1}, {"f", 2.5f}, {"s", std::string("text")}}); }

    Tavrino::testing::TestFolder folder_{"tavrino-format"};
};

TEST_F(StoreFormatTest, ReadsBackEveryValueItWrote) {
    // Values that are easily lost on the way: both ends of int, a negative zero, the smallest
    // float, an infinity and a NaN, which SQLite turns into NULL when it is bound as a real. The
    // text has a NUL and a byte that is not UTF-8, so it is given with its length. The empty key
    // and the key with a quote must come back as ordinary keys.
    const StoreFormat::Entries entries = {
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"minusZero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"bytes", std::string("a\0b\xff", 4)},
        {"", std::string()},
        {"x'); DROP TABLE entries; --", std::string("it's")},
    };
    const fs::path path = folder_ / "store.sqlite";
    makeStore(path, entries);
    Result<StoreFormat::Contents> read = readFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(read->ok()) << read->error();
    // The first star opens the outer result and the second the contents, which is why both were
    // asserted above.
    const StoreFormat::Entries& back = **read;
    ASSERT_EQ(back.size(), entries.size());
    for (const auto& [key, entry] : entries) {
        SCOPED_TRACE(key);
        auto found = back.find(key);
        ASSERT_NE(found, back.end());
        // The index tells which type the entry holds. It has to match before std::get below, which
        // throws on any other type.
        ASSERT_EQ(found->second.index(), entry.index());
        if (const float* value = std::get_if<float>(&entry)) {
            const float got = std::get<float>(found->second);
            // Comparing bits tells -0.0 from 0.0, which == treats as equal. A NaN never equals
            // itself, so for it any NaN will do.
            EXPECT_TRUE(std::isnan(*value) ? std::isnan(got) : std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(*value));
        } else {
            EXPECT_EQ(found->second, entry);
        }
    }
}

TEST_F(StoreFormatTest, NamesTheFaultOfAFileThatIsNoValidStore) {
    const fs::path sample = folder_ / "sample.sqlite";
    StoreFormat::Entries many;
    // 400 texts of 50 bytes are 20000 bytes of values alone, so the store spans several pages and
    // half of it still begins with a proper database header.
    for (int i = 0; i < 400; ++i) many.emplace("key" + std::to_string(i), std::string(50, 'v'));
    makeStore(sample, many);
    const std::string validStore = readBytes(sample);
    ASSERT_GT(validStore.size(), 16384u);
    std::string garbage(10000, '\0');
    // A fixed pattern, starting 0, 138, 25, so every run sees the same bytes and none of them form
    // a database header.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919) % 251);

    // `make` writes the faulty file at the path it is given, and `fault` is a part of the message,
    // not the whole of it.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* fault;
    };
    // The SQL edits leave the stored checksum as it was, so a wrong type or range comes with a
    // stale checksum too. The expected texts name the more exact fault, so those checks have to
    // come before the checksum. An empty file opens as an empty database and is refused because it
    // lacks the store's mark.
    const Case cases[] = {
        {"garbage", [&](const fs::path& path) { writeBytes(path, garbage); }, "file is not a database"},
        {"truncated", [&](const fs::path& path) { writeBytes(path, validStore.substr(0, validStore.size() / 2)); },
         "malformed"},
        {"empty file", [](const fs::path& path) { writeBytes(path, ""); }, "not a Tavrino store"},
        {"foreign database",
         [](const fs::path& path) { runSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)"); },
         "not a Tavrino store"},
        {"newer version",
         [](const fs::path& path) {
             makeSmallStore(path);
             // The store is valid at first and a single statement spoils it, so the version is the
             // only thing left to complain about.
             runSql(path, "PRAGMA user_version = 3");
         },
         "store version 3, expected 2"},
        {"an earlier version with today's table",
         [](const fs::path& path) {
             makeSmallStore(path);
             // The version decides which layout is expected: version 1 has no checksums, so
             // today's table does not fit it.
             runSql(path, "PRAGMA user_version = 1");
         },
         "table \"entries\" has another layout"},
        {"no table", [](const fs::path& path) { runSql(path, "PRAGMA application_id = 1415673458; PRAGMA user_version = 1"); },
         "no table \"entries\""},
        {"foreign table in a store",
         [](const fs::path& path) {
             makeSmallStore(path);
             runSql(path, "CREATE TABLE extra (x)");
         },
         "unexpected table \"extra\""},
        {"another layout",
         [](const fs::path& path) {
             makeSmallStore(path);
             runSql(path, "DROP TABLE entries; CREATE TABLE entries (key TEXT, type TEXT, value, extra)");
         },
         "table \"entries\" has another layout"},
        {"a value changed on disk",
         [](const fs::path& path) {
             makeSmallStore(path);
             // 1 becomes 2, which is still a proper int, so only the checksum can reveal the
             // change.
             runSql(path, "UPDATE entries SET value = value + 1 WHERE key = 'a'");
         },
         "entry \"a\": the value does not match its checksum"},
        {"text in an int entry",
         [](const fs::path& path) {
             makeSmallStore(path);
             runSql(path, "UPDATE entries SET value = '3' WHERE key = 'a'");
         },
         "entry \"a\": int entry holds text"},
        {"integer beyond 32 bits",
         [](const fs::path& path) {
             makeSmallStore(path);
             // 4294967296 is 2^32; cut to 32 bits it would quietly become 0.
             runSql(path, "UPDATE entries SET value = 4294967296 WHERE key = 'a'");
         },
         "integer 4294967296 is outside 32 bits"},
        {"real beyond the float range",
         [](const fs::path& path) {
             makeSmallStore(path);
             // 1e300 is an ordinary double but far above the largest float, about 3.4e38.
             runSql(path, "UPDATE entries SET value = 1e300 WHERE key = 'f'");
         },
         "outside the float range"},
        {"a blob in a string entry",
         [](const fs::path& path) {
             makeSmallStore(path);
             runSql(path, "UPDATE entries SET value = x'00ff' WHERE key = 's'");
         },
         "string entry holds a blob"},
        {"unknown type",
         [](const fs::path& path) {
             makeSmallStore(path);
             runSql(path, "UPDATE entries SET type = 'bool' WHERE key = 'a'");
         },
         "unknown type \"bool\""},
        {"a long key with control bytes",
         [](const fs::path& path) {
             makeSmallStore(path);
             // char(10) puts a newline at the front of the key. The message must show it as \x0a
             // and shorten the rest, so that a damaged key can neither break the line nor flood
             // it.
             runSql(path, "UPDATE entries SET key = char(10) || '" + std::string(60, 'k') + "', type = 'bool' WHERE key = 'a'");
         },
         "entry \"\\x0a" "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\": unknown type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / (std::string(c.name) + ".sqlite");
        c.make(path);
        Result<StoreFormat::Contents> read = readFile(path);
        // The outer result must succeed for every case, garbage included: the file could be read,
        // and the verdict on its bytes belongs to the inner one.
        ASSERT_TRUE(read.ok()) << "the file was read, its bytes are at fault: " << read.error();
        EXPECT_FALSE(read->ok());
        EXPECT_THAT(read->error(), HasSubstr(c.fault));
    }
}

TEST_F(StoreFormatTest, FindsEveryFlippedBitOfAValueOrOfItsChecksum) {
    // -648764960 is 500 coins as the game keeps them.
    const fs::path sample = folder_ / "sample.sqlite";
    makeStore(sample, {{"yobas", -648764960}, {"d_high", 1234.5678f}, {"zazi_current_key", std::string("Neon")}});
    struct Case {
        const char* key;
        const char* column;
        int bits;
    };
    // The count is the width of what is stored: 32 bits for the int, 64 for a real or a checksum,
    // and 4 bytes of 8 bits for "Neon". That makes 320 flips. The lowest bits of the real vanish
    // when it is narrowed to a float, yet flipping them must be found too, so a checksum over the
    // float alone would not do.
    const Case cases[] = {
        {"yobas", "value", 32},
        {"d_high", "value", 64},
        {"zazi_current_key", "value", 32},
        {"yobas", "checksum", 64},
        {"d_high", "checksum", 64},
        {"zazi_current_key", "checksum", 64},
    };
    for (const Case& c : cases) {
        for (int bit = 0; bit < c.bits; ++bit) {
            SCOPED_TRACE(std::string(c.key) + " " + c.column + " bit " + std::to_string(bit));
            const fs::path path = folder_ / "flipped.sqlite";
            // Each flip starts from a fresh copy of the sound store, so there is exactly one wrong
            // bit in the file at a time.
            fs::copy_file(sample, path, fs::copy_options::overwrite_existing);
            flipBit(path, c.key, c.column, bit);
            Result<StoreFormat::Contents> read = readFile(path);
            ASSERT_TRUE(read.ok()) << read.error();
            ASSERT_FALSE(read->ok());
            EXPECT_THAT(read->error(), HasSubstr("entry \"" + std::string(c.key) + "\""));
            // A flip into the float's exponent can put the real past the float range first.
            if (!read->error().ends_with("outside the float range")) {
                EXPECT_THAT(read->error(), HasSubstr("the value does not match its checksum"));
            }
        }
    }
}

TEST_F(StoreFormatTest, ReadsAStoreOfAnEarlierReleaseAndUpgradesItOnce) {
    const fs::path path = folder_ / "earlier.sqlite";
    // The rows have three columns, key, type and value, because a version 1 store keeps no
    // checksum.
    makeVersionOneStore(path, "('yobas', 'int', -648764960), ('d_high', 'float', -1.5), ('zazi_current_key', 'string', 'Neon')");
    const StoreFormat::Entries entries = {{"yobas", -648764960}, {"d_high", -1.5f}, {"zazi_current_key", std::string("Neon")}};
    // Falls back to no entries when the contents are not valid, so the comparison with `entries`
    // fails instead of opening an error.
    auto readBack = [&] {
        Result<StoreFormat::Contents> read = readFile(path);
        EXPECT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read->ok()) << read->error();
        return read && *read ? **read : StoreFormat::Entries{};
    };
    EXPECT_EQ(readBack(), entries);
    // The connection closes when the lambda returns, so the file is at rest before its bytes are
    // read or it is opened again.
    auto upgrade = [&] {
        Result<sqlite::Database> db = sqlite::openDatabase(path.string(), SQLITE_OPEN_READWRITE);
        ASSERT_TRUE(db.ok()) << db.error();
        Result<> upgraded = StoreFormat::upgrade(db->get(), entries);
        ASSERT_TRUE(upgraded.ok()) << upgraded.error();
    };
    upgrade();
    EXPECT_EQ(readBack(), entries);
    const std::string upgradedBytes = readBytes(path);
    // The second call gets a store that is already current. Comparing the raw bytes is stricter
    // than comparing entries, since a rewrite with equal entries could still change the file.
    upgrade();
    EXPECT_EQ(readBytes(path), upgradedBytes) << "a store of today is left as it is";

    // The entries carry their checksums now.
    flipBit(path, "yobas", "value", 4);
    Result<StoreFormat::Contents> read = readFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_THAT(read->error(), HasSubstr("entry \"yobas\": the value does not match its checksum"));
}

TEST_F(StoreFormatTest, CannotReadAFileAnotherConnectionHoldsLocked) {
    const fs::path path = folder_ / "store.sqlite";
    makeSmallStore(path);
    // Nothing is known of the bytes of a locked file: it must never count as damaged.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as from writing, which
    // a plain BEGIN would not do.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Result<StoreFormat::Contents> read = readFile(path);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The outer result has to be the one that fails. A failure in the contents would mean that the
    // bytes had been judged, and a caller could then treat a sound store as damaged.
    EXPECT_FALSE(read.ok());
    EXPECT_THAT(read.error(), HasSubstr("database is locked"));
}

}  // namespace
}  // namespace engine
