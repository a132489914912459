/*
 * Loads two pictures in one pixel format, counts the pixels that differ beyond a tolerance and
 * turns their share into a test result. In update mode the new picture first overwrites the
 * reference, so the comparison then runs against that copy.
 */
#include "ReferenceImage.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Tavrino::testing {

namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgba(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return SurfacePtr(nullptr, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

bool updatingReferences() {
    const char* update = std::getenv("TAVRINO_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

}  // namespace

ImageDifference compareImages(const std::string& actualPath, const std::string& referencePath, int channelTolerance) {
    SurfacePtr actual = loadRgba(actualPath);
    SurfacePtr reference = loadRgba(referencePath);
    if (!actual) return {"cannot read " + actualPath};
    if (!reference) return {"cannot read " + referencePath};
    if (actual->w != reference->w || actual->h != reference->h) return {"sizes differ"};

    long differing = 0;
    for (int y = 0; y < actual->h; ++y) {
        // Rows start pitch bytes apart, which can exceed four times the width, and the two
        // surfaces may differ in it.
        auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        auto* r = static_cast<const Uint8*>(reference->pixels) + y * reference->pitch;
        for (int x = 0; x < actual->w * 4; x += 4) {
            for (int channel = 0; channel < 4; ++channel) {
                if (std::abs(a[x + channel] - r[x + channel]) > channelTolerance) {
                    ++differing;
                    // A pixel counts once, however many of its channels are off.
                    break;
                }
            }
        }
    }
    return {"", static_cast<double>(differing) / (static_cast<double>(actual->w) * actual->h)};
}

void expectMatchesReference(const std::string& actualPath, const std::string& referenceName) {
    fs::path reference = fs::path(TAVRINO_FIXTURE_DIR) / "screenshots" / referenceName;
    if (updatingReferences()) fs::copy_file(actualPath, reference, fs::copy_options::overwrite_existing);
    ImageDifference difference = compareImages(actualPath, reference.string(), 8);
    // An error leaves the share at 0, which would pass the next check, so the function must stop
    // here.
    ASSERT_EQ(difference.error, "");
    // The limit itself fails: 10 of 5000 pixels is 0.002, while 9 pass.
    EXPECT_LT(difference.differingShare, 0.002) << "compare " << actualPath << " with " << reference;
}

// The process id keeps test binaries running at once from overwriting each other's pictures.
std::string temporaryImagePath(const std::string& name) {
    return (fs::temp_directory_path() / ("tavrino-" + std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace Tavrino::testing
