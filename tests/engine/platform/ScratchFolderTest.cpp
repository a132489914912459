/*
 * Checks the life of a scratch folder: its name and place, its removal with all contents, the
 * handing over of ownership, and the error when it cannot be made. Each test points TMPDIR at an
 * outer folder, or at something unusable inside it, so leftovers can be seen there. The outer
 * folder is itself a scratch folder, made before TMPDIR is changed. TMPDIR belongs to the whole
 * process, so these tests must not share it with threads that read it.
 */
#include "engine/platform/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// TMPDIR pointed at `folder` for the life of the object, then back as it was.
class TemporaryFolderSetTo {
public:
    explicit TemporaryFolderSetTo(const fs::path& folder) {
        // The text is copied before setenv runs, because the pointer from getenv may not survive a
        // change of the variable.
        if (const char* value = ::getenv("TMPDIR")) previous_ = value;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderSetTo() {
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    // A copy would restore TMPDIR a second time, possibly while another object still needs its own
    // setting.
    TemporaryFolderSetTo(const TemporaryFolderSetTo&) = delete;
    TemporaryFolderSetTo& operator=(const TemporaryFolderSetTo&) = delete;

private:
    // Empty means that TMPDIR was not set at all, which differs from set to an empty text: the
    // destructor then removes the variable.
    std::optional<std::string> previous_;
};

/// Every test makes its folders inside a folder of its own, so it can see what is left there.
class ScratchFolderTest : public ::testing::Test {
protected:
    ScratchFolderTest() : outer_(ScratchFolder::make("tavrino-scratch-test")) {}
    // A constructor cannot use ASSERT, so the result is checked here. This keeps a test body from
    // running, and from using outer(), when the folder could not be made.
    void SetUp() override { ASSERT_TRUE(outer_) << outer_.error(); }
    const fs::path& outer() const { return outer_->path(); }
    bool outerIsEmpty() const { return fs::is_empty(outer()); }

private:
    Result<ScratchFolder> outer_;
};

TEST_F(ScratchFolderTest, MakesAFreshEmptyFolderNamedAfterItsPrefixInTheTemporaryFolder) {
    const TemporaryFolderSetTo temporary(outer());
    Result<ScratchFolder> first = ScratchFolder::make("tavrino-game");
    Result<ScratchFolder> second = ScratchFolder::make("tavrino-game");
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(first->path().parent_path(), outer());
    // rfind with position 0 looks only at the start of the name, so 0 means that the name begins
    // with the prefix.
    EXPECT_EQ(first->path().filename().string().rfind("tavrino-game-", 0), 0u) << first->path();
    EXPECT_TRUE(fs::is_directory(first->path()));
    EXPECT_TRUE(fs::is_empty(first->path()));
    // Both folders exist at this point, so the same prefix has to lead to two different names.
    EXPECT_NE(first->path(), second->path());
}

TEST_F(ScratchFolderTest, RemovesTheFolderWithEverythingInItWhenItGoes) {
    const TemporaryFolderSetTo temporary(outer());
    {
        Result<ScratchFolder> folder = ScratchFolder::make("tavrino-game");
        ASSERT_TRUE(folder) << folder.error();
        fs::create_directories(folder->path() / "data/sync");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the folder is removed.
        std::ofstream(folder->path() / "data/sync/progress.sqlite") << "kept";
        // Without this check the test would also pass if the folder had been made somewhere else.
        ASSERT_FALSE(outerIsEmpty());
    }
    EXPECT_TRUE(outerIsEmpty());
}

TEST_F(ScratchFolderTest, TheFolderGoesWithItsNewOwnerAndTheOldOneRemovesNothing) {
    const TemporaryFolderSetTo temporary(outer());
    Result<ScratchFolder> made = ScratchFolder::make("tavrino-game");
    ASSERT_TRUE(made) << made.error();
    const fs::path path = made->path();
    std::optional<ScratchFolder> owner;
    owner.emplace(std::move(*made));
    // The moved-from object gives up its path, so it no longer names the folder that `owner` has
    // taken over.
    EXPECT_TRUE(made->path().empty());
    EXPECT_EQ(owner->path(), path);
    EXPECT_TRUE(fs::is_directory(path)) << "still there after the move";
    owner.reset();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ScratchFolderTest, FailsWithOneLineWhenTheTemporaryFolderIsNoFolder) {
    std::ofstream(outer() / "a file") << "not a folder";
    for (const fs::path& temporaryFolder : {outer() / "missing", outer() / "a file"}) {
        SCOPED_TRACE(temporaryFolder.string());
        // Made anew in each round, so TMPDIR is back to its earlier value before the next unusable
        // path is tried.
        const TemporaryFolderSetTo temporary(temporaryFolder);
        Result<ScratchFolder> folder = ScratchFolder::make("tavrino-game");
        ASSERT_FALSE(folder);
        EXPECT_FALSE(folder.error().empty());
        EXPECT_EQ(folder.error().find('\n'), std::string::npos) << folder.error();
    }
}

}  // namespace
}  // namespace engine
