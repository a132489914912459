// How well the keyboard's marks read on the real pictures: the title's prompt and the focus ring,
// measured on the game's own screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator<(const Pixel& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

SurfacePtr load(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return SurfacePtr(nullptr, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

Pixel at(const SDL_Surface& picture, int x, int y) {
    const auto* row = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
    return {row[4 * x], row[4 * x + 1], row[4 * x + 2]};
}

/// Relative luminance as the contrast guidelines define it.
double luminance(const Pixel& p) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

double contrast(const Pixel& a, const Pixel& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The game started and left alone until `frame`; with `keys` the title is passed with Enter
/// and the focus moved up to the store, else the title is clicked and nothing more happens.
std::string screenshot(testing::TestFolder& scratch, const std::string& window, int frame, const std::string& input,
                       const std::string& name) {
    const std::string script = (scratch / (name + ".txt")).string();
    std::ofstream(script) << input;
    const std::string picture = testing::temporaryImagePath(name + ".png");
    const int exitCode = testing::runGame("--headless --lang en --window " + window + " --data-dir '" +
                                          (scratch / ("data-" + name)).string() + "' --input '" + script + "' --frames " +
                                          std::to_string(frame) + " --screenshot " + std::to_string(frame) + ":" +
                                          picture);
    return exitCode == 0 ? picture : std::string();
}

TEST(FocusVisibility, TheTitlesPromptReadsAtFourAndAHalfToOneOnItsPlate) {
    testing::TestFolder scratch;
    struct Case {
        const char* window;
        const char* input;  ///< before the title: nothing, or a click that makes it speak of taps
    };
    const Case cases[] = {{"960x540", ""}, {"1080x1920", ""}, {"640x360", "20 down 1 1\n21 up 1 1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string path = screenshot(scratch, c.window, 200, c.input, std::string("title-") + c.window);
        ASSERT_FALSE(path.empty());
        SurfacePtr picture = load(path);
        ASSERT_NE(picture, nullptr);
        // The prompt sits in the middle of the bottom edge; its plate's fill is the commonest
        // colour there and its words the commonest light one.
        std::map<Pixel, int> dark, light;
        for (int y = picture->h * 90 / 100; y < picture->h * 97 / 100; ++y) {
            for (int x = picture->w * 42 / 100; x < picture->w * 58 / 100; ++x) {
                const Pixel p = at(*picture, x, y);
                ++(luminance(p) < 0.2 ? dark : light)[p];
            }
        }
        auto commonest = [](const std::map<Pixel, int>& counts) {
            return std::max_element(counts.begin(), counts.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
        };
        ASSERT_FALSE(dark.empty()) << "no plate under the prompt";
        ASSERT_FALSE(light.empty()) << "no words on the plate";
        const Pixel plate = commonest(dark)->first;
        const Pixel words = commonest(light)->first;
        EXPECT_GE(contrast(plate, words), 4.5);
    }
}

TEST(FocusVisibility, TheFocusRingStandsOutFromTheCloudsAndSkyOnEverySide) {
    testing::TestFolder scratch;
    // The store button at the top left lies on the clouds; both games are at the same frame, one
    // with the store focused and one with no focus at all.
    const std::string withRing = screenshot(scratch, "960x540", 300,
                                            "200 press ENTER\n201 release ENTER\n280 press UP\n281 release UP\n", "ring");
    const std::string without = screenshot(scratch, "960x540", 300, "201 down 1 1\n202 up 1 1\n", "no-ring");
    ASSERT_FALSE(withRing.empty());
    ASSERT_FALSE(without.empty());
    SurfacePtr a = load(withRing), b = load(without);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->w, b->w);
    // What the ring changed, side by side with what lay behind it, split by the side of the
    // store button it is on.
    const int box = 120;
    constexpr int OUTER_EDGE = 6;
    int changed[4] = {}, standingOut[4] = {};
    int lowX = box, highX = 0, lowY = box, highY = 0;
    for (int y = 0; y < box; ++y) {
        for (int x = 0; x < box; ++x) {
            if (contrast(at(*a, x, y), at(*b, x, y)) > 1.1) {
                lowX = std::min(lowX, x), highX = std::max(highX, x), lowY = std::min(lowY, y), highY = std::max(highY, y);
            }
        }
    }
    ASSERT_LT(lowX, highX) << "no ring drawn";
    const int midX = (lowX + highX) / 2, midY = (lowY + highY) / 2;
    for (int y = lowY; y <= highY; ++y) {
        for (int x = lowX; x <= highX; ++x) {
            const double c = contrast(at(*a, x, y), at(*b, x, y));
            if (c <= 1.1) continue;
            // 0 left, 1 right, 2 top, 3 bottom: whichever edge of the ring's box is nearest.
            const int distances[4] = {x - lowX, highX - x, y - lowY, highY - y};
            const int side = static_cast<int>(std::min_element(distances, distances + 4) - distances);
            // Only the outer edge of the ring, where it lies on the backdrop rather than the button.
            if (distances[side] >= OUTER_EDGE) continue;
            ++changed[side];
            if (c >= 3) ++standingOut[side];
        }
    }
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        // Along each side, a band at least two pixels wide of the ring's outer edge stands out
        // at 3 : 1 or more from the clouds and sky behind it.
        const int length = side < 2 ? highY - lowY : highX - lowX;
        EXPECT_GE(standingOut[side], 2 * length) << standingOut[side] << " of " << changed[side];
    }
    EXPECT_GT(highX - midX, 20) << "a ring round a button, not a dot";
    EXPECT_GT(highY - midY, 20);
}

}  // namespace
}  // namespace Tavrino
