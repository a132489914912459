// tavrino-picture-decoder: writes a PNG's pixels as the game's decoded picture, which the game
// reads in place of the PNG where one lies beside it (usage in HELP below).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/core/Arguments.h"
#include "engine/platform/WholeFile.h"
#include "engine/scene/DecodedPicture.h"

namespace {

const char* const HELP = R"(Usage: tavrino-picture-decoder PICTURE.png OUTPUT.pixels

Writes the picture's pixels, decoded, in the form the game uploads without decoding (ARGB8888
rows after a 16-byte header). The game reads "x.pixels" in place of "x.png" where it lies
beside it.

Exit status: 0 written, 1 a picture that cannot be read or an output that cannot be written
(an earlier output is left alone), 2 bad arguments.
)";

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void appendLittleEndian(std::string& out, std::uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((number >> shift) & 0xff));
}

engine::Result<int> decodePicture(engine::Arguments& arguments) {
    std::optional<std::string> input = arguments.nextPositional();
    std::optional<std::string> output = arguments.nextPositional();
    arguments.finish();
    if (!input || !output) throw engine::UsageError("a picture and an output are needed");

    Surface decoded(IMG_Load(input->c_str()));
    if (!decoded) return engine::fail(fmt::format("{}: not a readable picture ({})", *input, IMG_GetError()));
    Surface pixels(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return engine::fail(fmt::format("{}: cannot be converted ({})", *input, SDL_GetError()));
    const auto width = static_cast<std::uint32_t>(pixels->w), height = static_cast<std::uint32_t>(pixels->h);
    if (width > engine::DecodedPicture::LARGEST_SIDE || height > engine::DecodedPicture::LARGEST_SIDE) {
        return engine::fail(fmt::format("{}: larger than {} pixels a side", *input,
                                        engine::DecodedPicture::LARGEST_SIDE));
    }

    std::string bytes(engine::DecodedPicture::MAGIC, sizeof engine::DecodedPicture::MAGIC);
    appendLittleEndian(bytes, width);
    appendLittleEndian(bytes, height);
    for (int row = 0; row < pixels->h; ++row) {
        // Rows end at the pitch, which may be wider than the picture.
        const char* start = static_cast<const char*>(pixels->pixels) + static_cast<std::size_t>(row) * pixels->pitch;
        bytes.append(start, std::size_t{width} * 4);
    }
    // Whole or not at all, so a failed run leaves no half picture for the game to refuse.
    if (const engine::Result<> written = engine::writeWholeFile(*output, bytes); !written)
        return engine::fail(fmt::format("{}: cannot be written ({})", *output, written.error()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return engine::runTool("tavrino-picture-decoder", HELP, argc, argv, decodePicture); }
