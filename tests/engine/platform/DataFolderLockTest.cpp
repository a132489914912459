/*
 * Checks how DataFolderLock shares a data folder within one process and keeps it from other
 * holders. OtherHolder plays the rival by calling flock on a descriptor it opened itself, while
 * the tests take, move and replace locks on the same temporary folder. A successful take by the
 * rival keeps the folder, so tests that go on using it call letGo.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The folder as another process sees it: through a descriptor of its own.
class OtherHolder {
public:
    // flock belongs to the open file description, so this descriptor conflicts with the lock under
    // test even inside one process. A failed open leaves -1, and take then gives false.
    explicit OtherHolder(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OtherHolder() {
        if (fd_ >= 0) ::close(fd_);
    }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    /// Whether it could take the folder now; it then keeps it.
    bool take() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void letGo() { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

class DataFolderLockTest : public ::testing::Test {
protected:
    Tavrino::testing::TestFolder folder_{"tavrino-lock"};
};

TEST_F(DataFolderLockTest, KeepsTheFolderFromOthersUntilTheLastLockOfTheProcessGoes) {
    OtherHolder other(folder_.path());
    Result<DataFolderLock> first = DataFolderLock::take(folder_.path().string());
    Result<DataFolderLock> second = DataFolderLock::take(folder_.path().string());
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok()) << "locks of one process share the folder";
    EXPECT_FALSE(other.take());

    // The locks go one by one: the moved-from object, the object moved to, then the second lock.
    // Only after the last of them may the rival succeed.
    DataFolderLock moved = std::move(*first);
    *first = DataFolderLock();
    EXPECT_FALSE(other.take()) << "a moved lock still holds the folder";
    moved = DataFolderLock();
    EXPECT_FALSE(other.take()) << "the second lock still holds the folder";
    *second = DataFolderLock();
    EXPECT_TRUE(other.take());
    other.letGo();
}

TEST_F(DataFolderLockTest, FailsWhileAnotherHolderKeepsTheFolder) {
    OtherHolder other(folder_.path());
    ASSERT_TRUE(other.take());
    // A wait of zero makes the attempt fail at once instead of waiting for the rival.
    Result<DataFolderLock> lock = DataFolderLock::take(folder_.path().string(), std::chrono::milliseconds(0));
    EXPECT_EQ(lock.error(), "the game is already running with the data folder " + folder_.path().string());
}

TEST_F(DataFolderLockTest, TakesTheFolderWhenTheOtherHolderLetsGoWithinTheWait) {
    OtherHolder other(folder_.path());
    ASSERT_TRUE(other.take());
    // The other holder closes while this one waits, as a game that is just quitting.
    std::thread closing([&] {
        // The pause makes it likely that take below meets a held folder first and has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.letGo();
    });
    Result<DataFolderLock> lock = DataFolderLock::take(folder_.path().string(), std::chrono::seconds(30));
    closing.join();
    EXPECT_TRUE(lock.ok()) << lock.error();
}

TEST_F(DataFolderLockTest, HoldsAFolderMadeAgainAfterTheOneItHeldWasRemoved) {
    const fs::path data = folder_ / "data";
    fs::create_directories(data);
    Result<DataFolderLock> before = DataFolderLock::take(data.string());
    ASSERT_TRUE(before.ok());
    fs::remove_all(data);
    fs::create_directories(data);
    // The first lock still refers to the removed folder. Sharing it by path alone would leave the
    // new folder open to the rival.
    Result<DataFolderLock> after = DataFolderLock::take(data.string());
    ASSERT_TRUE(after.ok());
    OtherHolder other(data);
    EXPECT_FALSE(other.take()) << "the new folder is held while the game writes it";
    *before = DataFolderLock();
    *after = DataFolderLock();
    EXPECT_TRUE(other.take());
    other.letGo();
}

TEST_F(DataFolderLockTest, HoldsNothingAgainstAnyoneWhereTheFolderCannotBeLocked) {
    // A folder that does not exist still gives an ok result, so a caller cannot read ok as proof
    // that the folder is held.
    EXPECT_TRUE(DataFolderLock::take((folder_ / "missing").string()).ok());
}

}  // namespace
}  // namespace engine
