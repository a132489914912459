// The level's hazards, pick-ups and exit drawn with high contrast on, seen as players with each
// common colour-vision deficiency see them: every object's edge still stands out from what is
// round it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/ReferenceImage.h"
#include "presentation/DefaultZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "services/Settings.h"
#include "tests/presentation/support/DrawnLevel.h"
#include "tests/presentation/support/LevelText.h"
#include "tests/services/support/SettingForRun.h"
#include "tests/support/ColourVision.h"
#include "tests/support/OffscreenWindow.h"

namespace Tavrino {
namespace {

using testing::ColourVision;
using testing::Picture;
using Deficiency = ColourVision::Deficiency;

constexpr Deficiency DEFICIENCIES[] = {Deficiency::PROTANOPIA, Deficiency::DEUTERANOPIA, Deficiency::TRITANOPIA};
/// An object's edge against what is round it, as for the parts of a picture that must be told
/// apart (text asks for 4.5 : 1).
constexpr double LEAST_EDGE_CONTRAST = 3;

double luminanceAt(const Picture& picture, std::size_t pixel) {
    const std::uint8_t* p = &picture.rgba[pixel * 4];
    return testing::relativeLuminance(p[0], p[1], p[2]);
}

TEST(ColourVision, KeepsGreysAndLosesTheColoursEachDeficiencyConfuses) {
    auto seen = [](std::uint8_t r, std::uint8_t g, std::uint8_t b, Deficiency deficiency) {
        const Picture picture{1, 1, {r, g, b, 255}};
        return ColourVision::simulate(picture, deficiency).rgba;
    };
    for (Deficiency deficiency : DEFICIENCIES) {
        SCOPED_TRACE(ColourVision::nameOf(deficiency));
        for (std::uint8_t grey : {0, 128, 255}) {
            const std::vector<std::uint8_t> pixel = seen(grey, grey, grey, deficiency);
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], grey, 1) << "grey " << int(grey);
            EXPECT_EQ(pixel[3], 255);
        }
    }
    // A protanope sees pure red as a dull olive, its red and green alike; orange and olive come
    // out alike for a deuteranope; blue-green and green for a tritanope.
    const std::vector<std::uint8_t> red = seen(255, 0, 0, Deficiency::PROTANOPIA);
    EXPECT_LT(std::abs(red[0] - red[1]), 30);
    EXPECT_LT(red[0], 160) << "and darker";
    auto distance = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
        return most;
    };
    EXPECT_LT(distance(seen(200, 120, 0, Deficiency::DEUTERANOPIA), seen(140, 140, 0, Deficiency::DEUTERANOPIA)), 30);
    EXPECT_LT(distance(seen(0, 160, 170, Deficiency::TRITANOPIA), seen(0, 165, 120, Deficiency::TRITANOPIA)), 30);
}

/// Keeps a picture as a PNG in the temporary folder, for a look at what the test saw.
void keep(const Picture& picture, const std::string& name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                              picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(IMG_SavePNG(surface, testing::temporaryImagePath(name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

/// One of the objects the player must tell apart, as the level file gives it.
struct Thing {
    const char* name;
    const char* listener;
    const char* entity;
    const char* area;
};
const Thing THINGS[] = {
    {"a spike", R"({"type": "spike", "position": {"x": 3, "y": 6}, "direction": "top"})", "", ""},
    {"a ring", R"({"type": "ring", "position": {"x": 5, "y": 5}, "direction": "top"})", "", ""},
    {"a bubble", R"({"type": "life", "position": {"x": 7, "y": 5}})", "", ""},
    {"a modifier block", R"({"type": "inflater", "position": {"x": 9, "y": 6}, "direction": "right"})", "", ""},
    {"the exit", R"({"type": "leavesite", "position": {"x": 12, "y": 6}, "direction": "up"})", "", ""},
    {"a spider", "",
     R"({"position": {"x": 10, "y": 2}, "first": {"x": 11, "y": 2}, "second": {"x": 9, "y": 2}, "direction": "bottom-left", "speed": 0})",
     ""},
    {"a pool", "", "", R"({"position": {"x": 1, "y": 1}, "width": 3, "height": 1.5, "hermetic": false})"},
};

/// One room, the ball at its left, with the things given, each at least two blocks from the
/// next.
std::string roomWith(const std::vector<const Thing*>& things) {
    const std::vector<std::string> rows = {
        "##############", "#............#", "#............#", "#............#",
        "#............#", "#............#", "#............#", "##############",
    };
    std::string listeners, entities, areas;
    auto add = [](std::string& list, const char* item) {
        if (!*item) return;
        list += (list.empty() ? "" : ", ") + std::string(item);
    };
    for (const Thing* thing : things) {
        add(listeners, thing->listener);
        add(entities, thing->entity);
        add(areas, thing->area);
    }
    std::string text = testing::levelText(rows, engine::Vec2(1, 6), listeners);
    text.pop_back();
    return text + ", \"entities\": [" + entities + "], \"areas\": [" + areas + "]}";
}

/// The room drawn after a moment.
Picture drawRoom(testing::OffscreenWindow& window, const std::vector<const Thing*>& things) {
    testing::LevelStage stage(960, 540);
    testing::DrawnLevel drawn(stage, roomWith(things));
    testing::LevelStage::runFrames(20);
    return window.read();
}

/// The pixels that differ between two drawings.
std::vector<std::size_t> pixelsThatDiffer(const Picture& with, const Picture& without) {
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i * 4 < with.rgba.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(with.rgba[i * 4 + c] - without.rgba[i * 4 + c]) > 24) {
                differ.push_back(i);
                break;
            }
        }
    }
    return differ;
}

/// The contrast of a drawing's edge (its pixels up to `EDGE` from its outside) against what lies
/// round it (the pixels `GAP` to `GAP` + `EDGE` outside it), each side its median luminance.
double edgeContrast(const Picture& seen, const std::vector<std::size_t>& piece) {
    constexpr int EDGE = 3, GAP = 2;
    const int w = seen.width, h = seen.height;
    std::vector<char> inside(static_cast<std::size_t>(w) * h, 0);
    for (std::size_t at : piece) inside[at] = 1;
    // Distance to the piece's outline, counted in steps out from the piece and in from outside.
    auto nearest = [&](std::size_t at, bool wanted, int reach) {
        const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
        for (int r = 1; r <= reach; ++r) {
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    if (inside[static_cast<std::size_t>(ny) * w + nx] == wanted) return r;
                }
            }
        }
        return reach + 1;
    };
    std::vector<double> edge, round;
    int minX = w, maxX = 0, minY = h, maxY = 0;
    for (std::size_t at : piece) {
        minX = std::min(minX, static_cast<int>(at % w)), maxX = std::max(maxX, static_cast<int>(at % w));
        minY = std::min(minY, static_cast<int>(at / w)), maxY = std::max(maxY, static_cast<int>(at / w));
        if (nearest(at, false, EDGE) <= EDGE) edge.push_back(luminanceAt(seen, at));
    }
    for (int y = std::max(0, minY - GAP - EDGE); y <= std::min(h - 1, maxY + GAP + EDGE); ++y) {
        for (int x = std::max(0, minX - GAP - EDGE); x <= std::min(w - 1, maxX + GAP + EDGE); ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            if (inside[at]) continue;
            const int d = nearest(at, true, GAP + EDGE);
            if (d > GAP && d <= GAP + EDGE) round.push_back(luminanceAt(seen, at));
        }
    }
    if (edge.empty() || round.empty()) return 0;
    auto median = [](std::vector<double>& values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return testing::contrastRatio(median(edge), median(round));
}

TEST(ColourVisionScreenshot, EveryHazardPickUpAndTheExitStandOutForEveryColourVision) {
    testing::OffscreenWindow window(960, 540);
    ASSERT_TRUE(window.isOpen()) << SDL_GetError();
    ZaziSkinHolder skins;
    DefaultZaziSkin skin;
    skins.setDefaultSkin(&skin);
    ZaziSkinHolder::Override useSkins(skins);
    test::SettingForRun highContrast(Settings::HIGH_CONTRAST, Settings::ON);

    const Picture empty = drawRoom(window, {});
    ASSERT_FALSE(empty.rgba.empty());
    std::vector<const Thing*> everything;
    for (const Thing& thing : THINGS) {
        SCOPED_TRACE(thing.name);
        everything.push_back(&thing);
        const Picture with = drawRoom(window, {&thing});
        // The thing is what its drawing changes in the room; its badge counts as part of it.
        const std::vector<std::size_t> drawn = pixelsThatDiffer(with, empty);
        ASSERT_GT(drawn.size(), 200u) << "drawn at all";
        for (Deficiency deficiency : DEFICIENCIES) {
            SCOPED_TRACE(ColourVision::nameOf(deficiency));
            EXPECT_GE(edgeContrast(ColourVision::simulate(with, deficiency), drawn), LEAST_EDGE_CONTRAST);
        }
    }
    // The whole room, as each player sees it, for a look.
    const Picture room = drawRoom(window, everything);
    keep(room, "seeing-high-contrast.png");
    for (Deficiency deficiency : DEFICIENCIES) {
        keep(ColourVision::simulate(room, deficiency), std::string("seeing-") + ColourVision::nameOf(deficiency) + ".png");
    }
}

}  // namespace
}  // namespace Tavrino
