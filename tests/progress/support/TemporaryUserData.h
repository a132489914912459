#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "progress/HistoryListener.h"

namespace Tavrino {

/// A test with the player's data in a fresh folder of its own, "<tmp>/tavrino-progress-<pid>-<n>/",
/// and the game's events going to a hub of its own (`hub`), which starts with no subscribers.
class TemporaryUserData : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("tavrino-progress-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(engine::KeyValueStore::setDataDirectory(folder_.string()).ok());
    }

    void TearDown() override {
        flushedView_.reset();
        engine::KeyValueStore::getInstance().close();
        std::filesystem::remove_all(folder_);
    }

    /// Closes the store and opens its file again, as the next start of the game does.
    void restart() {
        flushedView_.reset();
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        const std::string path = store.getPath();
        store.close();
        ASSERT_TRUE(store.open(path).ok());
    }

    /// The store file as another process would read it now: what a kill at this moment keeps.
    engine::KeyValueStore& flushedView() {
        flushedView_ = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::getInstance().getPath());
        return *flushedView_;
    }

    HistoryListener hub;

private:
    std::filesystem::path folder_;
    HistoryListener::Override override_{hub};
    std::unique_ptr<engine::KeyValueStore> flushedView_;
};

}  // namespace Tavrino
