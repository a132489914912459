#include "engine/scene/Scale9Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../../support/ReferenceImage.h"
#include "../support/PixelStage.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

using namespace engine::testing;

/// Where a probe looks, in the nine-patch's own pixels from its bottom-left corner, and what
/// it must see there.
struct Probe {
    int x, y;
    Color4B expected;
};

/// A nine-patch picture painted in its nine parts: each corner its own colour (top-left red,
/// top-right yellow, bottom-left magenta, bottom-right white), the edges green, the centre
/// blue. `insets` is the centre, origin at the top-left, y down, as the node takes them.
Color4B patchColor(int x, int y, const Rect& insets) {
    const int left = static_cast<int>(insets.getMinX()), right = static_cast<int>(insets.getMaxX());
    const int top = static_cast<int>(insets.getMinY()), bottom = static_cast<int>(insets.getMaxY());
    const int column = x < left ? 0 : (x < right ? 1 : 2);
    const int row = y < top ? 0 : (y < bottom ? 1 : 2);
    if (column == 1 && row == 1) return BLUE;
    if (column == 1 || row == 1) return GREEN;
    if (row == 0) return column == 0 ? RED : YELLOW;
    return column == 0 ? MAGENTA : WHITE;
}

/// The probes that show corners of their full pixel size at a content size that has room
/// for them: each corner's outermost and innermost pixel, the edge pixels just past it, the
/// centre's corners, and the pixels just outside the node.
std::vector<Probe> fullCornerProbes(int w, int h, int left, int right, int top, int bottom) {
    return {
        {0, 0, MAGENTA}, {left - 1, bottom - 1, MAGENTA}, {left, 0, GREEN}, {0, bottom, GREEN},
        {w - 1, 0, WHITE}, {w - right, bottom - 1, WHITE}, {w - right - 1, 0, GREEN}, {w - 1, bottom, GREEN},
        {0, h - 1, RED}, {left - 1, h - top, RED}, {left, h - 1, GREEN}, {0, h - top - 1, GREEN},
        {w - 1, h - 1, YELLOW}, {w - right, h - top, YELLOW}, {w - right - 1, h - 1, GREEN}, {w - 1, h - top - 1, GREEN},
        {left, bottom, BLUE}, {w - right - 1, h - top - 1, BLUE},
        {-1, -1, BLACK}, {w, h, BLACK}, {w, 0, BLACK}, {0, h, BLACK},
    };
}

constexpr int PATCH_SIZE = 30;

class Scale9SpriteTest : public PixelStage {
protected:
    /// A 30 x 30 nine-patch picture cut at `insets`, as a frame of its own.
    SpriteFrame* patchFrame(const Rect& insets) {
        return SpriteFrame::create(paintTexture(PATCH_SIZE, PATCH_SIZE, [&](int x, int y) {
            return patchColor(x, y, insets);
        }));
    }

    /// Places the patch's bottom-left corner at (10, 10) of the scene at the given size.
    void show(Scale9Sprite* patch, Size size) {
        patch->setAnchorPoint(Vec2(0, 0));
        patch->setPosition(10, 10);
        patch->setPreferredSize(size);
        scene_->addChild(patch);
        canvas_.drawFrame();
    }

    void expectProbes(const std::vector<Probe>& probes) {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(::testing::Message() << "at (" << probe.x << ", " << probe.y << ")");
            EXPECT_EQ(sceneColor(10 + probe.x, 10 + probe.y), probe.expected);
        }
    }
};

TEST_F(Scale9SpriteTest, KeepsCornersAtTheirPixelSizeWhileStretchingEdgesAndCentre) {
    // Left 4, right 10, top 6, bottom 12 pixels: every cap differs, so a flipped axis shows.
    const Rect uneven(4, 6, 16, 12);
    const Rect thirds(10, 10, 10, 10);
    struct Case {
        const char* name;
        Rect painted;
        Rect given;
        Size size;
        int left, right, top, bottom;
    };
    const Case cases[] = {
        {"at the picture's own size", uneven, uneven, {30, 30}, 4, 10, 6, 12},
        {"larger both ways", uneven, uneven, {100, 60}, 4, 10, 6, 12},
        {"long and low", uneven, uneven, {180, 40}, 4, 10, 6, 12},
        {"empty insets cut in thirds", thirds, Rect(), {70, 50}, 10, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        Scale9Sprite* patch = Scale9Sprite::createWithSpriteFrame(patchFrame(c.painted), c.given);
        ASSERT_NE(patch, nullptr);
        show(patch, c.size);
        expectProbes(fullCornerProbes(static_cast<int>(c.size.width), static_cast<int>(c.size.height), c.left, c.right,
                                      c.top, c.bottom));
        EXPECT_EQ(canvas_.renderer().getFrameStats().drawCalls, 1u) << "nine quads, one batch";
        EXPECT_EQ(canvas_.renderer().getFrameStats().triangles, 18u);
    }
}

TEST_F(Scale9SpriteTest, ShrinksCornersInProportionWhenTheSizeCannotHoldThem) {
    const Rect uneven(4, 6, 16, 12);  // caps: left 4 + right 10 across, bottom 12 + top 6 up
    struct Case {
        const char* name;
        Size size;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // Half of each cap both ways: left 2, right 5, bottom 6, top 3; no edge, no centre.
        {"narrow and low",
         {7, 9},
         {{0, 0, MAGENTA}, {1, 5, MAGENTA}, {2, 0, WHITE}, {6, 5, WHITE}, {0, 6, RED}, {1, 8, RED}, {2, 6, YELLOW},
          {6, 8, YELLOW}, {7, 0, BLACK}, {0, 9, BLACK}}},
        // Across there is room; up, the caps halve to bottom 6 and top 3.
        {"wide and low",
         {50, 9},
         {{3, 5, MAGENTA}, {4, 0, GREEN}, {25, 5, GREEN}, {25, 6, GREEN}, {39, 0, GREEN}, {40, 5, WHITE}, {49, 0, WHITE},
          {3, 6, RED}, {40, 8, YELLOW}, {50, 4, BLACK}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        show(Scale9Sprite::createWithSpriteFrame(patchFrame(uneven), uneven), c.size);
        expectProbes(c.probes);
        for (int y = 0; y < static_cast<int>(c.size.height); ++y) {
            for (int x = 0; x < static_cast<int>(c.size.width); ++x) {
                ASSERT_NE(sceneColor(10 + x, 10 + y), BLUE) << "no centre at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(Scale9SpriteTest, CutsAFrameOfASheetByTheFramesOwnPixels) {
    // The patch sits at (33, 7) of a grey 70 x 44 sheet; no grey may show at any of its borders.
    const Rect insets(10, 10, 10, 10);
    Texture* sheet = paintTexture(70, 44, [&](int x, int y) {
        bool inside = x >= 33 && x < 33 + PATCH_SIZE && y >= 7 && y < 7 + PATCH_SIZE;
        return inside ? patchColor(x - 33, y - 7, insets) : Color4B(128, 128, 128, 255);
    });
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFrame(SpriteFrame::create(sheet, SDL_Rect{33, 7, PATCH_SIZE, PATCH_SIZE}, Size(30, 30), Vec2()),
                         "panel.png");
    Scale9Sprite* patch = Scale9Sprite::createWithSpriteFrameName("panel.png", insets);
    cache.removeSpriteFrames();
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->getContentSize(), Size(30, 30)) << "starts at the frame's size";

    show(patch, Size(90, 50));
    std::vector<Probe> probes = fullCornerProbes(90, 50, 10, 10, 10, 10);
    probes.insert(probes.end(), {{45, 0, GREEN}, {45, 49, GREEN}, {0, 25, GREEN}, {89, 25, GREEN}});
    expectProbes(probes);
}

TEST_F(Scale9SpriteTest, DrawsNothingForAMissingPictureAndMagentaWhenVerbose) {
    Scale9Sprite* patch = Scale9Sprite::create("graphics/nowhere9.png", Rect(10, 10, 1, 1));
    ASSERT_NE(patch, nullptr);
    EXPECT_TRUE(patch->isMissing());
    EXPECT_EQ(patch->getContentSize(), Sprite::MISSING_SIZE);

    show(patch, Size(40, 20));
    EXPECT_EQ(sceneColor(30, 20), BLACK);
    Log::setVerbose(true);
    canvas_.drawFrame();
    Log::setVerbose(false);
    EXPECT_EQ(sceneColor(10, 10), MAGENTA);
    EXPECT_EQ(sceneColor(49, 29), MAGENTA) << "the whole node, corners included";
    EXPECT_EQ(sceneColor(50, 30), BLACK);
}

class Scale9SpriteScreenshotTest : public PixelStage {
protected:
    Scale9SpriteScreenshotTest() : PixelStage(320, 200) {}
};

TEST_F(Scale9SpriteScreenshotTest, MatchesItsReferenceAtThreeSizesAndASmallOne) {
    // A rounded panel: a dark orange rim, a yellow face darkening downwards, clear corners.
    constexpr int SIZE = 48;
    constexpr float RADIUS = 14;
    Texture* panel = paintTexture(SIZE, SIZE, [&](int x, int y) {
        float dx = std::max({RADIUS - (x + 0.5f), (x + 0.5f) - (SIZE - RADIUS), 0.0f});
        float dy = std::max({RADIUS - (y + 0.5f), (y + 0.5f) - (SIZE - RADIUS), 0.0f});
        float outside = std::hypot(dx, dy) - RADIUS;
        if (outside > 0) return Color4B(0, 0, 0, 0);
        if (outside > -4) return Color4B(170, 70, 10, 255);
        auto shade = static_cast<std::uint8_t>(250 - 60 * y / SIZE);
        return Color4B(255, shade, 40, 255);
    });
    panel->setFilter(TextureFilter::LINEAR);
    const Rect insets(16, 16, 16, 16);
    struct Placement {
        Vec2 position;
        Size size;
    };
    const Placement placements[] = {{{10, 130}, {60, 60}}, {{90, 140}, {220, 50}}, {{10, 10}, {40, 110}}, {{90, 40}, {24, 24}}};
    for (const Placement& p : placements) {
        Scale9Sprite* patch = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(panel), insets);
        patch->setAnchorPoint(Vec2(0, 0));
        patch->setPosition(p.position);
        patch->setPreferredSize(p.size);
        scene_->addChild(patch);
    }
    canvas_.drawFrame();
    const std::string actual = Tavrino::testing::temporaryImagePath("nine-patch-sizes.png");
    ASSERT_TRUE(canvas_.savePng(actual));
    Tavrino::testing::expectMatchesReference(actual, "nine-patch-sizes.png");
}

}  // namespace
}  // namespace engine
