/*
 * Checks how a ball skin becomes a node: one child for each texture layer, placed and scaled over
 * its rectangle of a ball one block wide. The picture depends on the surface height and on whether
 * the ball looks sad, so the fixtures swap the asset folder and the surface size and put both
 * back. Further tests read the layers of the built-in skins and run their animations in a live
 * scene, frame by frame. Those animations act on the first child, while the face above it has none
 * of its own.
 */
#include "presentation/ZaziSkinDrawer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "presentation/BallZazi.h"
#include "presentation/DefaultZaziSkin.h"
#include "presentation/HypnoticZazi.h"
#include "presentation/NeonZazi.h"
#include "progress/ZaziSkinImpl.h"
#include "shell/ui/TTUSizing.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

// The middle of the ball, given to the drawer as the anchor; the layers' rectangles are measured
// from this point.
const Vec2 CENTRE(0.5f, 0.5f);

/// Pretends the drawing surface has another size for the test's lifetime.
class SurfaceSize {
public:
    // The old size is read in the initialiser, before the body replaces it.
    explicit SurfaceSize(Size pixels) : previous_(Director::getInstance().getSurfaceSize()) {
        Director::getInstance().setSurfaceSize(pixels);
    }
    // Runs at the end of each pass of a loop and also when a failed ASSERT leaves the test early,
    // so the changed size can't reach later tests.
    ~SurfaceSize() { Director::getInstance().setSurfaceSize(previous_); }

private:
    Size previous_;
};

/// Pictures of the default skin whose pixel widths tell them apart: the normal look 10 wide at
/// ".png" and 20 at "@2x.png", the sad look 30 and 60. A sprite sized to the ball (1 block)
/// is scaled by 1 / its picture's width.
class ZaziSkinPictures : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "graphics/yobas");
        writePicture("graphics/yobas/zazi.png", 10);
        writePicture("graphics/yobas/zazi@2x.png", 20);
        writePicture("graphics/yobas/zazi-butthurt.png", 30);
        writePicture("graphics/yobas/zazi-butthurt@2x.png", 60);
        // The root is remembered before it is replaced, since TearDown needs the old one.
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(root_.path().string());
        // Textures cached earlier could hide the pictures written above, and the widths would then
        // tell nothing.
        engine::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        // The test pictures leave the cache as well, so that later tests load from the restored
        // root.
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // Saves a square picture that is never painted, because only its width matters here. A failed
    // ASSERT leaves just this helper; SetUp goes on, with the failure recorded.
    void writePicture(const std::string& assetPath, int width) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, width, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(IMG_SavePNG(surface, (root_ / assetPath).c_str()), 0);
        SDL_FreeSurface(surface);
    }

private:
    Tavrino::testing::TestFolder root_{"tavrino-skins"};
    std::string previousRoot_;
};

TEST(ZaziSkinDrawer, DrawsASkinWithoutLayersAsAnEmptyBlock) {
    ZaziSkinImpl skin;
    RefPtr<Node> node = ZaziSkinDrawer(&skin).toNode(CENTRE);
    ASSERT_NE(node, nullptr);
    // The block keeps its size of 1 × 1 without any child to measure it by.
    EXPECT_EQ(node->getContentSize(), Size(1, 1));
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(ZaziSkinPictures, PicksThePictureForTheSurfaceAndTheLook) {
    struct Case {
        float surfaceHeight;
        bool butthurt;
        float pictureWidth;
    };
    // The heights 801 and 800 stand on either side of the limit: the larger picture is used only
    // above 800. The last number is the width in pixels of the picture expected.
    const Case cases[] = {
        {1080, false, 20}, {801, false, 20}, {800, false, 10}, {720, false, 10},
        {1080, true, 60},  {720, true, 30},
    };
    DefaultZaziSkin skin;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.surfaceHeight << (c.butthurt ? " sad" : ""));
        SurfaceSize surface(Size(c.surfaceHeight, c.surfaceHeight));
        // Drawn while the pretended surface is in force, because the choice of picture depends on
        // it.
        ZaziSkinDrawer drawer(&skin);
        drawer.setButthurt(c.butthurt);
        RefPtr<Node> node = drawer.toNode(CENTRE);
        ASSERT_EQ(node->getChildrenCount(), 1u);
        const Node* ball = node->getChildren()[0];
        // The scale gives away which picture was loaded: 1 / 20 = 0.05 for the large normal look,
        // 1 / 30 for the small sad one.
        EXPECT_FLOAT_EQ(ball->getScaleX(), 1 / c.pictureWidth);
        const Size drawn = TTU::getRealSpriteSize(ball);
        EXPECT_FLOAT_EQ(drawn.width, 1);
        EXPECT_FLOAT_EQ(drawn.height, 1);
    }
}

TEST(ZaziSkinDrawer, PlacesEachLayerOverItsRectangleOfTheBall) {
    ZaziSkinImpl skin;
    skin.setName("Half");
    skin.addLayer({engine::Rect(-0.5f, -0.5f, 1, 1), "graphics/yobas/none", "graphics/yobas/none-sad", true});
    // This rectangle runs from y 0 to 0.5 around the ball's centre, so its own centre is at 0 +
    // 0.5 / 2 = 0.25, the height checked below.
    skin.addLayer({engine::Rect(-0.5f, 0, 1, 0.5f), "graphics/yobas/cap", "graphics/yobas/cap", false});
    RefPtr<Node> node = ZaziSkinDrawer(&skin).toNode(CENTRE);
    ASSERT_EQ(node->getChildrenCount(), 2u);
    const Node* whole = node->getChildren()[0];
    const Node* cap = node->getChildren()[1];
    EXPECT_EQ(whole->getPosition(), Vec2(0, 0));
    EXPECT_EQ(cap->getPosition(), Vec2(0, 0.25f)) << "the upper half of the ball";
    EXPECT_EQ(cap->getAnchorPoint(), CENTRE);
    const Size capSize = TTU::getRealSpriteSize(cap);
    EXPECT_FLOAT_EQ(capSize.width, 1);
    EXPECT_FLOAT_EQ(capSize.height, 0.5f);
    // Each sprite points to the skin's own layer object and not to a copy, so the pointer is good
    // only as long as the skin keeps that layer.
    EXPECT_EQ(whole->getUserData(), skin.getTextureLayer()[0]);
    EXPECT_EQ(cap->getUserData(), skin.getTextureLayer()[1]);
}

TEST(ZaziSkinDrawer, AMissingPictureKeepsTheBallsPlaceAndIsNamedUnderVerbose) {
    ZaziSkinImpl skin;
    skin.setName("Unpainted");
    skin.addLayer({engine::Rect(-0.5f, -0.5f, 1, 1), "graphics/yobas/absent-for-the-log", "graphics/yobas/absent-for-the-log", false});
    // Verbose is switched on just for the drawing and off again before the checks, so a failed
    // ASSERT can't leave it on for other tests.
    engine::Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    RefPtr<Node> node = ZaziSkinDrawer(&skin).toNode(CENTRE);
    const std::string log = ::testing::internal::GetCapturedStderr();
    engine::Log::setVerbose(false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), Size(1, 1)) << "a store cell lays the ball out by this size";
    // The layer without a picture still gets its child, drawn at the full width of the ball.
    ASSERT_EQ(node->getChildrenCount(), 1u);
    const Size drawn = TTU::getRealSpriteSize(node->getChildren()[0]);
    EXPECT_FLOAT_EQ(drawn.width, 1);
    // The message names the skin and the path as the layer gives it, without a file ending.
    EXPECT_NE(log.find("skin \"Unpainted\" has no picture graphics/yobas/absent-for-the-log"), std::string::npos) << log;
}

TEST(ZaziSkin, BuiltInSkinsLayTheirTexturesOverTheWholeBall) {
    DefaultZaziSkin plain;
    BallZazi ball;
    HypnoticZazi hypnotic;
    NeonZazi neon;
    struct Case {
        const ZaziSkin* skin;
        const char* name;
        // Two entries for each layer, the normal look and then the sad one. Where both are the
        // same, as in the lower layer of the ball skin, the look changes only through the face
        // above it.
        std::vector<std::string> textures;
        bool tintable;
    };
    const Case cases[] = {
        {&plain, "DefaultZaziSkin", {"graphics/yobas/zazi", "graphics/yobas/zazi-butthurt"}, true},
        {&ball, "BallZazi",
         {"graphics/yobas/ball", "graphics/yobas/ball", "graphics/yobas/zazi-transparent",
          "graphics/yobas/zazi-butthurt-transparent"},
         false},
        {&hypnotic, "HypnoticZazi",
         {"graphics/yobas/spiral", "graphics/yobas/spiral", "graphics/yobas/zazi-transparent",
          "graphics/yobas/zazi-butthurt-transparent"},
         false},
        {&neon, "NeonZazi",
         {"graphics/yobas/circle", "graphics/yobas/circle", "graphics/yobas/zazi-transparent",
          "graphics/yobas/zazi-butthurt-transparent"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.skin->getName(), c.name);
        EXPECT_FALSE(c.skin->getOpened());
        EXPECT_EQ(c.skin->getPrice(), 0);
        const auto& layers = c.skin->getTextureLayer();
        // Stops the test on a wrong number of layers, since the loop below would otherwise read
        // past the end of the expected textures. Four textures stand for two layers.
        ASSERT_EQ(layers.size() * 2, c.textures.size());
        for (std::size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i]->rect, engine::Rect(-0.5f, -0.5f, 1, 1));
            EXPECT_EQ(layers[i]->normalTexture, c.textures[2 * i]);
            EXPECT_EQ(layers[i]->butthurtTexture, c.textures[2 * i + 1]);
            EXPECT_EQ(layers[i]->tintable, c.tintable);
        }
    }
}

/// A running scene with the skin's node in it, rotated as the level layer rotates a rolling
/// ball.
class AnimatedSkin : public ::testing::Test {
protected:
    // The scene must be running before a skin is shown, as scheduled calls and actions advance
    // with the director's frames.
    void SetUp() override {
        scene_ = engine::Scene::create();
        Director::getInstance().runWithScene(scene_);
    }
    // Ends the running scene, so that each test starts the director afresh; scene_ must not be
    // used after this.
    void TearDown() override { Director::getInstance().reset(); }

    // Hangs the skin's node in the scene, already turned by 30 degrees, so the first frame finds a
    // rotated ball. The node's children come in the order of the skin's layers.
    Node* show(ZaziSkin& skin) {
        Node* node = ZaziSkinDrawer(&skin).toNode(CENTRE);
        node->setRotation(30);
        scene_->addChild(node);
        return node;
    }
    // Each frame lasts 1/60 of a second, so 60 of them make one second of animation.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance().drawFrame(1 / 60.f);
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(AnimatedSkin, BallTextureTurnsAgainstTheRollingBall) {
    BallZazi skin;
    Node* node = show(skin);
    Node* texture = node->getChildren()[0];
    Node* face = node->getChildren()[1];
    frames(1);
    // The texture is a child of the turned node, so −30 cancels the node's 30 and the texture
    // looks upright on the screen.
    EXPECT_FLOAT_EQ(texture->getRotation(), -30);
    EXPECT_FLOAT_EQ(face->getRotation(), 0);
    // The counter-rotation is scheduled under its key on the texture alone; the face has to roll
    // with the ball.
    EXPECT_FALSE(face->isScheduled(BallZazi::COUNTER_ROTATION_KEY));
    node->setRotation(-100);
    // The texture follows the node's present angle on the next frame: −100 on the node calls for
    // 100.
    frames(1);
    EXPECT_FLOAT_EQ(texture->getRotation(), 100);
}

TEST_F(AnimatedSkin, SpiralTurnsOnceEveryThreeSeconds) {
    HypnoticZazi skin;
    Node* node = show(skin);
    Node* spiral = node->getChildren()[0];
    // Ninety frames are 1.5 seconds, half of a three-second turn, hence 180 degrees.
    frames(90);
    // An action starts on the frame after it was run: allow one frame (2 degrees).
    EXPECT_NEAR(spiral->getRotation(), 180, 2.5);
    EXPECT_EQ(node->getChildren()[1]->getNumberOfRunningActions(), 0u) << "the face stays still";
}

TEST_F(AnimatedSkin, NeonCircleRunsFromRedThroughTheRainbow) {
    NeonZazi skin;
    Node* node = show(skin);
    Node* circle = node->getChildren()[0];
    // The circle is red as soon as it is shown, before any frame has run.
    EXPECT_EQ(circle->getColor(), (engine::Color3B{255, 0, 0}));
    frames(60);
    const engine::Color3B orange = circle->getColor();
    EXPECT_EQ(orange.r, 255);
    // Green climbs to about 127 in the first second, roughly 2 a frame, so a delay of one frame
    // stays well within 5.
    EXPECT_NEAR(orange.g, 127, 5) << "one frame behind at most";
    EXPECT_EQ(orange.b, 0);
    // Six seconds more make seven in all, which brings the cycle round to red.
    frames(60 * 6);
    const engine::Color3B back = circle->getColor();
    EXPECT_EQ(back.r, 255) << "a whole cycle is seven seconds";
    // A channel that crossed its whole range in one second would move 255 / 60 = 4.25 a frame, so
    // 5 still allows for one late frame.
    EXPECT_LE(back.g, 5);
    EXPECT_LE(back.b, 5);
    EXPECT_EQ(node->getChildren()[1]->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace Tavrino
