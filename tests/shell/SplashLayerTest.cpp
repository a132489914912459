// The splash's picture: which decoded copy of the built asset tree it shows for a window, and
// that every copy is the splash itself at its size.
#include "shell/SplashLayer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/DecodedPicture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

// Lets unique_ptr free the surface on each way out of a test, including the early return of a
// failed ASSERT.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// For 540 this gives "graphics/common/splash-540.pixels", which serves both as the asset's path
// and as its key in the texture cache.
std::string copyOf(int size) { return "graphics/common/splash-" + std::to_string(size) + ".pixels"; }

/// The mean red, green, blue and alpha of a picture given as bytes in the order `offsets` names.
std::array<double, 4> meanColour(const std::uint8_t* pixels, std::size_t count, std::array<int, 4> offsets) {
    std::array<double, 4> sums{};
    for (std::size_t i = 0; i < count; ++i) {
        // Each pixel takes four bytes, and offsets says where a channel stands among them: with
        // {2, 1, 0, 3} red is read from the third byte and blue from the first.
        for (int channel = 0; channel < 4; ++channel) sums[channel] += pixels[i * 4 + offsets[channel]];
    }
    // The count must be above zero, as it is the divisor.
    for (double& sum : sums) sum /= static_cast<double>(count);
    return sums;
}

TEST(SplashPicture, TheSmallestCopyAtLeastAsBigAsItIsDrawnElseTheBiggest) {
    struct Case {
        float pixels;
        int copy;
    };
    // The values sit on and around the edges: 540 still takes the 540 copy, 540.5 already needs
    // 720, and 2160 is beyond the biggest, so it gets 1080.
    for (const Case& c : {Case{180, 540}, Case{540, 540}, Case{540.5f, 720}, Case{720, 720}, Case{1000, 1080},
                          Case{1080, 1080}, Case{2160, 1080}}) {
        EXPECT_EQ(SplashLayer::pictureFor(c.pixels), copyOf(c.copy)) << c.pixels;
    }
}

TEST(SplashPicture, EveryCopyIsTheSplashAtItsSize) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // A path that cannot be resolved becomes an empty string, so the load fails and the assert
    // below reports it.
    Surface png(IMG_Load(files.resolveAssetPath(SplashLayer::SPLASH_IMAGE).valueOr("").c_str()));
    ASSERT_TRUE(png) << IMG_GetError();
    // RGBA32 means the bytes R, G, B, A in memory whatever the machine's byte order, which is what
    // the offsets {0, 1, 2, 3} rely on.
    Surface rgba(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    // meanColour reads the pixels as one unbroken run, so the rows must have no padding between
    // them.
    ASSERT_EQ(rgba->pitch, rgba->w * 4);
    const auto pictureMean = meanColour(static_cast<const std::uint8_t*>(rgba->pixels),
                                        static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h), {0, 1, 2, 3});
    // Scaling a picture hardly moves its mean colour, so copies of different sizes can all be held
    // against the one mean of the original.
    for (int size : SplashLayer::DECODED_SIZES) {
        SCOPED_TRACE(size);
        auto copy = files.getDataFromFile(copyOf(size));
        ASSERT_TRUE(copy) << "not built: " << copyOf(size);
        const std::size_t pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
        // Also guards the read below: for 540 there must be 540 * 540 * 4 = 1166400 bytes after
        // the header.
        ASSERT_EQ(copy->size(), engine::DecodedPicture::HEADER_SIZE + pixels * 4) << "a square of the size it is named";
        // Stored B, G, R, A: drawn the other way round the orange ball would come out blue.
        const auto copyMean = meanColour(copy->data() + engine::DecodedPicture::HEADER_SIZE, pixels, {2, 1, 0, 3});
        // The tolerance is 1.5 on a scale of 0 to 255, room for the rounding that scaling brings.
        for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(copyMean[channel], pictureMean[channel], 1.5) << channel;
    }
}

class SplashLayerTest : public TemporaryUserData {
protected:
    /// The side in pixels of the picture the splash shows.
    static int shownSize(engine::Sprite& picture) {
        engine::Texture* texture = picture.getTexture();
        // A picture without a texture counts as 0, which fails the size checks instead of crashing
        // them.
        return texture ? texture->getPixelWidth() : 0;
    }
    static engine::Sprite* pictureOf(SplashLayer& splash) {
        for (engine::Node* child : splash.getChildren()) {
            // The first child that is a sprite is taken, so a sprite added to the splash ahead of
            // the picture would be measured in its place.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
        }
        return nullptr;
    }
};

TEST_F(SplashLayerTest, ShowsTheCopyForTheWindowAndTakesAnotherWhenItsSizeChanges) {
    // A window 540 high, so the smallest copy is just big enough.
    test::RunningScene stage(engine::Size(960, 540));
    SplashLayer* splash = SplashLayer::create();
    stage.scene->addChild(splash);
    engine::Sprite* picture = pictureOf(*splash);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(shownSize(*picture), 540);
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey(copyOf(540)), nullptr);

    engine::Director::getInstance().setSurfaceSize(engine::Size(1920, 1080));
    // No frame runs between the resize and this check, so the splash must change its picture
    // within the call itself.
    EXPECT_EQ(shownSize(*picture), 1080);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(copyOf(540)), nullptr) << "the first copy let go";
    const engine::Rect shown = picture->getBoundingBox();
    EXPECT_NEAR(shown.size.height, engine::Director::getInstance().getVisibleSize().height, 0.01f) << "fills the height";

    // Slightly past the splash's time, so that it has gone and its last copy should have left the
    // cache with it.
    stage.frames(SplashLayer::SHOWN_FOR + 0.05f);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(copyOf(1080)), nullptr)
        << "nothing after the splash shows its picture";
}

}  // namespace
}  // namespace Tavrino
