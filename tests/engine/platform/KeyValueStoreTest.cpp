/*
 * Checks KeyValueStore, a typed key-value store that answers from memory and saves to an SQLite
 * file when it is flushed, closed or destroyed. The tests write through one store and then look at
 * the file through another, through plain SQLite or byte by byte, because the writing store would
 * answer from memory. Damage, removal, links, missing rights and a second process are arranged on
 * real files in a temporary folder. A separate writer program is killed with SIGKILL to show what
 * a crash leaves behind. Warnings on stderr are captured and often counted, since most faults must
 * be told exactly once.
 */
#include "engine/platform/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/EarlierStoreFile.h"
#include "tests/support/RestrictedChild.h"
#include "tests/support/RunSql.h"
#include "tests/support/TestFolder.h"
#include "tests/tools/StoreWriterState.h"

// POSIX leaves the declaration of this variable to the program. It is handed to posix_spawn so
// that the writer gets this process's environment.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Tavrino::testing::makeVersionOneStore;
using Tavrino::testing::runSql;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NAN_FLOAT = std::numeric_limits<float>::quiet_NaN();

// NaN is unequal to itself, so any two NaNs count as the same here. Other values are compared by
// their bits, which tells -0.0f from 0.0f although == calls them equal.
bool isSameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

/// The store writer (tests/tools/StoreWriterMain.cpp) as a child process, killed at the latest
/// when this object goes.
class WriterProcess {
public:
    // Starts the writer with its standard output on a pipe. Both pipe ends are close-on-exec, and
    // the dup2 action gives the child a copy without that flag, so it keeps the write end as its
    // stdout only. This process closes its own write end afterwards; otherwise a read would never
    // see the end of output when the writer dies. Any failure leaves pid_ at -1, which
    // waitUntilReady reports as false.
    WriterProcess(const char* mode, const fs::path& store) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        output_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = TAVRINO_STORE_WRITER;
        // posix_spawn takes argv as non-const pointers, so the path is copied into a string that
        // outlives the call.
        std::string storePath = store.string();
        char* argv[] = {program.data(), const_cast<char*>(mode), storePath.data(), nullptr};
        // The pid is unspecified after a failed spawn, so it is set back to -1 to keep kill from
        // using it.
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }

    ~WriterProcess() {
        // Kills and reaps the child before the pipe closes, so a test that stops at a failed
        // ASSERT leaves no writer behind that holds the folder.
        kill();
        if (output_ >= 0) ::close(output_);
    }

    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    /// Whether the writer said "ready" (its first state is flushed) within ten seconds.
    bool waitUntilReady() {
        // The pipe may hand over the text in pieces, so they are gathered until a newline shows
        // up. The whole text is then compared, so any other output before "ready" fails as well.
        std::string line;
        while (pid_ > 0 && line.find('\n') == std::string::npos) {
            pollfd request{output_, POLLIN, 0};
            char buffer[16];
            if (::poll(&request, 1, 10000) != 1) return false;
            ssize_t count = ::read(output_, buffer, sizeof buffer);
            // A count of 0 is the end of output: the writer has ended without saying it was ready.
            if (count <= 0) return false;
            line.append(buffer, static_cast<std::size_t>(count));
        }
        return line == "ready\n";
    }

    /// Kills the writer with SIGKILL; whether it was still running until then.
    bool kill() {
        // The guard matters beyond tidiness: kill(-1, ...) would signal every process this user
        // may signal.
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // After waitpid the system may give the number to another process, so it is forgotten. A
        // second call, such as the destructor's, then does nothing.
        pid_ = -1;
        // A writer that had already ended keeps its own exit status until it is reaped, and the
        // signal no longer changes it. Only one that was still running reports SIGKILL here.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

/// A fresh folder per test, "<tmp>/tavrino-store-XXXXXX/", with the store file
/// "progress.sqlite" in it (not made until a test opens it).
class KeyValueStoreTest : public ::testing::Test {
protected:
    fs::path storePath() const { return folder_ / KeyValueStore::FILE_NAME; }

    /// The files a damaged store was moved to, by name.
    std::vector<fs::path> movedAsideFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            if (entry.path().filename().string().starts_with("progress.sqlite.corrupt-")) files.push_back(entry.path());
        }
        // A directory iterator gives no fixed order; sorting makes the result the same on each
        // run.
        std::sort(files.begin(), files.end());
        return files;
    }

    /// The names in a folder other than the store's own files, sorted: shows leftovers of an
    /// export.
    static std::vector<std::string> otherFilesIn(const fs::path& folder) {
        std::vector<std::string> names = Tavrino::testing::TestFolder::namesIn(folder);
        // The prefix also covers the -wal and -shm files and the files set aside as ".corrupt-",
        // so leftovers of those kinds do not show here. movedAsideFiles looks for the last kind.
        std::erase_if(names, [](const std::string& name) { return name.starts_with(KeyValueStore::FILE_NAME); });
        return names;
    }

    /// A valid store file at `path` with a few entries of each type, closed.
    static void makeStore(const fs::path& path) {
        // No flush is needed: the destructor at the end of this function writes the three values.
        KeyValueStore store(path.string());
        store.setIntegerForKey("a", 1);
        store.setFloatForKey("f", 2.5f);
        store.setStringForKey("s", "text");
    }

    struct Opened {
        std::unique_ptr<KeyValueStore> store;
        std::string warnings;
    };

    // Opens a store and gives it together with what the opening wrote to stderr. The capture ends
    // before the function returns, so warnings of later flushes are not in it. The store sits in a
    // unique_ptr so that a test can close it early with reset, for example before it opens the
    // same path again.
    static Opened openCapturingWarnings(const fs::path& path) {
        ::testing::internal::CaptureStderr();
        auto store = std::make_unique<KeyValueStore>(path.string());
        return {std::move(store), ::testing::internal::GetCapturedStderr()};
    }

    Tavrino::testing::TestFolder folder_{"tavrino-store"};
};

TEST_F(KeyValueStoreTest, RoundTripsEveryTypeThroughTheFile) {
    const std::pair<const char*, int> integers[] = {{"zero", 0}, {"minus", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    const std::pair<const char*, float> floats[] = {
        {"half", 0.5f}, {"minusZero", -0.0f}, {"tiny", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()}, {"inf", INF}, {"minusInf", -INF}, {"nan", NAN_FLOAT}};
    const std::pair<const char*, std::string> strings[] = {
        {"empty", ""}, {"quotes", "it's \"x\"');"}, {"utf8", "звезда ★"}, {"long", std::string(100000, 'q')}};
    // The defaults 7, 7.0f and "default" are not among the stored values, so a key that was lost
    // or has another type cannot pass by chance. The check runs twice, first on the values in
    // memory and then on those read back from the file.
    auto check = [&](const KeyValueStore& store) {
        for (const auto& [key, value] : integers) {
            SCOPED_TRACE(key);
            EXPECT_EQ(store.getIntegerForKey(key, 7), value);
        }
        for (const auto& [key, value] : floats) {
            SCOPED_TRACE(key);
            EXPECT_PRED2(isSameFloat, store.getFloatForKey(key, 7.0f), value);
        }
        for (const auto& [key, value] : strings) {
            SCOPED_TRACE(key);
            EXPECT_EQ(store.getStringForKey(key, "default"), value);
        }
    };
    {
        KeyValueStore store(storePath().string());
        ASSERT_TRUE(store.isPersistent());
        for (const auto& [key, value] : integers) store.setIntegerForKey(key, value);
        for (const auto& [key, value] : floats) store.setFloatForKey(key, value);
        for (const auto& [key, value] : strings) store.setStringForKey(key, value);
        SCOPED_TRACE("before the flush");
        check(store);
        ASSERT_TRUE(store.flush().ok());
    }
    SCOPED_TRACE("reopened");
    // The writing store has been destroyed by now, so these values can only come from the file.
    Opened reopened = openCapturingWarnings(storePath());
    EXPECT_EQ(reopened.warnings, "");
    check(*reopened.store);
}

TEST_F(KeyValueStoreTest, GivesTheDefaultWhenAKeyIsMissingOrHoldsAnotherType) {
    KeyValueStore store(storePath().string());
    store.setIntegerForKey("int", 5);
    store.setFloatForKey("float", 1.5f);
    store.setStringForKey("string", "12");
    struct Case {
        const char* key;
        int integer;
        float real;
        std::string text;
    };
    // Each key is read through all three getters, and only the one of the stored type gives the
    // value. Nothing is converted: the string "12" does not come back as the integer 12, nor the
    // integer 5 as 5.0f.
    const Case cases[] = {
        {"missing", -1, -1.0f, "none"},
        {"int", 5, -1.0f, "none"},
        {"float", -1, 1.5f, "none"},
        {"string", -1, -1.0f, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getIntegerForKey(c.key, -1), c.integer);
        EXPECT_EQ(store.getFloatForKey(c.key, -1.0f), c.real);
        EXPECT_EQ(store.getStringForKey(c.key, "none"), c.text);
    }
    // A write of another type replaces the entry, in memory and in the file.
    store.setStringForKey("int", "now text");
    EXPECT_EQ(store.getIntegerForKey("int", -1), -1);
    ASSERT_TRUE(store.flush().ok());
    // Closing drops the entries held in memory, so the reads after open show what the file holds.
    // An old int entry left beside the new string would show up in the last check.
    store.close();
    ASSERT_TRUE(store.open(storePath().string()).ok());
    EXPECT_EQ(store.getStringForKey("int", "none"), "now text");
    EXPECT_EQ(store.getIntegerForKey("int", -1), -1);
}

TEST_F(KeyValueStoreTest, KeepsKeysOfAnyTextApart) {
    const std::string keys[] = {
        "x'); DROP TABLE entries; --", "\"", "'", "", " ", "a b\tc\nd", "%", "_", "*", "?1", "ключ",
        "level_7_score", "LEVEL_7_SCORE", std::string(5000, 'k'),
    };
    {
        KeyValueStore store(storePath().string());
        // Each key gets its own number, 100 to 113, so two keys that fell together would both read
        // back the later one. The pair in upper and lower case would merge under a comparison that
        // ignores case, and the quotes, wildcards and "?1" would cause trouble if keys were pasted
        // into SQL text.
        for (std::size_t i = 0; i < std::size(keys); ++i) store.setIntegerForKey(keys[i], static_cast<int>(i) + 100);
        ASSERT_TRUE(store.flush().ok());
    }
    KeyValueStore store(storePath().string());
    ASSERT_TRUE(store.isPersistent());
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        // Cuts the trace, since one of the keys is 5000 letters long.
        SCOPED_TRACE(keys[i].substr(0, 40));
        EXPECT_EQ(store.getIntegerForKey(keys[i], -1), static_cast<int>(i) + 100);
    }
    // "x" only begins one of the stored keys, so it must not be found.
    EXPECT_EQ(store.getIntegerForKey("x", -1), -1);
}

TEST_F(KeyValueStoreTest, ForgetsADeletedKeyInMemoryAndInTheFile) {
    KeyValueStore store(storePath().string());
    store.setIntegerForKey("flushed", 1);
    store.setIntegerForKey("pending", 2);
    store.setIntegerForKey("kept", 3);
    ASSERT_TRUE(store.flush().ok());
    // Three kinds of deletion meet in one flush: a key only in the file, a key in the file with a
    // newer write waiting, and a key that never existed. For "pending" the deletion has to beat
    // both the flushed 2 and the waiting 4, or one of them would come back after the reopening.
    store.deleteValueForKey("flushed");
    store.setIntegerForKey("pending", 4);
    store.deleteValueForKey("pending");
    store.deleteValueForKey("never written");
    EXPECT_EQ(store.getIntegerForKey("flushed", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("pending", -1), -1);
    ASSERT_TRUE(store.flush().ok());
    store.close();
    ASSERT_TRUE(store.open(storePath().string()).ok());
    EXPECT_EQ(store.getIntegerForKey("flushed", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("pending", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("kept", -1), 3);
}

TEST_F(KeyValueStoreTest, ABatchWritesItsFlushesTogetherAtItsEnd) {
    KeyValueStore store(storePath().string());
    // Opens a second store on the same file for each question. It sees only what has been saved,
    // never what the first store still holds in memory.
    auto inFile = [&](const char* key) {
        KeyValueStore file(storePath().string());
        return file.getIntegerForKey(key, -1);
    };
    {
        KeyValueStore::Batch outer(store);
        store.setIntegerForKey("paid", 1);
        // A flush inside a batch reports ok although nothing is in the file yet: it only asks for
        // the write at the end of the outermost batch. A caller cannot take this ok as proof that
        // the value is saved.
        EXPECT_TRUE(store.flush().ok());
        {
            KeyValueStore::Batch inner(store);
            store.setIntegerForKey("owned", 2);
            EXPECT_TRUE(store.flush().ok());
        }
        // The inner batch has ended here, and still nothing may be written, because the outer one
        // is open.
        EXPECT_EQ(inFile("paid"), -1) << "a kill inside the batch keeps none of it";
        EXPECT_EQ(inFile("owned"), -1);
        EXPECT_EQ(store.getIntegerForKey("owned", -1), 2);
    }
    EXPECT_EQ(inFile("paid"), 1);
    EXPECT_EQ(inFile("owned"), 2);
    {
        // A batch nobody flushed in writes nothing of its own.
        KeyValueStore::Batch idle(store);
        store.setIntegerForKey("unflushed", 3);
    }
    EXPECT_EQ(inFile("unflushed"), -1);
    // The value was not lost with the idle batch; it stayed pending, and the next ordinary flush
    // saves it.
    EXPECT_TRUE(store.flush().ok());
    EXPECT_EQ(inFile("unflushed"), 3);
}

TEST_F(KeyValueStoreTest, TellsItsFlushListenerEachTimeTheFileHoldsAllItHolds) {
    KeyValueStore store(storePath().string());
    std::vector<int> heardInFile;
    // The listener reads the file through a store of its own, so each number it records is what
    // was on disk at the moment of the call. A call made before the write was complete would
    // record -1 or an older number.
    store.setFlushListener([&] {
        KeyValueStore file(storePath().string());
        heardInFile.push_back(file.getIntegerForKey("won", -1));
    });
    {
        KeyValueStore::Batch gameEnd(store);
        store.setIntegerForKey("won", 1);
        EXPECT_TRUE(store.flush().ok());
        EXPECT_TRUE(heardInFile.empty()) << "nothing is in the file inside a batch";
    }
    // The flush in the batch and the write at its end make one call, not two.
    EXPECT_EQ(heardInFile, std::vector<int>{1});
    EXPECT_TRUE(store.flush().ok()) << "nothing new: the file holds it all already";
    EXPECT_EQ(heardInFile, (std::vector<int>{1, 1}));

    const fs::path exported = folder_ / "export.sqlite";
    // This 2 is not flushed before the export, which takes it from memory. The import then brings
    // the 2 back and writes it to the store's own file, so the listener hears once more and finds
    // 2 there.
    store.setIntegerForKey("won", 2);
    ASSERT_TRUE(store.exportTo(exported.string()).ok());
    EXPECT_EQ(heardInFile.size(), 2u) << "an export leaves the store's file as it was";
    ASSERT_TRUE(store.importFrom(exported.string()).ok());
    EXPECT_EQ(heardInFile, (std::vector<int>{1, 1, 2}));

    // The old listener would go on adding to heardInFile, so it is taken off before the store
    // changes to reading only.
    store.setFlushListener(nullptr);
    ASSERT_TRUE(store.openForReading(storePath().string()).ok());
    bool heard = false;
    store.setFlushListener([&] { heard = true; });
    EXPECT_FALSE(store.flush().ok());
    store.close();
    EXPECT_FALSE(heard) << "a store held in memory never tells";
}

TEST_F(KeyValueStoreTest, AStoreOpenedForReadingNeverWritesAFile) {
    const fs::path missing = folder_ / "not made" / KeyValueStore::FILE_NAME;
    {
        KeyValueStore store;
        EXPECT_TRUE(store.openForReading(missing.string()).ok());
        store.setIntegerForKey("keys", 1);
        // The flush fails because such a store has no file to write to. The value can still be
        // read afterwards, so a failed flush drops nothing from memory.
        EXPECT_FALSE(store.flush().ok());
        EXPECT_EQ(store.getIntegerForKey("keys", -1), 1) << "the session keeps its writes in memory";
    }
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    {
        KeyValueStore saved(storePath().string());
        saved.setStringForKey("skin", "NeonZazi");
    }
    const std::string bytes = readBytes(storePath());
    // The names are compared as well as the bytes, because SQLite can make -wal and -shm files
    // beside a database even when it is only read.
    const std::vector<std::string> namesBefore = folder_.names();
    {
        KeyValueStore store;
        EXPECT_TRUE(store.openForReading(storePath().string()).ok());
        EXPECT_EQ(store.getStringForKey("skin", ""), "NeonZazi");
        store.setStringForKey("skin", "BallZazi");
        EXPECT_FALSE(store.flush().ok());
        store.close();
    }
    EXPECT_EQ(readBytes(storePath()), bytes);
    EXPECT_EQ(folder_.names(), namesBefore);
}

TEST_F(KeyValueStoreTest, KeepsUnflushedWritesWhenClosedOrDestroyed) {
    {
        KeyValueStore store(storePath().string());
        store.setIntegerForKey("destroyed", 1);
    }
    KeyValueStore store(storePath().string());
    EXPECT_EQ(store.getIntegerForKey("destroyed", -1), 1);
    store.setIntegerForKey("closed", 2);
    store.close();
    // After close the store is empty and has no path, so the value is gone from memory. Opening
    // the same path again finds it, which shows that close wrote it first.
    EXPECT_EQ(store.getIntegerForKey("closed", -1), -1);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getPath(), "");
    ASSERT_TRUE(store.open(storePath().string()).ok());
    EXPECT_EQ(store.getIntegerForKey("closed", -1), 2);
}

TEST_F(KeyValueStoreTest, LosesOnlyTheUnflushedWritesOfAKilledProcess) {
    {
        KeyValueStore store(storePath().string());
        // The file starts at state 4, so the writer goes on from there instead of starting at 1.
        Tavrino::StoreWriterState::write(store, 4);
    }
    WriterProcess writer("hold", storePath());
    ASSERT_TRUE(writer.waitUntilReady());
    // The writer has flushed state 5 and holds state 6 unflushed.
    ASSERT_TRUE(writer.kill());
    // SIGKILL leaves the writer no chance to close its store, so this opening has to cope with
    // whatever files it left. It must do so without a warning: a killed game is no damaged store.
    Opened reopened = openCapturingWarnings(storePath());
    EXPECT_EQ(reopened.warnings, "");
    EXPECT_EQ(reopened.store->getIntegerForKey("n", 0), 5);
    // An empty text means that every value belongs to state 5. A store that kept only part of the
    // unflushed state 6 would be named here.
    EXPECT_EQ(Tavrino::StoreWriterState::mismatch(*reopened.store, 5), "");
}

TEST_F(KeyValueStoreTest, ShowsOneFlushedStateWhateverMomentTheWriterIsKilledAt) {
    const unsigned seed = std::random_device{}();
    // The seed is shown on failure so that the same delays can be tried again. The exact point at
    // which each kill lands still depends on the system's timing.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 30);
    int last = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            // The writer flushes one state after another, and the random pause of 1 to 30 ms makes
            // the kill land at different points of a write.
            WriterProcess writer("loop", storePath());
            ASSERT_TRUE(writer.waitUntilReady());
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            ASSERT_TRUE(writer.kill()) << "the writer stopped before it was killed";
        }
        Opened reopened = openCapturingWarnings(storePath());
        ASSERT_EQ(reopened.warnings, "");
        ASSERT_TRUE(reopened.store->isPersistent());
        // Which state was last flushed cannot be known in advance, so the file is asked for its
        // number and then has to match that state in full. A mix of two states would give a
        // mismatch.
        int n = reopened.store->getIntegerForKey("n", 0);
        ASSERT_EQ(Tavrino::StoreWriterState::mismatch(*reopened.store, n), "") << "state " << n;
        // Each writer flushed at least the state after the one it found.
        ASSERT_GT(n, last);
        // The next writer goes on from the file this round leaves, so the number has to rise from
        // round to round. A round that lost flushed states would break that.
        last = n;
    }
    EXPECT_THAT(movedAsideFiles(), IsEmpty());
}

TEST_F(KeyValueStoreTest, MovesADamagedFileAsideAndStartsAFreshStore) {
    // What makes a file damaged is the format's to say; the store sets any such file aside.
    makeStore(storePath());
    // Changes the value from 1 to 2 through plain SQL and leaves the stored checksum as it was.
    // The file is still a proper SQLite database, so only the checksum can show the damage.
    runSql(storePath(), "UPDATE entries SET value = value + 1 WHERE key = 'a'");
    // Taken before the store sees the file, to show that it is moved aside byte for byte.
    const std::string original = readBytes(storePath());

    Opened opened = openCapturingWarnings(storePath());
    std::vector<fs::path> moved = movedAsideFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0]), original);
    EXPECT_THAT(opened.warnings, HasSubstr("STORE: " + storePath().string() + ": not a valid store"));
    EXPECT_THAT(opened.warnings, HasSubstr("entry \"a\": the value does not match its checksum"));
    EXPECT_THAT(opened.warnings, HasSubstr(moved[0].string()));
    // One newline means one warning, so the fault, the entry and the new name all stand on a
    // single line.
    EXPECT_EQ(std::count(opened.warnings.begin(), opened.warnings.end(), '\n'), 1);

    ASSERT_TRUE(opened.store->isPersistent());
    // The fresh store takes over nothing from the damaged file, not even its other entries'
    // neighbours such as this key.
    EXPECT_EQ(opened.store->getIntegerForKey("a", -1), -1);
    opened.store->setIntegerForKey("a", 9);
    ASSERT_TRUE(opened.store->flush().ok());
    opened.store.reset();
    Opened reopened = openCapturingWarnings(storePath());
    EXPECT_EQ(reopened.warnings, "");
    EXPECT_EQ(reopened.store->getIntegerForKey("a", -1), 9);
    // The second start finds a valid store, so it sets nothing aside: there is still the one file
    // from the first start.
    EXPECT_EQ(movedAsideFiles().size(), 1u);
}

TEST_F(KeyValueStoreTest, ReadsAStoreOfAnEarlierReleaseAndUpgradesItOnce) {
    const char* rows = "('a', 'int', 1), ('f', 'float', 2.5), ('s', 'string', 'text')";
    makeVersionOneStore(storePath(), rows);
    auto check = [](const KeyValueStore& store) {
        EXPECT_EQ(store.getIntegerForKey("a", -1), 1);
        EXPECT_EQ(store.getFloatForKey("f", -1.0f), 2.5f);
        EXPECT_EQ(store.getStringForKey("s", ""), "text");
    };
    // Asks SQLite for the format version directly, since the store itself would upgrade the file
    // on opening. It stays at -1 when the file cannot be opened or read.
    auto version = [](const fs::path& path) {
        sqlite3* db = nullptr;
        int read = -1;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            // SQLite hands each row to the callback as text, hence atoi. A return value other than
            // 0 would make sqlite3_exec stop with an error.
            sqlite3_exec(db, "PRAGMA user_version", [](void* to, int, char** values, char**) {
                *static_cast<int*>(to) = std::atoi(values[0]);
                return 0;
            }, &read, nullptr);
        }
        // Called on both paths, because SQLite usually gives a handle to release even when opening
        // fails.
        sqlite3_close(db);
        return read;
    };
    {
        Opened opened = openCapturingWarnings(storePath());
        EXPECT_EQ(opened.warnings, "");
        ASSERT_TRUE(opened.store->isPersistent());
        check(*opened.store);
        EXPECT_EQ(version(storePath()), 2) << "upgraded at the first start";
    }
    Opened reopened = openCapturingWarnings(storePath());
    EXPECT_EQ(reopened.warnings, "");
    check(*reopened.store);
    EXPECT_THAT(movedAsideFiles(), IsEmpty());

    // An export of an earlier release comes in and is kept with checksums.
    const fs::path exported = folder_ / "earlier-export.sqlite";
    makeVersionOneStore(exported, rows);
    const fs::path otherPath = folder_ / "other" / KeyValueStore::FILE_NAME;
    {
        KeyValueStore other(otherPath.string());
        Result<> imported = other.importFrom(exported.string());
        ASSERT_TRUE(imported.ok()) << imported.error();
        check(other);
    }
    EXPECT_EQ(version(otherPath), 2);
    // The changed text is still text, so the entry's type stays right and only a checksum can
    // tell. The warning below thus shows that the import gave its entries checksums, which the
    // earlier format does not bring along.
    runSql(otherPath, "UPDATE entries SET value = 'texT' WHERE key = 's'");
    Opened damaged = openCapturingWarnings(otherPath);
    EXPECT_THAT(damaged.warnings, HasSubstr("the value does not match its checksum"));
}

TEST_F(KeyValueStoreTest, WritesANewFileFromWhatItHoldsWhenTheFileIsRemovedWhileItRuns) {
    const fs::path data = folder_ / "data";
    const fs::path file = data / KeyValueStore::FILE_NAME;
    struct Case {
        const char* name;
        std::function<void()> remove;
    };
    // In the first three cases the store's path is empty at the next flush. In the last one a
    // valid store with a = 100 lies there, so checking that some file exists would not be enough:
    // the store has to notice that it is no longer its own file.
    const Case cases[] = {
        {"the file", [&] { fs::remove(file); }},
        {"the file and its log",
         [&] {
             for (const char* side : {"", "-wal", "-shm"}) fs::remove(file.string() + side);
         }},
        {"the folder", [&] { fs::remove_all(data); }},
        {"the file replaced by another", [&] {
             fs::remove(file);
             KeyValueStore stranger((folder_ / "stranger.sqlite").string());
             stranger.setIntegerForKey("a", 100);
             stranger.close();
             fs::rename(folder_ / "stranger.sqlite", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        auto store = std::make_unique<KeyValueStore>(file.string());
        // Another store of this process on the same folder shares its lock.
        KeyValueStore alongside((data / "alongside.sqlite").string());
        store->setIntegerForKey("a", 1);
        store->setStringForKey("s", "text");
        ASSERT_TRUE(store->flush().ok());
        c.remove();

        store->setIntegerForKey("b", 2);
        ::testing::internal::CaptureStderr();
        // "a" and "s" were flushed before the removal and are no longer pending. This flush
        // therefore has to write everything held in memory, not just the new "b".
        Result<> flushed = store->flush();
        store->setIntegerForKey("c", 3);
        // A second flush shows that the store goes on with the new file as usual. The warning is
        // counted over both flushes and must appear once.
        Result<> later = store->flush();
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(flushed.ok()) << flushed.error();
        EXPECT_TRUE(later.ok()) << later.error();
        EXPECT_THAT(warnings, HasSubstr("STORE: " + file.string() + ": the store was removed while the game ran"));
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;

        {
            // The new file holds everything at once, and the game goes on writing it.
            KeyValueStore reader(file.string());
            // In the last case 100 here would mean that the store had kept the stranger's file.
            EXPECT_EQ(reader.getIntegerForKey("a", -1), 1);
            EXPECT_EQ(reader.getStringForKey("s", ""), "text");
            EXPECT_EQ(reader.getIntegerForKey("b", -1), 2);
            EXPECT_EQ(reader.getIntegerForKey("c", -1), 3);
        }
        store.reset();
        Opened reopened = openCapturingWarnings(file);
        EXPECT_EQ(reopened.warnings, "");
        EXPECT_EQ(reopened.store->getIntegerForKey("c", -1), 3);
    }
}

TEST_F(KeyValueStoreTest, WritesThroughASymbolicLinkAtItsPathAndKeepsTheLink) {
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        const char* name;
        /// Makes the link at the store's path; gives the file it leads to.
        std::function<fs::path()> link;
    };
    // A relative link is followed from the folder it lies in: "saved.sqlite" is looked up in
    // elsewhere, and "elsewhere/link.sqlite" in the test's folder. Reading either from the current
    // directory would miss the store.
    const Case cases[] = {
        {"a link to a store",
         [&] {
             makeStore(elsewhere / "saved.sqlite");
             fs::create_symlink(elsewhere / "saved.sqlite", storePath());
             return elsewhere / "saved.sqlite";
         }},
        {"a relative link to a link to a store",
         [&] {
             makeStore(elsewhere / "saved.sqlite");
             fs::create_symlink("saved.sqlite", elsewhere / "link.sqlite");
             fs::create_symlink(fs::path("elsewhere") / "link.sqlite", storePath());
             return elsewhere / "saved.sqlite";
         }},
        {"a dangling link", [&] {
             fs::create_symlink(elsewhere / "new.sqlite", storePath());
             return elsewhere / "new.sqlite";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link itself and not the file it leads to; elsewhere is cleared by the next
        // step.
        fs::remove(storePath());
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        const fs::path target = c.link();
        // Has to be asked before the store opens, since opening makes the missing file of the
        // dangling link.
        const bool isNew = !fs::exists(target);
        {
            Opened opened = openCapturingWarnings(storePath());
            EXPECT_EQ(opened.warnings, "");
            ASSERT_TRUE(opened.store->isPersistent());
            // makeStore put a = 1 in the target, while a target that did not exist gives the
            // default -1.
            EXPECT_EQ(opened.store->getIntegerForKey("a", -1), isNew ? -1 : 1);
            opened.store->setIntegerForKey("a", 5);
            ASSERT_TRUE(opened.store->flush().ok());
        }
        EXPECT_TRUE(fs::is_symlink(storePath()));
        // Reads the target by its own path, so a store that had put a regular file in place of the
        // link would fail here.
        EXPECT_EQ(KeyValueStore(target.string()).getIntegerForKey("a", -1), 5);
        EXPECT_THAT(otherFilesIn(folder_.path()), ::testing::ElementsAre("elsewhere"));
    }
}

TEST_F(KeyValueStoreTest, RefusesADanglingLinkWhoseFolderIsMissingAndLeavesIt) {
    const fs::path target = folder_ / "missing" / "saved.sqlite";
    fs::create_symlink(target, storePath());
    Opened opened = openCapturingWarnings(storePath());
    EXPECT_FALSE(opened.store->isPersistent());
    EXPECT_THAT(opened.warnings, HasSubstr(storePath().string() + ": a symbolic link to " + target.string() +
                                           ", whose folder does not exist; progress is kept in memory"));
    EXPECT_EQ(std::count(opened.warnings.begin(), opened.warnings.end(), '\n'), 1);
    // The store is closed before the checks, because closing could also write: even then the link
    // has to stay, and its missing folder must not be made.
    opened.store.reset();
    EXPECT_TRUE(fs::is_symlink(storePath()));
    EXPECT_EQ(fs::read_symlink(storePath()), target);
    EXPECT_FALSE(fs::exists(target.parent_path()));
}

TEST_F(KeyValueStoreTest, KeepsValuesInMemoryWhenTheFileCannotBeOpened) {
    // A plain file where a folder is needed makes the first case fail, and a folder at the store's
    // own path makes the second.
    writeBytes(folder_ / "file", "not a folder");
    fs::create_directories(folder_ / "folder" / KeyValueStore::FILE_NAME);
    struct Case {
        fs::path path;
        const char* fault;
    };
    const Case cases[] = {
        {folder_ / "file" / KeyValueStore::FILE_NAME, "cannot create the folder"},
        {folder_ / "folder" / KeyValueStore::FILE_NAME, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        ::testing::internal::CaptureStderr();
        KeyValueStore store;
        Result<> opened = store.open(c.path.string());
        std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened.ok());
        EXPECT_THAT(opened.error(), HasSubstr(c.fault));
        EXPECT_THAT(warnings, HasSubstr(c.fault));
        EXPECT_THAT(warnings, HasSubstr("kept in memory"));
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1);
        EXPECT_FALSE(store.isPersistent());

        store.setIntegerForKey("a", 3);
        EXPECT_EQ(store.getIntegerForKey("a", -1), 3);
        ::testing::internal::CaptureStderr();
        Result<> flushed = store.flush();
        // The opening has already told of the fault, so a later flush stays silent on stderr and
        // gives the same fault in its result only.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_THAT(flushed.error(), HasSubstr(c.fault));
    }
    // A path that cannot be opened is not a damaged store: nothing is moved aside, and the folder
    // in the store's place stays.
    EXPECT_THAT(movedAsideFiles(), IsEmpty());
    EXPECT_TRUE(fs::is_directory(folder_ / "folder" / KeyValueStore::FILE_NAME));
}

/// Every file in a folder with the size and a hash of its bytes: shows any change on disk.
std::map<std::string, std::pair<std::size_t, std::size_t>> folderContents(const fs::path& folder) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string bytes = readBytes(entry.path());
        // With size and hash in place of the bytes, a failed comparison prints short numbers
        // instead of whole files.
        contents[entry.path().filename().string()] = {bytes.size(), std::hash<std::string>{}(bytes)};
    }
    return contents;
}

TEST_F(KeyValueStoreTest, LoadsTheSavedProgressWhereItCannotBeWrittenAndChangesNothing) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        rlim_t maxFileSize;
        /// Whether a second store holds the file open with its latest flush still in the log.
        bool isLogged;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only folder", 0555, 0644, RLIM_INFINITY, false, " cannot be written"},
        {"read-only folder, flushes in the log", 0555, 0644, RLIM_INFINITY, true, " cannot be written"},
        {"read-only file", 0777, 0444, RLIM_INFINITY, false, "progress.sqlite cannot be written"},
        {"full disk", 0777, 0666, 0, false, "cannot be opened for writing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        auto writer = std::make_unique<KeyValueStore>(storePath().string());
        writer->setIntegerForKey("a", 1);
        writer->setStringForKey("s", "text");
        ASSERT_TRUE(writer->flush().ok());
        // The second flush makes 2 the latest saved value. In the logged case it may lie only in
        // the log, so a reader that skipped the log could show 1 or nothing at all.
        writer->setIntegerForKey("a", 2);
        ASSERT_TRUE(writer->flush().ok());
        if (!c.isLogged) writer.reset();
        ::chmod(storePath().c_str(), c.fileMode);
        // The log and its index of a game that is still running are the player's own files.
        for (const char* side : {"-wal", "-shm"}) ::chmod((storePath().string() + side).c_str(), 0666);
        ::chmod(folder_.path().c_str(), c.folderMode);
        // Taken after the modes are set and before the restricted run, so any difference later
        // comes from that run.
        const auto before = folderContents(folder_.path());

        // The lambda reports through stderr, which comes back as output together with the store's
        // own warnings. Its findings stand in brackets so that the checks can tell them from those
        // warnings.
        std::string output = Tavrino::testing::runRestricted(
            [&] {
                KeyValueStore store;
                Result<> opened = store.open(storePath().string());
                std::fprintf(stderr, "[ok %d persistent %d a %d s %s]\n", opened.ok(), store.isPersistent(),
                             store.getIntegerForKey("a", -1), store.getStringForKey("s", "-").c_str());
                store.setIntegerForKey("a", 3);
                if (!store.flush().ok()) std::fputs("[not flushed]\n", stderr);
            },
            c.maxFileSize);
        ::chmod(folder_.path().c_str(), 0755);
        // Waits until the folder is writable again, because closing the last connection to a
        // logged SQLite database writes the log back and removes it.
        writer.reset();

        // The two bracketed lines must follow each other directly, so the failed flush in between
        // may not print a warning of its own. That leaves three lines in all, the first being the
        // warning from open.
        EXPECT_THAT(output, HasSubstr("[ok 0 persistent 0 a 2 s text]\n[not flushed]\n"));
        EXPECT_THAT(output, HasSubstr("progress will not be saved this session"));
        EXPECT_THAT(output, HasSubstr(folder_.path().string()));
        EXPECT_THAT(output, HasSubstr(c.reason));
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3) << output;
        // In the logged case the writer has closed since the snapshot and changed the files
        // itself, so comparing them would say nothing about the restricted run.
        if (!c.isLogged) {
            EXPECT_EQ(folderContents(folder_.path()), before);
        }
    }
}

TEST_F(KeyValueStoreTest, ASecondGameOnTheSameFolderLoadsTheProgressAndSaysItIsAlreadyRunning) {
    // There is no store yet, so the writer flushes state 1 and holds state 2 unflushed. The second
    // store has to show 1.
    WriterProcess writer("hold", storePath());
    ASSERT_TRUE(writer.waitUntilReady());
    Opened second = openCapturingWarnings(storePath());
    EXPECT_FALSE(second.store->isPersistent());
    EXPECT_EQ(second.store->getIntegerForKey("n", 0), 1) << "the running game's last flush";
    EXPECT_THAT(second.warnings, HasSubstr("progress will not be saved this session: the game is already running "
                                           "with the data folder " + folder_.path().string()));
    EXPECT_EQ(std::count(second.warnings.begin(), second.warnings.end(), '\n'), 1);

    // The system drops the writer's lock when the process ends, even by SIGKILL, so no stale lock
    // keeps the next start out.
    ASSERT_TRUE(writer.kill());
    // The second store loaded its values while the folder was taken; it is closed here, and a new
    // one is opened to get a store that saves.
    second.store.reset();
    Opened after = openCapturingWarnings(storePath());
    EXPECT_EQ(after.warnings, "");
    EXPECT_TRUE(after.store->isPersistent());
    // In one process any number of stores share the folder.
    KeyValueStore alongside(storePath().string());
    EXPECT_TRUE(alongside.isPersistent());
}

TEST_F(KeyValueStoreTest, KeepsChangesPendingWhileAFlushFails) {
    KeyValueStore store(storePath().string());
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush().ok());

    // A second connection holding the write lock makes the store's flushes fail.
    sqlite3* other = nullptr;
    // This plain SQLite connection knows nothing of the folder lock, so it gets to the file while
    // the store has it open. BEGIN IMMEDIATE takes the write lock at once, without writing
    // anything.
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setIntegerForKey("a", 2);
    store.setIntegerForKey("b", 3);
    ::testing::internal::CaptureStderr();
    Result<> first = store.flush();
    // Fails for the same reason as the first, and the two together may print only one warning.
    // Each still gives its error to the caller.
    Result<> second = store.flush();
    std::string warnings = ::testing::internal::GetCapturedStderr();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_THAT(first.error(), HasSubstr(storePath().string() + ": cannot save (database is locked)"));
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1);
    EXPECT_EQ(store.getIntegerForKey("a", -1), 2);
    // With the lock gone, the same changes are tried again without being set anew: both "a" and
    // "b" must reach the file.
    ASSERT_TRUE(store.flush().ok());
    KeyValueStore reader(storePath().string());
    EXPECT_EQ(reader.getIntegerForKey("a", -1), 2);
    EXPECT_EQ(reader.getIntegerForKey("b", -1), 3);
}

TEST_F(KeyValueStoreTest, ImportsAnExportWithEveryValueAndNothingElse) {
    const fs::path exported = folder_ / "cloud" / "save.sqlite";
    fs::create_directories(exported.parent_path());
    // The export has to replace a file that is already there, even one that is no store.
    writeBytes(exported, "an older save");
    {
        KeyValueStore source(storePath().string());
        source.setIntegerForKey("min", INT_MIN);
        source.setFloatForKey("nan", NAN_FLOAT);
        source.setFloatForKey("minusZero", -0.0f);
        source.setStringForKey("x'); DROP TABLE entries; --", "it's");
        source.setIntegerForKey("deleted", 1);
        ASSERT_TRUE(source.flush().ok());
        // Deleting and writing after the flush makes memory differ from the file. The export must
        // follow memory: "deleted" is missing from it and "unflushed" is in it.
        source.deleteValueForKey("deleted");
        source.setIntegerForKey("unflushed", 5);
        Result<> result = source.exportTo(exported.string());
        ASSERT_TRUE(result.ok()) << result.error();
    }
    EXPECT_THAT(otherFilesIn(exported.parent_path()), ::testing::ElementsAre("save.sqlite"));
    // The player's progress is theirs alone to read, in the store and in its export.
    for (const fs::path& file : {exported, storePath()}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }

    const fs::path targetPath = folder_ / "other" / KeyValueStore::FILE_NAME;
    KeyValueStore target(targetPath.string());
    target.setIntegerForKey("replaced", 1);
    ASSERT_TRUE(target.flush().ok());
    // One key is in the target's file and one only in its memory. The import has to drop both, so
    // that neither an old row nor a waiting write survives beside the imported entries.
    target.setIntegerForKey("pending", 2);
    Result<> result = target.importFrom(exported.string());
    ASSERT_TRUE(result.ok()) << result.error();

    // The defaults differ from the expected values, so a missing key fails: 0 is not INT_MIN, 1.0f
    // is not -0.0f. For the three keys that must be gone, the default is what shows it.
    auto check = [](const KeyValueStore& store) {
        EXPECT_EQ(store.getIntegerForKey("min", 0), INT_MIN);
        EXPECT_TRUE(std::isnan(store.getFloatForKey("nan", 0.0f)));
        EXPECT_PRED2(isSameFloat, store.getFloatForKey("minusZero", 1.0f), -0.0f);
        EXPECT_EQ(store.getStringForKey("x'); DROP TABLE entries; --", ""), "it's");
        EXPECT_EQ(store.getIntegerForKey("unflushed", 0), 5);
        EXPECT_EQ(store.getIntegerForKey("deleted", -1), -1);
        EXPECT_EQ(store.getIntegerForKey("replaced", -1), -1);
        EXPECT_EQ(store.getIntegerForKey("pending", -1), -1);
    };
    {
        SCOPED_TRACE("the importing store");
        check(target);
    }
    // A second reader of the file sees the import while the importing store is still open.
    SCOPED_TRACE("its file");
    KeyValueStore reader(targetPath.string());
    check(reader);
}

TEST_F(KeyValueStoreTest, LeavesTheStoreAsItWasWhenAnImportIsBad) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* fault;
    };
    // Which files are no valid store is the format's to say; one of them stands for the rest.
    const Case cases[] = {
        {"missing file", [](const fs::path&) {}, "No such file or directory"},
        {"folder", [](const fs::path& path) { fs::create_directory(path); }, "not a regular file"},
        {"text in an int entry",
         [](const fs::path& path) {
             makeStore(path);
             runSql(path, "UPDATE entries SET value = '3' WHERE key = 'a'");
         },
         "entry \"a\": int entry holds text"},
    };
    KeyValueStore store(storePath().string());
    store.setIntegerForKey("flushed", 1);
    ASSERT_TRUE(store.flush().ok());
    // Left unflushed on purpose: a refused import must also keep the changes that are only in
    // memory.
    store.setIntegerForKey("pending", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a file of its own, named after it, so one case's file cannot serve the
        // next.
        const fs::path imported = folder_ / (std::string(c.name) + ".sqlite");
        c.make(imported);
        Result<> result = store.importFrom(imported.string());
        EXPECT_THAT(result.error(), HasSubstr(imported.string() + ": cannot import"));
        EXPECT_THAT(result.error(), HasSubstr(c.fault));
        EXPECT_EQ(store.getIntegerForKey("flushed", -1), 1);
        EXPECT_EQ(store.getIntegerForKey("pending", -1), 2);
        // makeStore always writes "a", so any value here would come from the refused file.
        EXPECT_EQ(store.getIntegerForKey("a", -1), -1);
        KeyValueStore reader(storePath().string());
        EXPECT_EQ(reader.getIntegerForKey("flushed", -1), 1);
        EXPECT_EQ(reader.getIntegerForKey("a", -1), -1);
    }
    // A bad import is refused where it lies. Only a store's own file is set aside when it is
    // damaged, never one the player picked.
    EXPECT_THAT(movedAsideFiles(), IsEmpty());
}

TEST_F(KeyValueStoreTest, LeavesTheStoreAsItWasWhenTheCallersCheckRefusesAnImport) {
    const fs::path imported = folder_ / "save.sqlite";
    makeStore(imported);
    KeyValueStore store(storePath().string());
    store.setIntegerForKey("flushed", 1);
    ASSERT_TRUE(store.flush().ok());
    // The file is a valid store, so only this check can refuse it. It sees all the entries before
    // they replace anything, and its message ends up in brackets in the import's error.
    Result<> result = store.importFrom(imported.string(), [](const KeyValueStore::Entries& entries) -> Result<> {
        if (entries.contains("s")) return fail("s is not for us");
        return {};
    });
    EXPECT_EQ(result.error(), imported.string() + ": cannot import (s is not for us)");
    EXPECT_EQ(store.getIntegerForKey("flushed", -1), 1);
    EXPECT_EQ(KeyValueStore(storePath().string()).getIntegerForKey("a", -1), -1);
}

TEST_F(KeyValueStoreTest, FailsAnImportWhoseLostFileCannotBeWrittenAgain) {
    const fs::path imported = folder_ / "save.sqlite";
    makeStore(imported);
    const fs::path data = folder_ / "data";
    KeyValueStore store((data / KeyValueStore::FILE_NAME).string());
    store.setIntegerForKey("flushed", 1);
    ASSERT_TRUE(store.flush().ok());
    // The folder goes while the game runs, and a file in its place keeps it from coming back.
    fs::remove_all(data);
    // Without this file the store could make the folder again and save there, as it does when only
    // the folder is removed.
    writeBytes(data, "not a folder");

    ::testing::internal::CaptureStderr();
    Result<> result = store.importFrom(imported.string());
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result.ok());
    // The imported file is good and the fault lies with the target, so the message says "cannot
    // import into". It stays on one line although it also carries the folder's fault.
    EXPECT_THAT(result.error(), HasSubstr(imported.string() + ": cannot import into"));
    EXPECT_THAT(result.error(), HasSubstr("cannot create the folder"));
    EXPECT_EQ(result.error().find('\n'), std::string::npos) << result.error();
    // The import is taken back in memory too: the old entry is still there and nothing of the new
    // file shows.
    EXPECT_EQ(store.getIntegerForKey("flushed", -1), 1);
    EXPECT_EQ(store.getIntegerForKey("a", -1), -1);
}

TEST_F(KeyValueStoreTest, LeavesNoPartialFileWhenAnExportFails) {
    fs::create_directories(folder_ / "taken.sqlite");
    KeyValueStore store(storePath().string());
    store.setIntegerForKey("a", 1);
    struct Case {
        fs::path path;
        const char* fault;
    };
    // The cases fail for different reasons: the target's folder does not exist, a folder has the
    // target's name, or the target is the store's own file.
    const Case cases[] = {
        {folder_ / "missing" / "save.sqlite", "cannot create a file in"},
        {folder_ / "taken.sqlite", "Is a directory"},
        {storePath(), "onto its own file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        Result<> result = store.exportTo(c.path.string());
        EXPECT_THAT(result.error(), HasSubstr(c.path.string() + ": cannot export"));
        EXPECT_THAT(result.error(), HasSubstr(c.fault));
    }
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    EXPECT_TRUE(fs::is_empty(folder_ / "taken.sqlite"));
    // Only the folder made by the test is left, so a temporary file of a failed export would be
    // seen here.
    EXPECT_THAT(otherFilesIn(folder_.path()), ::testing::ElementsAre("taken.sqlite"));
    EXPECT_EQ(store.getIntegerForKey("a", -1), 1);
    ASSERT_TRUE(store.flush().ok());
}

/// Restores XDG_DATA_HOME and HOME after each test.
class KeyValueStoreFolderTest : public KeyValueStoreTest {
protected:
    void SetUp() override {
        KeyValueStoreTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from one set to an empty text, because restoring one
            // as the other would change what later tests find.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }

    void TearDown() override {
        for (const auto& [name, value] : saved_) setVariable(name.c_str(), value);
        KeyValueStoreTest::TearDown();
    }

    static void setVariable(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(KeyValueStoreFolderTest, FindsThePlayersDataFolderFromTheEnvironment) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string folder;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives
    // way to .local/share below HOME. When HOME is unset or relative too, the result is empty.
    const Case cases[] = {
        {"/data", "/home/player", "/data/tavrino"},
        {std::nullopt, "/home/player", "/home/player/.local/share/tavrino"},
        {"", "/home/player", "/home/player/.local/share/tavrino"},
        {"relative/data", "/home/player", "/home/player/.local/share/tavrino"},
        {std::nullopt, std::nullopt, ""},
        {"relative/data", "relative/home", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)") + " " + c.home.value_or("(unset)"));
        setVariable("XDG_DATA_HOME", c.dataHome);
        setVariable("HOME", c.home);
        EXPECT_EQ(KeyValueStore::getDefaultDataDirectory(), c.folder);
    }
}

TEST_F(KeyValueStoreFolderTest, OpensTheProcessStoreInTheChosenOrTheDefaultFolder) {
    // Puts the default folder inside the temporary one, so the real data folder of whoever runs
    // the test is not touched.
    setVariable("XDG_DATA_HOME", (folder_ / "xdg").string());
    const fs::path chosen = folder_ / "chosen";
    ASSERT_TRUE(KeyValueStore::setDataDirectory(chosen.string()).ok());
    EXPECT_EQ(KeyValueStore::getInstance().getPath(), (chosen / KeyValueStore::FILE_NAME).string());
    KeyValueStore::getInstance().setIntegerForKey("where", 1);
    // Writes the value and ends the use of the chosen folder. The next getInstance then opens the
    // default one, so setDataDirectory has to be called again for any other place.
    KeyValueStore::getInstance().close();
    EXPECT_FALSE(fs::exists(folder_ / "xdg"));

    // Once closed, the next use opens the player's data folder.
    EXPECT_EQ(KeyValueStore::getInstance().getPath(), (folder_ / "xdg" / "tavrino" / KeyValueStore::FILE_NAME).string());
    KeyValueStore::getInstance().setIntegerForKey("where", 2);
    // The instance belongs to the whole process and would outlive the test, so it is closed while
    // its folder still exists.
    KeyValueStore::getInstance().close();

    // Reads both files through separate stores: each must hold the number written while its folder
    // was in use.
    EXPECT_EQ(KeyValueStore((chosen / KeyValueStore::FILE_NAME).string()).getIntegerForKey("where", -1), 1);
    EXPECT_EQ(KeyValueStore((folder_ / "xdg" / "tavrino" / KeyValueStore::FILE_NAME).string()).getIntegerForKey("where", -1), 2);
}

}  // namespace
}  // namespace engine
