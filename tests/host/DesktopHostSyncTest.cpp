/*
 * Drives a DesktopHost through saving, restoring and cancelling, with real files for the player's
 * store and for the sync copy. A request goes out over the bridge, the fixture's dialog callback
 * or a fixed answer settles it, and the reply arrives when the bridge dispatches. A selector then
 * writes the reply down together with the money in the store at that moment. One string therefore
 * checks both the outcome and whether the store had already changed, or stayed as it was, when the
 * game was told.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "host/DesktopHost.h"
#include "progress/UserDataHandler.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

using engine::KeyValueStore;
using engine::Value;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A player's store in a data folder of the test's own, a sync folder beside it, and the game's
/// side of the bridge, which notes each synchronisation reply with the store's money as it
/// reads when the reply arrives.
class DesktopHostSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.open(folder / "data/progress.sqlite").ok());
        for (const char* reply : {"synchronizationSuccess", "synchronizationFailure"}) {
            // The default of -1 marks a store that holds no money entry, so a lost value cannot be
            // mistaken for a real zero.
            bridge.addSelector("S", reply, [this, reply](const Value&) {
                replies.push_back(std::string(reply) + " money=" + std::to_string(store.getIntegerForKey("money", -1)));
            });
        }
        useSyncFolder(folder / "sync");
    }
    // The host is declared after the bridge and so is destroyed before it; clearing it here keeps
    // the bridge from pointing at a host that is gone.
    void TearDown() override { bridge.setHost(nullptr); }

    // Can be called again inside a test. emplace() destroys the earlier host and builds a new one
    // on the same bridge and store, so the dialog callback and the bridge's host have to be set
    // again each time.
    void useSyncFolder(const std::string& syncDir, std::optional<SyncAnswer> fixedAnswer = std::nullopt) {
        HostSettings settings;
        settings.sync = fixedAnswer;
        settings.syncDir = syncDir;
        settings.language = "en";
        host.emplace(bridge, store, settings);
        host->setSyncDialog([this](const HostDialogTexts::SyncQuestion& question) {
            dialogMessages.push_back(question.message);
            return dialogAnswer;
        });
        bridge.setHost(&*host);
    }

    /// The player picks `answer` in the saved-games dialog; returns the one reply of the next frame.
    std::string synchronize(SyncAnswer answer) {
        dialogAnswer = answer;
        replies.clear();
        bridge.send("showSavedGamesUI", Value(0));
        // Two frames pass, so a reply that came once in each would give a count of 2 and fail the
        // check below.
        bridge.dispatchPending();
        bridge.dispatchPending();
        EXPECT_EQ(replies.size(), 1u);
        // EXPECT does not stop the test, so a missing reply has to be caught here before front()
        // reads an empty vector.
        return replies.empty() ? "" : replies.front();
    }

    // Declared first and so destroyed last, after the store and the host that work inside it.
    testing::TestFolder folder;
    engine::HostBridge bridge;
    KeyValueStore store;
    std::optional<DesktopHost> host;
    SyncAnswer dialogAnswer = SyncAnswer::CANCEL;
    std::vector<std::string> dialogMessages;
    std::vector<std::string> replies;
};

TEST_F(DesktopHostSyncTest, SavesTheWholeStoreUnflushedWritesIncluded) {
    store.setIntegerForKey("money", 1500);
    store.setStringForKey("zazi_current_key", "SandZazi");
    // The test calls no flush() before this, so the values read back below show that saving also
    // takes in writes still pending.
    EXPECT_EQ(synchronize(SyncAnswer::SAVE), "synchronizationSuccess money=1500");
    ASSERT_EQ(dialogMessages.size(), 1u);
    const std::string place = HostDialogTexts::readableFolder(folder / "sync").place;
    EXPECT_NE(dialogMessages[0].find("“sync” in " + place + "."), std::string::npos) << dialogMessages[0];

    // Opening the sync file as a store of its own shows that it is a complete store file.
    KeyValueStore saved(host->getSyncFilePath());
    EXPECT_EQ(saved.getIntegerForKey("money", 0), 1500);
    EXPECT_EQ(saved.getStringForKey("zazi_current_key", ""), "SandZazi");
}

TEST_F(DesktopHostSyncTest, RestoreReplacesTheStoreBeforeItReportsSuccess) {
    store.setIntegerForKey("money", 1500);
    ASSERT_EQ(synchronize(SyncAnswer::SAVE), "synchronizationSuccess money=1500");
    // These two writes tell a restore from its near misses: if nothing were restored money would
    // stay 90, and if the copy were merged in, keys would stay 4.
    store.setIntegerForKey("money", 90);
    store.setIntegerForKey("keys", 4);

    EXPECT_EQ(synchronize(SyncAnswer::RESTORE), "synchronizationSuccess money=1500");
    EXPECT_EQ(store.getIntegerForKey("keys", -1), -1) << "the restored store replaces the whole store";
    // And the restored progress is in the store's file, not only in memory.
    const std::string path = store.getPath();
    // Closed before a second store opens the same path, so the values below come from the file.
    store.close();
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("money", 0), 1500);
}

TEST_F(DesktopHostSyncTest, AFailedRestoreLeavesTheStoreAsItWas) {
    store.setIntegerForKey("money", 1500);
    ASSERT_EQ(synchronize(SyncAnswer::SAVE), "synchronizationSuccess money=1500");
    const std::string syncFile = host->getSyncFilePath();
    const std::string goodExport = readBytes(syncFile);
    // Half of a nearly empty export would be no real test of a truncated file.
    ASSERT_GT(goodExport.size(), 100u);
    const std::string forgedPath = folder / "forged.sqlite";
    {
        // The inner scope destroys this store before its file is read as bytes; no flush() is
        // called here.
        KeyValueStore forged(forgedPath);
        // Unlike the other cases this is a well-formed store file. Only the value in it is out of
        // reach, so the refusal has to come from a look at the content, not at the format.
        forged.setIntegerForKey("yobas", UserDataHandler::convertTo(INT_MAX, UserDataHandler::SHIFT));
    }
    const std::string forgedExport = readBytes(forgedPath);

    struct Case {
        const char* name;
        std::string bytes;  ///< what the sync file holds; empty for no file
    };
    const Case cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"cut in half", goodExport.substr(0, goodExport.size() / 2)},
        {"another program's text", "money=99999999\n"},
        {"money no play can reach", forgedExport},
        {"missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no sync file, so the last one, which writes nothing, really finds
        // none.
        std::filesystem::remove(syncFile);
        if (!c.bytes.empty()) writeBytes(syncFile, c.bytes);
        store.setIntegerForKey("money", 77);  // not flushed yet: a failed restore must keep it too
        EXPECT_EQ(synchronize(SyncAnswer::RESTORE), "synchronizationFailure money=77");
    }
    // After five refused restores the store must still be able to write its own file.
    ASSERT_TRUE(store.flush().ok());
}

TEST_F(DesktopHostSyncTest, CancelTouchesNeitherTheStoreNorTheSyncFolder) {
    store.setIntegerForKey("money", 1500);
    // A cancelled dialog still gives the game its one reply, and that reply is the failure.
    EXPECT_EQ(synchronize(SyncAnswer::CANCEL), "synchronizationFailure money=1500");
    EXPECT_FALSE(std::filesystem::exists(folder / "sync"));
}

TEST_F(DesktopHostSyncTest, FailsWithoutAUsableSyncFolder) {
    // A folder can never be made below a plain file, whoever runs the test; taking away write
    // permission would not stop a privileged user.
    writeBytes(folder / "plain-file", "not a folder");
    for (const std::string& syncDir : {std::string(), (folder / "plain-file").string() + "/sync"}) {
        SCOPED_TRACE(syncDir);
        useSyncFolder(syncDir);
        store.setIntegerForKey("money", 1500);
        EXPECT_EQ(synchronize(SyncAnswer::SAVE), "synchronizationFailure money=1500");
        EXPECT_EQ(synchronize(SyncAnswer::RESTORE), "synchronizationFailure money=1500");
    }
}

TEST_F(DesktopHostSyncTest, AFixedAnswerSkipsTheDialog) {
    useSyncFolder(folder / "sync", SyncAnswer::SAVE);
    store.setIntegerForKey("money", 3);
    // The dialog callback would answer CANCEL, which ends in a failure, so the success can only
    // come from the fixed SAVE.
    EXPECT_EQ(synchronize(SyncAnswer::CANCEL), "synchronizationSuccess money=3");
    EXPECT_TRUE(dialogMessages.empty()) << "the dialog was shown";
    EXPECT_TRUE(std::filesystem::exists(host->getSyncFilePath()));
}

TEST(DesktopHostSyncFolder, DefaultsToSyncInTheDataFolder) {
    EXPECT_EQ(DesktopHost::defaultSyncDirectory("/home/player/tavrino"), "/home/player/tavrino/sync");
}

}  // namespace
}  // namespace Tavrino
