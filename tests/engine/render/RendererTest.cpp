/*
 * Draws small scenes and single quads on a software canvas, then checks the frame counters and the
 * pixels. Scene tests hang nodes under scene_ and let drawFrame do the rest; quad tests call
 * beginFrame, drawQuad and endFrame themselves and read pixels after the frame is closed. Sprites
 * are placed in design units with y up, whereas raw quads use pixels with y down and corners in
 * the order bottom-left, bottom-right, top-left, top-right. The cutting arithmetic is also tested
 * alone, on bare vertices without a canvas.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/SoftwareCanvas.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using testing::SoftwareCanvas;

/// A 108 x 108 canvas: with the 1080-unit design height, one pixel is ten design units.
class RendererTest : public ::testing::Test {
protected:
    // The canvas exists before the Director is touched, and the design size is set before the
    // scene is created and run.
    RendererTest() : canvas_(108, 108) {
        Director::getInstance().setDesignResolutionSize(Director::DESIGN_RESOLUTION.width,
                                                        Director::DESIGN_RESOLUTION.height);
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }

    /// A picture of one colour; 10 pixels square draws a 100-unit sprite at its own size.
    Texture* solid(Color4B color, int side = 4) {
        SDL_Surface* surface = SoftwareCanvas::solidSurface(side, side, color);
        Texture* texture = Texture::createFromSurface(surface);
        SDL_FreeSurface(surface);
        return texture;
    }

    // Without a parent the sprite goes straight under the scene. The content size is fixed at 100
    // units, so a picture of 4 pixels is stretched to 10 on the canvas, while one of 10 pixels is
    // drawn 1:1.
    Sprite* addSprite(Texture* texture, Vec2 position, Node* parent = nullptr) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setContentSize(Size(100, 100));
        sprite->setPosition(position);
        (parent ? parent : scene_)->addChild(sprite);
        return sprite;
    }

    SoftwareCanvas canvas_;
    Scene* scene_ = nullptr;
};

TEST_F(RendererTest, BatchesByTextureInDrawingOrder) {
    // At their own size: a stretched picture is drawn from a copy of its own.
    Texture* red = solid(Color4B(255, 0, 0, 255), 10);
    Texture* blue = solid(Color4B(0, 0, 255, 255), 10);
    addSprite(red, Vec2(100, 100));
    addSprite(red, Vec2(300, 100));
    addSprite(blue, Vec2(500, 100));
    addSprite(red, Vec2(700, 100));
    canvas_.drawFrame();
    // Red, red, blue, red makes three runs of one texture: the last red can't join the first two
    // without being drawn before blue. Four quads of two triangles give the 8 below.
    EXPECT_EQ(canvas_.renderer().getFrameStats().drawCalls, 3u);
    EXPECT_EQ(canvas_.renderer().getFrameStats().triangles, 8u);
}

TEST_F(RendererTest, PlacesSpritesWithYUpInDesignUnits) {
    addSprite(solid(Color4B(255, 0, 0, 255)), Vec2(100, 100));  // centred 10 px from the left and the bottom
    canvas_.drawFrame();
    // Canvas rows count downward, so 100 units up is row 108 - 10 = 98, and the 10-pixel sprite
    // covers rows 93 to 103 or so. Row 97 is well inside it; row 10 would be hit if y were not
    // flipped.
    EXPECT_EQ(canvas_.pixel(10, 97), Color4B(255, 0, 0, 255));
    EXPECT_EQ(canvas_.pixel(10, 10).r, 0) << "nothing drawn near the top";
    EXPECT_EQ(canvas_.pixel(30, 97).r, 0);
}

TEST_F(RendererTest, SkipsInvisibleSubtreesAndSpritesOutsideTheView) {
    Texture* red = solid(Color4B(255, 0, 0, 255));
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene_->addChild(hidden);
    addSprite(red, Vec2(500, 500), hidden);
    addSprite(red, Vec2(-500, 500));
    addSprite(red, Vec2(500, 5000));
    canvas_.drawFrame();
    EXPECT_EQ(canvas_.renderer().getFrameStats().drawCalls, 0u);
    // Two, not three: the sprite under the hidden node is skipped with its parent and doesn't
    // count as culled. The other two are visible nodes whose quads lie outside the view.
    EXPECT_EQ(canvas_.renderer().getFrameStats().culledQuads, 2u);
}

TEST_F(RendererTest, ClipsToTheInnermostRectangleAndBreaksBatchesThere) {
    Renderer& renderer = canvas_.renderer();
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    const SDL_FPoint corners[4] = {{0, 108}, {108, 108}, {0, 0}, {108, 0}};
    const SDL_FPoint uv[4] = {};
    renderer.pushClip(SDL_Rect{0, 0, 60, 108});
    // The two clips intersect: x 0 to 60 with x 40 to 100, and y 0 to 108 with y 0 to 50, leave x
    // 40 to 60 and y 0 to 50. The pixels checked below probe that area and three places beside it.
    renderer.pushClip(SDL_Rect{40, 0, 60, 50});
    EXPECT_TRUE(renderer.drawQuad(nullptr, BlendMode::NORMAL, corners, uv, SDL_Color{0, 255, 0, 255}));
    renderer.popClip();
    renderer.popClip();
    renderer.pushClip(SDL_Rect{200, 0, 10, 10});  // wholly outside the surface
    // With nothing of the clip on the surface, drawQuad reports false and adds no draw call, which
    // is why the count below is 1 after two quads.
    EXPECT_FALSE(renderer.drawQuad(nullptr, BlendMode::NORMAL, corners, uv, SDL_Color{0, 0, 255, 255}));
    renderer.popClip();
    renderer.endFrame();

    EXPECT_EQ(renderer.getFrameStats().drawCalls, 1u);
    EXPECT_EQ(canvas_.pixel(45, 10).g, 255) << "inside both clips";
    EXPECT_EQ(canvas_.pixel(20, 10).g, 0) << "inside the outer clip only";
    EXPECT_EQ(canvas_.pixel(70, 10).g, 0) << "inside the inner clip only";
    EXPECT_EQ(canvas_.pixel(45, 60).g, 0) << "below the inner clip";
}

TEST_F(RendererTest, FlipsAndFadesSprites) {
    // Left half red, right half blue; flipped, blue comes first.
    SDL_Surface* surface = SoftwareCanvas::solidSurface(2, 1, Color4B(255, 0, 0, 255));
    // Index 1 is the right-hand pixel of the 2 x 1 picture; the cast relies on the surface having
    // 4 bytes a pixel.
    static_cast<Uint32*>(surface->pixels)[1] = SDL_MapRGBA(surface->format, 0, 0, 255, 255);
    RefPtr<Texture> halves = Texture::createFromSurface(surface);
    SDL_FreeSurface(surface);
    // Two texels are stretched over 40 pixels; smooth filtering would mix red and blue around the
    // middle, and the exact colours below need clean halves.
    halves->setFilter(TextureFilter::NEAREST);

    Sprite* flipped = addSprite(halves.get(), Vec2(540, 540));
    flipped->setContentSize(Size(400, 400));
    flipped->setFlippedX(true);
    Sprite* faded = addSprite(halves.get(), Vec2(540, 100));
    faded->setOpacity(0);
    canvas_.drawFrame();
    // The sprite is 40 pixels wide around column 54, so it spans 34 to 74. Column 40 lies in its
    // left half, red in the picture and blue once flipped; column 68 lies in the right half.
    EXPECT_EQ(canvas_.pixel(40, 54), Color4B(0, 0, 255, 255));
    EXPECT_EQ(canvas_.pixel(68, 54), Color4B(255, 0, 0, 255));
    EXPECT_EQ(canvas_.pixel(40, 98).r, 0) << "an opacity of zero draws nothing visible";
}

TEST_F(RendererTest, ColorLayerFillsItsContentRectangle) {
    ColorLayer* layer = ColorLayer::create(Color4B(0, 255, 0, 255), 540, 1080);
    scene_->addChild(layer);
    canvas_.drawFrame();
    // A width of 540 units is 54 pixels, so column 20 is inside the layer and column 80 outside.
    EXPECT_EQ(canvas_.pixel(20, 50), Color4B(0, 255, 0, 255));
    EXPECT_EQ(canvas_.pixel(80, 50).g, 0);
}

TEST_F(RendererTest, ShadesUprightFlatQuadsAlongTheirRampAndBlendsTranslucentOnes) {
    struct Case {
        const char* name;
        SDL_Color top, bottom;  ///< the ramp, drawn over a grey background
        SDL_Color expectedTop, expectedMiddle, expectedBottom;
    };
    const Case cases[] = {
        {"opaque ramp", {0, 0, 0, 255}, {200, 100, 0, 255}, {1, 0, 0, 255}, {100, 50, 0, 255}, {199, 99, 0, 255}},
        {"one colour", {10, 20, 30, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"half transparent", {255, 255, 255, 128}, {255, 255, 255, 128}, {191, 191, 191, 255}, {191, 191, 191, 255},
         {191, 191, 191, 255}},
    };
    // Allows 2 steps a channel for the rasteriser's rounding. The channels are promoted to int
    // before subtracting, so a negative difference doesn't wrap.
    auto near = [](Color4B actual, SDL_Color expected) {
        return std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
               std::abs(actual.b - expected.b) <= 2;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renderer& renderer = canvas_.renderer();
        renderer.beginFrame(Color4B(128, 128, 128, 255));
        const SDL_FPoint corners[4] = {{0, 100}, {108, 100}, {0, 0}, {108, 0}};
        const SDL_FPoint uv[4] = {};
        // Colours follow the corner order, bottom pair first; swapping the pairs would turn the
        // ramp upside down.
        const SDL_Color colors[4] = {c.bottom, c.bottom, c.top, c.top};
        EXPECT_TRUE(renderer.drawQuad(nullptr, BlendMode::NORMAL, corners, uv, colors));
        renderer.endFrame();
        // The quad is 100 rows high, so rows 0, 50 and 99 sit at its two ends and its middle: red
        // going from 0 to 200 reads about 1, 100 and 199. For the translucent case, white at 128
        // of 255 over grey 128 gives 128 + 128 * 127 / 255, about 191.
        EXPECT_PRED2(near, canvas_.pixel(54, 0), c.expectedTop);
        EXPECT_PRED2(near, canvas_.pixel(54, 50), c.expectedMiddle);
        EXPECT_PRED2(near, canvas_.pixel(54, 99), c.expectedBottom);
        EXPECT_EQ(canvas_.pixel(54, 104), Color4B(128, 128, 128, 255)) << "below the quad";
    }
}

TEST_F(RendererTest, DrawsAPictureCrossingTheEdgeOfTheTargetUnshifted) {
    // Columns of a picture 40 pixels wide, each a shade of its own, drawn 1:1 from 20 pixels
    // left of the target and, blown up, from far outside it.
    SDL_Surface* surface = SoftwareCanvas::solidSurface(40, 1, Color4B(0, 0, 0, 255));
    // Six steps a column keep the last shade, 39 * 6 = 234, within a byte and still tell
    // neighbouring columns apart.
    for (int x = 0; x < 40; ++x) static_cast<Uint32*>(surface->pixels)[x] = SDL_MapRGBA(surface->format, x * 6, 0, 0, 255);
    RefPtr<Texture> shades = Texture::createFromSurface(surface);
    SDL_FreeSurface(surface);
    shades->setFilter(TextureFilter::NEAREST);

    Renderer& renderer = canvas_.renderer();
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const SDL_FPoint atOneToOne[4] = {{-20, 10}, {20, 10}, {-20, 0}, {20, 0}};
    // White leaves the texture's own colours unchanged, so the pixels can be compared with the
    // shades directly.
    renderer.drawQuad(shades.get(), BlendMode::NORMAL, atOneToOne, uv, SDL_Color{255, 255, 255, 255});
    const SDL_FPoint blownUp[4] = {{-2000, 60}, {2000, 60}, {-2000, 50}, {2000, 50}};  // 100 pixels a column
    renderer.drawQuad(shades.get(), BlendMode::NORMAL, blownUp, uv, SDL_Color{255, 255, 255, 255});
    renderer.endFrame();
    for (int x : {0, 5, 19}) {
        SCOPED_TRACE(x);
        // The picture starts 20 pixels left of the target, so pixel x shows column x + 20: pixel 0
        // has shade 120 and pixel 19 has 234. The tolerance of 6 is one column.
        EXPECT_NEAR(canvas_.pixel(x, 5).r, (x + 20) * 6, 6) << "the column drawn there";
    }
    EXPECT_EQ(canvas_.pixel(25, 5).r, 0) << "right of the picture";
    // The picture starts at -2000 with 100 pixels a column, so column 20 covers pixels 0 to 100,
    // and pixel 50 is in its middle.
    EXPECT_NEAR(canvas_.pixel(50, 55).r, 20 * 6, 6) << "the middle column of the blown-up picture";
}

TEST(RendererCut, KeepsOfAPictureCrossingTheAreaOnlyWhatLiesInsideOrWithinATexel) {
    // A 40 x 10 picture over the 100 x 100 area; corners bottom-left, bottom-right, top-left, top-right.
    struct Case {
        const char* name;
        float left, right, top, bottom;
        // What is left of the quad, and of the picture (in texels) it shows.
        float keptLeft, keptRight, keptTop, keptBottom, firstTexel, lastTexel;
    };
    // Where a cut falls inside a texel, the kept part grows outward to that texel's edge. In "cut
    // between texels" the area's edges at 0 and 100 fall on texels 20.5 and 21.5, so 20 to 22 are
    // kept and the quad runs from -50 to 150, past the area on both sides. Cutting at the exact
    // edge would shift the picture under nearest-texel sampling.
    const Case cases[] = {
        {"inside", 10, 50, 20, 30, 10, 50, 20, 30, 0, 40},
        {"1:1 across the left edge", -20, 20, 0, 10, 0, 20, 0, 10, 20, 40},
        {"two pixels a texel across the right edge", 60, 140, 0, 10, 60, 100, 0, 10, 0, 20},
        // 100 pixels a texel: whole texels only, so the picture keeps its place.
        {"blown up across both edges", -2000, 2000, 0, 10, 0, 100, 0, 10, 20, 21},
        {"blown up, cut between texels", -2050, 1950, 0, 10, -50, 150, 0, 10, 20, 22},
        {"blown up, one edge", -250, 3750, 95, 105, -50, 150, 95, 100, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Vertex vertices[4] = {{{c.left, c.bottom}, {}, {0, 1}},
                                  {{c.right, c.bottom}, {}, {1, 1}},
                                  {{c.left, c.top}, {}, {0, 0}},
                                  {{c.right, c.top}, {}, {1, 0}}};
        // The last two arguments are the picture's size in texels, needed to find the texel edges
        // from coordinates that run from 0 to 1.
        Renderer::cutToArea(vertices, SDL_Rect{0, 0, 100, 100}, 40, 10);
        // Vertices 0 and 3 are opposite corners, bottom-left and top-right, so between them they
        // give the four edges of what was kept.
        EXPECT_FLOAT_EQ(vertices[0].position.x, c.keptLeft);
        EXPECT_FLOAT_EQ(vertices[3].position.x, c.keptRight);
        EXPECT_FLOAT_EQ(vertices[3].position.y, c.keptTop);
        EXPECT_FLOAT_EQ(vertices[0].position.y, c.keptBottom);
        // Texture coordinates are fractions of the width, so multiplying by 40 turns them back
        // into texels; the tolerance absorbs float rounding.
        EXPECT_NEAR(vertices[0].tex_coord.x * 40, c.firstTexel, 1e-3);
        EXPECT_NEAR(vertices[3].tex_coord.x * 40, c.lastTexel, 1e-3);
    }
}

TEST(RendererVeil, ALargeTranslucentFillBlendsEveryPixelItCoversAndNoOther) {
    // Larger than one veil tile each way, with partial tiles at the right and bottom edges.
    SoftwareCanvas canvas(600, 300);
    Renderer& renderer = canvas.renderer();
    renderer.beginFrame(Color4B(0, 0, 200, 255));
    const SDL_FPoint corners[4] = {{10, 290}, {590, 290}, {10, 5}, {590, 5}};
    const SDL_FPoint uv[4] = {};
    const SDL_Color haze{255, 255, 255, 102};
    const SDL_Color colors[4] = {haze, haze, haze, haze};
    EXPECT_TRUE(renderer.drawQuad(nullptr, BlendMode::NORMAL, corners, uv, colors));
    renderer.endFrame();
    // 102 of 255 white over (0, 0, 200): 102 and 222, give or take SDL's rounding.
    int wrong = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 600; ++x) {
            // The right and bottom edges are exclusive: columns 10 to 589 and rows 5 to 289 are
            // covered. A seam or an overlap between tiles would show as a pixel blended zero times
            // or twice.
            const bool covered = x >= 10 && x < 590 && y >= 5 && y < 290;
            const Color4B expected = covered ? Color4B(102, 102, 222, 255) : Color4B(0, 0, 200, 255);
            const Color4B actual = canvas.pixel(x, y);
            if (std::abs(actual.r - expected.r) > 1 || std::abs(actual.g - expected.g) > 1 ||
                std::abs(actual.b - expected.b) > 1) {
                // Counting gives one failure with a total, rather than up to 180000 separate
                // messages.
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
