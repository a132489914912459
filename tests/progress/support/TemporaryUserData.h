#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "progress/HistoryListener.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {

/// A test with the player's data in a fresh folder of its own, "<tmp>/tavrino-progress-XXXXXX/",
/// and the game's events going to a hub of its own (`hub`), which starts with no subscribers.
class TemporaryUserData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::KeyValueStore::setDataDirectory(folder_.path().string()).ok()); }

    void TearDown() override {
        flushedView_.reset();
        engine::KeyValueStore::getInstance().close();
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
    testing::TestFolder folder_{"tavrino-progress"};
    HistoryListener::Override override_{hub};
    std::unique_ptr<engine::KeyValueStore> flushedView_;
};

}  // namespace Tavrino
