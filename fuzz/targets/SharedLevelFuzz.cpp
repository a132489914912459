#include "engine/core/Result.h"
#include "fuzz/FuzzInput.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/Replay.h"
#include "simulation/ShareFile.h"

// A shared level, as "My levels" imports it and tavrino-sim checks it: the container, then the
// level and the proof it holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tavrino::Fuzz::run([&] {
        engine::Result<Tavrino::ShareFile> share = Tavrino::ShareFile::fromText(Tavrino::Fuzz::text(data, size));
        if (!share) return;
        (void)Tavrino::JSONLevelParser::fromData(share->level);
        (void)Tavrino::Replay::fromText(share->proof);
    });
}
