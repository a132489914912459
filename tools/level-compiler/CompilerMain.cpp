// tavrino-level-compiler SOURCE.level OUTPUT.json: turns an authored level into the level file
// the game reads. The file is written beside its final name and renamed into place, so the game
// and the tests never see half of one.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Arguments.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"
#include "tools/level-compiler/LevelJson.h"
#include "tools/level-compiler/LevelSource.h"

namespace {

const char* const HELP = R"(Usage: tavrino-level-compiler SOURCE.level OUTPUT.json

Compiles an authored level (its format is in tools/level-compiler/LevelSource.h) into the
level file the game reads. Anything the game would refuse is refused here, naming the source
file and its line.

Exit status: 0 compiled, 1 a source that cannot be read or compiled, 2 bad arguments.
)";

void write(const std::string& output, const std::string& json) {
    if (const std::string fault = engine::writeWholeFile(output, json); !fault.empty())
        throw std::runtime_error(output + ": " + fault);
}

}  // namespace

int main(int argc, char** argv) {
    return engine::runTool("tavrino-level-compiler", HELP, argc, argv, [](engine::Arguments& arguments) {
        const std::string source = arguments.positional("source level");
        const std::string output = arguments.positional("output file");
        arguments.finish();
        // The game's bounded reader: regular files only, its size cap, one line naming the file.
        const engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(source);
        if (!text) throw std::runtime_error(text.error());
        std::string json;
        try {
            json = Tavrino::levelJsonFor(Tavrino::LevelSource::fromText(*text));
        } catch (const std::invalid_argument& fault) {
            throw std::runtime_error(source + ": " + fault.what());
        }
        // The level the game's parser made to check the file goes with the pool.
        engine::AutoreleasePool::getInstance().drain();
        write(output, json);
        return 0;
    });
}
