// tavrino-atlas-packer: packs PNG frames into a sprite sheet for the sprite-frame cache (usage
// in HELP below).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Arguments.h"
#include "tools/asset-manifest/AssetManifest.h"
#include "tools/atlas-packer/AtlasPacker.h"

namespace {

const char* const HELP = R"(Usage: tavrino-atlas-packer --output DIR/sprites.plist [--list assets.txt --sheet ID]
                           [--extrusion N] [--padding N] FRAME.png...

Packs PNG frames into one sprite sheet (a PNG and its property list) for the game's
sprite-frame cache. With --list, every frame the asset list names for the sheet must be among
the inputs. --extrusion repeats each frame's edge pixels N times around it, --padding leaves N
empty pixels between frames (both 0 unless given).

Exit status: 0 packed, 1 a frame or list that cannot be read or a sheet that cannot be written
(earlier output is left alone), 2 bad arguments.
)";

}  // namespace

// The steps run in a fixed order: take the arguments, add every frame, compare the frames with the
// list if one was given, then write. Writing comes last, so a bad frame, an unreadable list or an
// incomplete set ends the run before packer.write is reached. Each failure is handed up as a
// result with its message instead of being printed here.
int main(int argc, char** argv) {
    return engine::runTool("tavrino-atlas-packer", HELP, argc, argv, [](engine::Arguments& arguments) -> engine::Result<int> {
        Tavrino::AtlasPacker::Options options;
        std::optional<std::string> output = arguments.value("--output");
        std::optional<std::string> listFile = arguments.value("--list");
        std::optional<std::string> sheetId = arguments.value("--sheet");
        options.extrusion = arguments.whole("--extrusion", 0, 64).value_or(options.extrusion);
        options.padding = arguments.whole("--padding", 0, 64).value_or(options.padding);
        // Names are only gathered here and the images are opened further down, so a mistake in the
        // arguments is reported before any picture is read.
        std::vector<std::string> inputs;
        while (std::optional<std::string> input = arguments.nextPositional()) inputs.push_back(*input);
        // Comes after the last option and the last frame name have been taken.
        arguments.finish();
        if (!output) throw engine::UsageError("no --output property list given");
        // Compares whether the two are present, not what they hold: both or neither passes, while
        // --list alone gives true != false and is refused.
        if (listFile.has_value() != sheetId.has_value()) throw engine::UsageError("--list and --sheet go together");

        if (IMG_Init(IMG_INIT_PNG) == 0) return engine::fail(fmt::format("cannot start the PNG reader ({})", IMG_GetError()));
        Tavrino::AtlasPacker packer(options);
        for (const auto& input : inputs) {
            if (engine::Result<> added = packer.addFrame(input); !added) return engine::fail(added.error());
        }
        // Has to follow the loop above, because requireFrames looks for the listed names among the
        // frames already added.
        if (listFile) {
            auto manifest = Tavrino::AssetManifest::fromFile(*listFile);
            if (!manifest) return engine::fail(manifest.error());
            const auto* sheet = manifest->findSheet(*sheetId);
            if (!sheet) return engine::fail(fmt::format("{}: no sheet \"{}\"", *listFile, *sheetId));
            if (engine::Result<> complete = packer.requireFrames(sheet->frames, *listFile); !complete) {
                return engine::fail(complete.error());
            }
        }
        if (engine::Result<> written = packer.write(*output); !written) return engine::fail(written.error());
        IMG_Quit();
        return 0;
    });
}
