#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/ScratchFolder.h"

// What every fuzz target shares: the input as text, and the one rule that a reader may refuse
// an input with an exception of its own but never run out of memory or crash on it.

namespace Tavrino::Fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// A folder of the target's own under /tmp, made at the first call and removed at exit: for
/// readers that take a file.
inline const std::string& scratchFolder() {
    static const engine::ScratchFolder folder = [] {
        engine::Result<engine::ScratchFolder> made = engine::ScratchFolder::make("tavrino-fuzz");
        if (!made) std::abort();
        return std::move(*made);
    }();
    static const std::string path = folder.path().string();
    return path;
}

/// Runs `read` on one input: a refusal is an expected outcome, a failed allocation is a
/// finding and goes on to the fuzzer. What the reader autoreleased goes with the input.
template <typename Read>
int run(Read read) {
    try {
        read();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}

}  // namespace Tavrino::Fuzz
