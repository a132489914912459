#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "tests/tools/StoreWriterState.h"

// A program for the store's kill tests: it writes and flushes states of tests/tools/StoreWriterState.h,
// and prints "ready" once the first of them is flushed, for the test to kill it at a moment of its choosing.
//   tavrino_store_writer loop STORE   flushes state n + 1, n + 2, ... without end (n as found)
//   tavrino_store_writer hold STORE   flushes state n + 1, writes state n + 2 without flushing, waits

namespace {

void sayReady() {
    const char line[] = "ready\n";
    if (::write(STDOUT_FILENO, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1)) _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "loop" && mode != "hold") {
        std::fputs("usage: tavrino_store_writer loop|hold STORE\n", stderr);
        return 2;
    }
    engine::KeyValueStore store(argv[2]);
    if (!store.isPersistent()) return 1;
    int n = store.getIntegerForKey("n", 0);
    Tavrino::StoreWriterState::write(store, ++n);
    if (!store.flush().ok()) return 1;
    sayReady();
    if (mode == "hold") {
        Tavrino::StoreWriterState::write(store, ++n);
        for (;;) ::pause();
    }
    for (;;) {
        Tavrino::StoreWriterState::write(store, ++n);
        if (!store.flush().ok()) return 1;
    }
}
