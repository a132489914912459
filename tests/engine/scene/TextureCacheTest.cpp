/*
 * Checks which files the texture cache accepts and when it hands out a texture it already holds.
 * The fixture fills a temporary asset root with one good PNG and two files to be refused; each
 * test then sets up a software canvas, so that textures have a renderer, and asks the shared cache
 * for pictures by path. Some requests name only a part of the picture, which decides whether the
 * kept texture is enough or the file is read again.
 */
#include "engine/scene/TextureCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/SoftwareCanvas.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// An asset root in a temporary folder holding one picture as a PNG and as a BMP.
class TextureCacheTest : public ::testing::Test {
protected:
    // The BMP holds the same 6 x 4 picture as the PNG, so only its format can be the reason to
    // refuse it, while words.png has the right name and the wrong content.
    void SetUp() override {
        SDL_Surface* surface = testing::SoftwareCanvas::solidSurface(6, 4, Color4B(10, 20, 30, 255));
        IMG_SavePNG(surface, (root_ / "picture.png").c_str());
        SDL_SaveBMP(surface, (root_ / "picture.bmp").c_str());
        SDL_FreeSurface(surface);
        std::ofstream(root_ / "words.png") << "a text file under a picture's name";
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(root_.path().string());
    }
    // Empties the shared cache, so the next test reads its pictures afresh.
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    Tavrino::testing::TestFolder root_{"tavrino-textures"};
    std::string previousRoot_;
};

TEST_F(TextureCacheTest, LoadsAPngOnceAndNamesAnyOtherFileAsNoReadableImage) {
    testing::SoftwareCanvas canvas(8, 8);
    TextureCache& cache = TextureCache::getInstance();
    Texture* texture = cache.addImage("picture.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelWidth(), 6);
    EXPECT_EQ(cache.addImage("picture.png"), texture) << "loaded once";

    // Switched on before the loads because the reason for a refusal is looked for in what they
    // print.
    Log::setVerbose(true);
    for (const char* path : {"picture.bmp", "words.png"}) {
        SCOPED_TRACE(path);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache.addImage(path), nullptr);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(std::string(path) + ": not a readable image (neither a PNG file nor a decoded picture)"), std::string::npos) << printed;
        // A failed load leaves no entry behind under its path.
        EXPECT_EQ(cache.getTextureForKey(path), nullptr);
    }
    Log::setVerbose(false);
}

TEST_F(TextureCacheTest, APictureKeptCutForItsFramesIsReadWholeForWhoeverNeedsMore) {
    testing::SoftwareCanvas canvas(8, 8);
    TextureCache& cache = TextureCache::getInstance();
    // Asks for the top-left 4 x 3 of 6 x 4 pixels. The 2 x 2 asked for next lies within that, so
    // the same texture serves.
    Texture* cut = cache.addImage("picture.png", {4, 3});
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->isCut());
    EXPECT_EQ(cache.addImage("picture.png", {2, 2}), cut) << "what it holds is enough";

    // With no size given the whole picture is wanted, which the cut one cannot supply. The new
    // texture takes over the path's entry, so the test does not use the old pointer after this.
    Texture* whole = cache.addImage("picture.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->isCut());
    EXPECT_EQ(cache.getTextureForKey("picture.png"), whole);
    EXPECT_EQ(cache.addImage("picture.png", {4, 3}), whole) << "the whole picture serves every part";
}

}  // namespace
}  // namespace engine
