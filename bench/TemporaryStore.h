#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace bench {

/// The game's store in a fresh temporary folder for the life of a benchmark, removed
/// afterwards, so that a measurement never reads or writes the player's progress.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrino-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        folder_ = pattern;
        engine::Result<> opened = engine::KeyValueStore::setDataDirectory(folder_);
        if (!opened.ok()) {
            remove();
            throw std::runtime_error(opened.error());
        }
    }
    ~TemporaryStore() {
        engine::KeyValueStore::getInstance().close();
        remove();
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

private:
    void remove() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string folder_;
};

}  // namespace bench
