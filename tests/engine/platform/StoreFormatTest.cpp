#include "engine/platform/StoreFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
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
#include "tests/support/RunSql.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Tavrino::testing::runSql;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

Result<StoreFormat::Contents> readFile(const fs::path& path) {
    Result<sqlite::Database> db = sqlite::openDatabase(path.string(), SQLITE_OPEN_READONLY);
    if (!db) return fail(db.error());
    return StoreFormat::read(db->get());
}

/// A fresh folder per test.
class StoreFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() / ("tavrino-format-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override { fs::remove_all(folder_); }

    /// A store file at `path` holding `entries`, as the store writes it.
    static void makeStore(const fs::path& path, const StoreFormat::Entries& entries) {
        writeBytes(path, "");
        Result<> filled = StoreFormat::fill(path.string(), entries);
        ASSERT_TRUE(filled.ok()) << filled.error();
    }

    /// A valid store with a few entries of each type.
    static void makeSmallStore(const fs::path& path) { makeStore(path, {{"a", 1}, {"f", 2.5f}, {"s", std::string("text")}}); }

    fs::path folder_;
};

TEST_F(StoreFormatTest, ReadsBackEveryValueItWrote) {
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
    const StoreFormat::Entries& back = **read;
    ASSERT_EQ(back.size(), entries.size());
    for (const auto& [key, entry] : entries) {
        SCOPED_TRACE(key);
        auto found = back.find(key);
        ASSERT_NE(found, back.end());
        ASSERT_EQ(found->second.index(), entry.index());
        if (const float* value = std::get_if<float>(&entry)) {
            const float got = std::get<float>(found->second);
            EXPECT_TRUE(std::isnan(*value) ? std::isnan(got) : std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(*value));
        } else {
            EXPECT_EQ(found->second, entry);
        }
    }
}

TEST_F(StoreFormatTest, NamesTheFaultOfAFileThatIsNoValidStore) {
    const fs::path sample = folder_ / "sample.sqlite";
    StoreFormat::Entries many;
    for (int i = 0; i < 400; ++i) many.emplace("key" + std::to_string(i), std::string(50, 'v'));
    makeStore(sample, many);
    const std::string validStore = readBytes(sample);
    ASSERT_GT(validStore.size(), 16384u);
    std::string garbage(10000, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919) % 251);

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* fault;
    };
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
             runSql(path, "PRAGMA user_version = 2");
         },
         "store version 2, expected 1"},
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
        {"text in an int entry",
         [](const fs::path& path) {
             makeSmallStore(path);
             runSql(path, "UPDATE entries SET value = '3' WHERE key = 'a'");
         },
         "entry \"a\": int entry holds text"},
        {"integer beyond 32 bits",
         [](const fs::path& path) {
             makeSmallStore(path);
             runSql(path, "UPDATE entries SET value = 4294967296 WHERE key = 'a'");
         },
         "integer 4294967296 is outside 32 bits"},
        {"real beyond the float range",
         [](const fs::path& path) {
             makeSmallStore(path);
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
             runSql(path, "UPDATE entries SET key = char(10) || '" + std::string(60, 'k') + "', type = 'bool' WHERE key = 'a'");
         },
         "entry \"\\x0a" "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\": unknown type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / (std::string(c.name) + ".sqlite");
        c.make(path);
        Result<StoreFormat::Contents> read = readFile(path);
        ASSERT_TRUE(read.ok()) << "the file was read, its bytes are at fault: " << read.error();
        EXPECT_FALSE(read->ok());
        EXPECT_THAT(read->error(), HasSubstr(c.fault));
    }
}

TEST_F(StoreFormatTest, CannotReadAFileAnotherConnectionHoldsLocked) {
    const fs::path path = folder_ / "store.sqlite";
    makeSmallStore(path);
    // Nothing is known of the bytes of a locked file: it must never count as damaged.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Result<StoreFormat::Contents> read = readFile(path);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(read.ok());
    EXPECT_THAT(read.error(), HasSubstr("database is locked"));
}

}  // namespace
}  // namespace engine
