/*
 * Measures how far two picture files differ, and runs the game for tests that need its exit code.
 * Both pictures are brought to one four-byte RGBA layout and then compared pixel by pixel. An
 * unreadable file or unequal sizes give an error text with the share left at 0, so a caller must
 * look at the error before the share.
 */
#include "ScreenshotComparison.h"

#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <sys/wait.h>

namespace Tavrino {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgba(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return SurfacePtr(nullptr, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

}  // namespace

ScreenshotDifference compareScreenshots(const std::string& actualPath, const std::string& referencePath,
                                        int channelTolerance) {
    SurfacePtr actual = loadRgba(actualPath);
    SurfacePtr reference = loadRgba(referencePath);
    if (!actual) return {"cannot read " + actualPath};
    if (!reference) return {"cannot read " + referencePath};
    if (actual->w != reference->w || actual->h != reference->h) return {"sizes differ"};

    long differing = 0;
    for (int y = 0; y < actual->h; ++y) {
        // Rows are found by pitch, in bytes, because a surface may pad its rows beyond four bytes
        // a pixel.
        auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        auto* r = static_cast<const Uint8*>(reference->pixels) + y * reference->pitch;
        for (int x = 0; x < actual->w * 4; x += 4) {
            for (int channel = 0; channel < 4; ++channel) {
                // With a tolerance of 2, channel values 100 and 102 still match while 100 and 103
                // do not. Leaving the loop at the first such channel counts the pixel once.
                if (std::abs(a[x + channel] - r[x + channel]) > channelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return {"", static_cast<double>(differing) / (static_cast<double>(actual->w) * actual->h)};
}

int runGame(const std::string& arguments, const std::string& environment) {
    std::string command = environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Tavrino
