/*
 * Checks how a surface in pixels is turned into a visible area of fixed height in design units,
 * with the width following the surface's shape.
 */
#include "engine/base/DesignResolution.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DesignResolution, KeepsTheHeightAndFollowsTheAspectRatio) {
    struct Case {
        Size surface;
        float visibleWidth;
        float pixelsPerUnit;
    };
    // For 960 x 540 the scale is 540 / 1080 = 0.5 pixels per unit, and the visible width is 960 /
    // 0.5 = 1920 units.
    const Case cases[] = {
        {{960, 540}, 1920, 0.5f},
        {{1920, 1080}, 1920, 1},
        {{1080, 1920}, 607.5f, 1920.0f / 1080},
        {{800, 800}, 1080, 800.0f / 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.surface.width << "x" << c.surface.height);
        DesignResolution view = DesignResolution::fixedHeight(c.surface, 1080);
        EXPECT_FLOAT_EQ(view.visibleSize.height, 1080);
        EXPECT_FLOAT_EQ(view.visibleSize.width, c.visibleWidth);
        EXPECT_FLOAT_EQ(view.pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_EQ(view.visibleOrigin, Vec2(0, 0));
    }
}

TEST(DesignResolution, SurvivesASurfaceWithoutArea) {
    DesignResolution view = DesignResolution::fixedHeight(Size(0, 0), 1080);
    EXPECT_FLOAT_EQ(view.visibleSize.height, 1080);
    // A height of 0 would give a scale of 0, and the width could not be divided by it; the scale
    // falls back to 1.
    EXPECT_FLOAT_EQ(view.pixelsPerUnit, 1);
}

}  // namespace
}  // namespace engine
