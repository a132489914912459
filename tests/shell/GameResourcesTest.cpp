#include "shell/GameResources.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "presentation/BallView.h"

namespace Tavrino {
namespace {

TEST(GameResources, PicksTheSheetResolutionFromTheScreensPixelHeight) {
    struct Case {
        float height;
        const char* scale;
    };
    const Case cases[] = {{2160, "4x"}, {1440, "4x"}, {1439, "3x"}, {1080, "3x"}, {800, "3x"}, {799, "2x"},
                          {540, "2x"},  {539, "1x"},  {320, "1x"},  {0, "1x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(GameResources::resourceScaleFor(c.height), c.scale);
    }
    EXPECT_EQ(GameResources::levelSheet("3x"), "graphics/sand/3x/sprites.plist");
    EXPECT_EQ(GameResources::backgroundSheet("1x"), "graphics/sand/1x/background/sprites.plist");
}

TEST(GameResources, LoadsTheLevelSheetAndTheFlameForTheSurface) {
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Director& director = engine::Director::getInstance();
    const engine::Size before = director.getSurfaceSize();
    director.setSurfaceSize(engine::Size(960, 540));

    EXPECT_EQ(GameResources::load(), "2x");
    EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("even-bottomleft-corner.png"), nullptr);
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey(BallView::FLAME_TEXTURE), nullptr);

    director.setSurfaceSize(before);
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace Tavrino
