#include "fuzz/FuzzInput.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"

// A level file as a level author writes it: read, and refused with a message when it is bad.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tavrino::Fuzz::run([&] { (void)Tavrino::JSONLevelParser::fromData(Tavrino::Fuzz::text(data, size)); });
}
