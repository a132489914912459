#include <fstream>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "fuzz/FuzzInput.h"
#include "progress/UserDataHandler.h"

// A progress file brought in from the sync folder: imported into a store held in memory with the
// game's own check, which must either take it whole or stay as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = Tavrino::Fuzz::scratchFolder() + "/import.sqlite";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return Tavrino::Fuzz::run([&] {
        engine::KeyValueStore store;
        store.setIntegerForKey("before", 1);
        const bool isImported = store.importFrom(file, Tavrino::UserDataHandler::checkImport).ok();
        if (!isImported && store.getIntegerForKey("before", 0) != 1) std::abort();
    });
}
