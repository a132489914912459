// tavrino-atlas-packer: packs PNG frames into a sprite sheet for the sprite-frame cache.
//
//   tavrino-atlas-packer --output DIR/sprites.plist [--list assets.txt --sheet ID]
//                        [--extrusion N] [--padding N] FRAME.png...
//
// With --list, every frame the asset list names for the sheet must be among the inputs.
// Any fault prints one line naming the file and exits with 1, leaving earlier output alone.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/asset-manifest/AssetManifest.h"
#include "tools/atlas-packer/AtlasPacker.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "tavrino-atlas-packer: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output, listFile, sheetId;
    Tavrino::AtlasPacker::Options options;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--output" && hasValue) output = argv[++i];
        else if (argument == "--list" && hasValue) listFile = argv[++i];
        else if (argument == "--sheet" && hasValue) sheetId = argv[++i];
        else if (argument == "--extrusion" && hasValue) options.extrusion = std::atoi(argv[++i]);
        else if (argument == "--padding" && hasValue) options.padding = std::atoi(argv[++i]);
        else if (argument.starts_with("--")) return fail("unknown or incomplete option " + argument);
        else inputs.push_back(argument);
    }
    if (output.empty()) return fail("no --output property list given");
    if (listFile.empty() != sheetId.empty()) return fail("--list and --sheet go together");
    if (options.extrusion < 0 || options.padding < 0) return fail("extrusion and padding cannot be negative");

    if (IMG_Init(IMG_INIT_PNG) == 0) return fail(fmt::format("cannot start the PNG reader ({})", IMG_GetError()));
    Tavrino::AtlasPacker packer(options);
    for (const auto& input : inputs)
        if (!packer.addFrame(input)) return fail(packer.getLastError());
    if (!listFile.empty()) {
        std::string error;
        auto manifest = Tavrino::AssetManifest::fromFile(listFile, error);
        if (!manifest) return fail(error);
        const auto* sheet = manifest->findSheet(sheetId);
        if (!sheet) return fail(fmt::format("{}: no sheet \"{}\"", listFile, sheetId));
        if (!packer.requireFrames(sheet->frames, listFile)) return fail(packer.getLastError());
    }
    if (!packer.write(output)) return fail(packer.getLastError());
    IMG_Quit();
    return 0;
}
