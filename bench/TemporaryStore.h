#pragma once

#include <stdexcept>
#include <utility>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScratchFolder.h"

namespace bench {

/// The game's store in a fresh temporary folder for the life of a benchmark, removed
/// afterwards, so that a measurement never reads or writes the player's progress.
class TemporaryStore {
public:
    TemporaryStore() : folder_(makeFolder()) {
        engine::Result<> opened = engine::KeyValueStore::setDataDirectory(folder_.path().string());
        if (!opened.ok()) throw std::runtime_error(opened.error());
    }
    // The store lets go of its file before the folder goes.
    ~TemporaryStore() { engine::KeyValueStore::getInstance().close(); }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

private:
    static engine::ScratchFolder makeFolder() {
        engine::Result<engine::ScratchFolder> made = engine::ScratchFolder::make("tavrino-bench");
        if (!made) throw std::runtime_error("cannot make a temporary data folder");
        return std::move(*made);
    }

    engine::ScratchFolder folder_;
};

}  // namespace bench
