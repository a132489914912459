#include "fuzz/FuzzInput.h"
#include "simulation/Replay.h"

// A replay, as tavrino-sim and direct play read it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tavrino::Fuzz::run([&] { (void)Tavrino::Replay::fromText(Tavrino::Fuzz::text(data, size)); });
}
