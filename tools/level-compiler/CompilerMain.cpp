// tavrino-level-compiler SOURCE.level OUTPUT.json: turns an authored level into the level file
// the game reads. The file is written beside its final name and renamed into place, so the game
// and the tests never see half of one.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Arguments.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Result.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"
#include "tools/level-compiler/LevelJson.h"
#include "tools/level-compiler/LevelSource.h"

namespace {

const char* const NAME = "tavrino-level-compiler";

const char* const HELP = R"(Usage: tavrino-level-compiler SOURCE.level OUTPUT.json

Compiles an authored level (its format is in tools/level-compiler/LevelSource.h) into the
level file the game reads. Anything the game would refuse is refused here, naming the source
file and its line.

Exit status: 0 compiled, 1 a source that cannot be read or compiled, 2 bad arguments.
)";

/// The level file for the authored level in `source`; a fault names the source file.
engine::Result<std::string> compile(const std::string& source) {
    // The game's bounded reader: regular files only, its size cap, one line naming the file.
    const engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(source);
    if (!text) return engine::fail(text.error());
    engine::Result<Tavrino::LevelSource> level = Tavrino::LevelSource::fromText(*text);
    if (!level) return engine::fail(source + ": " + level.error());
    engine::Result<std::string> json = Tavrino::levelJsonFor(*level);
    if (!json) return engine::fail(source + ": " + json.error());
    return json;
}

engine::Result<> write(const std::string& output, const std::string& json) {
    if (engine::Result<> written = engine::writeWholeFile(output, json); !written) {
        return engine::fail(output + ": " + written.error());
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    return engine::runTool(NAME, HELP, argc, argv, [](engine::Arguments& arguments) {
        const std::string source = arguments.positional("source level");
        const std::string output = arguments.positional("output file");
        arguments.finish();
        engine::Result<std::string> json = compile(source);
        // The level the game's parser made to check the file goes with the pool.
        engine::AutoreleasePool::getInstance().drain();
        const engine::Result<> written = json ? write(output, *json) : engine::fail(json.error());
        if (!written) {
            std::fprintf(stderr, "%s: %s\n", NAME, written.error().c_str());
            return 1;
        }
        return 0;
    });
}
