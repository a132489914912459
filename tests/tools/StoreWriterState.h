#pragma once

#include <string>

#include <fmt/format.h>

#include "engine/platform/KeyValueStore.h"

namespace Tavrino::StoreWriterState {

/// The value of "s" in state n: n's digits after a run whose length varies with n, so that the
/// flushes of the store writer grow and shrink rows across pages.
inline std::string textOf(int n) { return std::string(static_cast<std::size_t>(n % 64) * 97, 'x') + std::to_string(n); }

/// Writes state n: "n", "a", "b" and "c" hold n, "f" holds n as a float, "s" holds `textOf(n)`,
/// and "odd" holds n for an odd n and is deleted for an even one. State 0 is the empty store.
inline void write(engine::KeyValueStore& store, int n) {
    store.setIntegerForKey("n", n);
    for (const char* key : {"a", "b", "c"}) store.setIntegerForKey(key, n);
    store.setFloatForKey("f", static_cast<float>(n));
    store.setStringForKey("s", textOf(n));
    if (n % 2 != 0) {
        store.setIntegerForKey("odd", n);
    } else {
        store.deleteValueForKey("odd");
    }
}

/// How the store differs from state n; empty when it holds exactly that state.
inline std::string mismatch(const engine::KeyValueStore& store, int n) {
    std::string faults;
    for (const char* key : {"n", "a", "b", "c"}) {
        int value = store.getIntegerForKey(key, 0);
        if (value != n) faults += fmt::format("{} is {}; ", key, value);
    }
    float real = store.getFloatForKey("f", 0.0f);
    if (real != static_cast<float>(n)) faults += fmt::format("f is {}; ", real);
    std::string text = store.getStringForKey("s", textOf(0));
    if (text != textOf(n)) faults += fmt::format("s has {} bytes; ", text.size());
    int odd = store.getIntegerForKey("odd", -1);
    if (odd != (n % 2 != 0 ? n : -1)) faults += fmt::format("odd is {}; ", odd);
    return faults;
}

}  // namespace Tavrino::StoreWriterState
