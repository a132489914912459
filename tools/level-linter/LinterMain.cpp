// tavrino-level-linter PACK-FOLDER: checks a level pack and its level files; prints one line per
// fault and exits with 1 when there is any.
#include <iostream>

#include "engine/core/Arguments.h"
#include "engine/core/AutoreleasePool.h"
#include "tools/level-linter/LevelLinter.h"

namespace {

const char* const HELP = R"(Usage: tavrino-level-linter PACK-FOLDER

Checks a level pack (packspec.json and every level file it names) the way the game will read
it, and prints one line per fault: the pack's unlocking, each level's grid, spawn, objects,
spiders and water, and whatever the game's own level parser refuses.

Exit status: 0 the pack is sound, 1 faults were found (or the pack cannot be read), 2 bad
arguments.
)";

}  // namespace

int main(int argc, char** argv) {
    return engine::runTool("tavrino-level-linter", HELP, argc, argv, [](engine::Arguments& arguments) {
        const std::string pack = arguments.positional("pack folder");
        arguments.finish();
        std::vector<std::string> faults = Tavrino::lintPack(pack);
        for (const std::string& fault : faults) std::cerr << fault << "\n";
        // The levels the game's parser made to check the files go with the pool.
        engine::AutoreleasePool::getInstance().drain();
        return faults.empty() ? 0 : 1;
    });
}
