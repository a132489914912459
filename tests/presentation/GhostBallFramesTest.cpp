/*
 * Draws a white bar through GhostBallFrames into an offscreen window and reads the pixels back, to
 * check opacity, turning and which pictures are kept between frames. The fixture builds a
 * transform for the bar, draws one frame and returns the canvas; the tests then compare red values
 * at chosen points with the number or the bytes of pictures held. The last test uses a renderer
 * without SDL behind it and counts triangles instead.
 */
#include "presentation/GhostBallFrames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/support/OffscreenWindow.h"

namespace Tavrino {
namespace {

using engine::AffineTransform;
using engine::Color4B;

constexpr int SIDE = 64;
constexpr float CENTRE = SIDE / 2.0f;
constexpr std::uint8_t OPACITY = 110;

/// A white bar 16 × 4 pixels on a black canvas: turned, it shows which way it points.
class GhostBallFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test draws without a
        // window.
        ASSERT_TRUE(window_.isOpen()) << SDL_GetError();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        bar_ = engine::Sprite::createWithTexture(engine::Texture::createFromSurface(surface));
        SDL_FreeSurface(surface);
        ASSERT_TRUE(bar_ && !bar_->isMissing());
    }

    /// The bar centred on the canvas, turned by `degrees` and scaled by `scale`.
    static AffineTransform placed(float degrees, float scale = 1, float x = CENTRE, float y = CENTRE) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const AffineTransform turn{std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
        // The rightmost step applies first: the bar's middle (8, 2) goes to the origin, is scaled
        // and turned there, and then moves to (x, y). Without that first step the bar would turn
        // about its corner.
        return AffineTransform::translation(x, y) * turn * AffineTransform::scale(scale, scale) *
               AffineTransform::translation(-8, -2);
    }

    /// One frame with the bar drawn through the frames; the canvas as drawn.
    testing::Picture draw(const AffineTransform& transform, std::uint8_t alpha = 255) { return draw(frames_, transform, alpha); }
    testing::Picture draw(GhostBallFrames& frames, const AffineTransform& transform, std::uint8_t alpha = 255) {
        engine::Renderer& renderer = *engine::Director::getInstance().getRenderer();
        // Each frame starts from black, so what is read afterwards comes from this one draw.
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        frames.draw(renderer, 0, *bar_, transform, Color4B(255, 255, 255, alpha));
        renderer.endFrame();
        return window_.read();
    }

    static int redAt(const testing::Picture& picture, int x, int y) {
        // Four bytes a pixel, row by row, red first: in a canvas 64 wide, (10, 2) starts at (2 *
        // 64 + 10) * 4 = 552. With white on black, red equals the opacity drawn.
        return picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    }

    // Declared before the bar and the frames, so it is destroyed after them, and their textures go
    // while the window still exists.
    testing::OffscreenWindow window_{SIDE, SIDE};
    engine::RefPtr<engine::Sprite> bar_;
    GhostBallFrames frames_{OPACITY};
};

TEST_F(GhostBallFramesTest, DrawsTheLayerWithTheGhostsOpacityTimesItsOwn) {
    struct Case {
        std::uint8_t alpha;
        int expected;
    };
    // The two opacities multiply: 110 * 128 / 255 gives 55. The tolerance of 2 below allows for
    // rounding in blending.
    for (const Case& c : {Case{255, OPACITY}, Case{128, OPACITY * 128 / 255}}) {
        SCOPED_TRACE(int{c.alpha});
        const testing::Picture picture = draw(placed(0), c.alpha);
        EXPECT_NEAR(redAt(picture, SIDE / 2, SIDE / 2), c.expected, 2);
        // The lying bar reaches 2 pixels above and below the centre, so 6 below it is bare canvas.
        EXPECT_EQ(redAt(picture, SIDE / 2, SIDE / 2 + 6), 0) << "beside the bar";
    }
}

TEST_F(GhostBallFramesTest, TurnsTheLayerToTheNearestStepAndKeepsOnePictureAStep) {
    struct Case {
        float degrees;
        bool isUpright;
        std::size_t pictures;
    };
    // A step is 360 / 64 = 5.625 degrees.
    const Case cases[] = {{2, false, 1}, {360, false, 1}, {90, true, 2}, {-90, true, 2}, {10, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // New frames for each case, so the count is 1 for the upright start plus 1 if the turn
        // needed another picture.
        GhostBallFrames frames(OPACITY);
        draw(frames, placed(0));
        const testing::Picture picture = draw(frames, placed(c.degrees));
        // The bar reaches 8 pixels along its length but 2 across it, so a point 6 away is lit in
        // one direction only.
        EXPECT_EQ(redAt(picture, SIDE / 2 + 6, SIDE / 2) > 0, !c.isUpright) << "along the bar lying";
        EXPECT_EQ(redAt(picture, SIDE / 2, SIDE / 2 + 6) > 0, c.isUpright) << "along the bar standing";
        EXPECT_EQ(frames.size(), c.pictures);
    }
}

TEST_F(GhostBallFramesTest, MakesNothingForALayerOffScreen) {
    // Centred at x = -40, the bar spans -48 to -32, wholly left of the canvas.
    const testing::Picture picture = draw(placed(0, 1, -40, CENTRE));
    EXPECT_EQ(frames_.size(), 0u);
    EXPECT_EQ(redAt(picture, 0, SIDE / 2), 0);
}

TEST_F(GhostBallFramesTest, DropsItsPicturesWhenTheLayerShowsAtAnotherSize) {
    draw(placed(0));
    draw(placed(90));
    ASSERT_EQ(frames_.size(), 2u);
    const testing::Picture picture = draw(placed(0, 2));
    EXPECT_EQ(frames_.size(), 1u);
    // At its usual length the bar ends 8 pixels from the centre, at twice that 16, so a lit point
    // at 14 proves the new size.
    EXPECT_GT(redAt(picture, SIDE / 2 + 14, SIDE / 2), 0) << "the bar at twice its length";
}

TEST_F(GhostBallFramesTest, DrawsTheLayerAsItIsWherePicturesWouldOutgrowTheBudget) {
    // Room for one picture of the bar (18 x 6 pixels with its margin), not for two.
    GhostBallFrames frames(OPACITY, 600);
    draw(frames, placed(0));
    const std::size_t bytes = frames.getBytes();
    ASSERT_GT(bytes, 0u);
    // The turned bar needs a second picture, for which there is no room. The first one must stay,
    // and the bar must still appear.
    const testing::Picture picture = draw(frames, placed(90));
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames.getBytes(), bytes);
    EXPECT_NEAR(redAt(picture, SIDE / 2, SIDE / 2 + 6), OPACITY, 2) << "the bar standing, at the ghost's opacity";
}

TEST_F(GhostBallFramesTest, LeavesTheLayerToTheSpriteWithoutAnSdlRenderer) {
    engine::Renderer counting(nullptr);
    counting.setOutputSize(SIDE, SIDE);
    counting.beginFrame(Color4B(0, 0, 0, 255));
    frames_.draw(counting, 0, *bar_, placed(30), Color4B(255, 255, 255, 255));
    counting.endFrame();
    // Two triangles make one quad: the bar was drawn once, directly, and no picture was made for
    // it.
    EXPECT_EQ(counting.getFrameStats().triangles, 2u);
    EXPECT_EQ(frames_.size(), 0u);
}

}  // namespace
}  // namespace Tavrino
