#include "engine/scene/TextureCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../support/SoftwareCanvas.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// An asset root in a temporary folder holding one 8 × 8 picture, "sheet.png".
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tavrino-texture-cache-" + std::to_string(::getpid()));
        fs::create_directories(root_);
        SDL_Surface* surface = testing::SoftwareCanvas::solidSurface(8, 8, Color4B(10, 20, 30, 255));
        IMG_SavePNG(surface, (root_ / "sheet.png").c_str());
        SDL_FreeSurface(surface);
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(root_.string());
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    fs::path root_;
    std::string previousRoot_;
};

TEST_F(TextureCacheTest, APictureKeptCutForItsFramesIsReadWholeForWhoeverNeedsMore) {
    testing::SoftwareCanvas canvas(8, 8);
    TextureCache& cache = TextureCache::getInstance();
    Texture* cut = cache.addImage("sheet.png", {4, 3});
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->isCut());
    EXPECT_EQ(cache.addImage("sheet.png", {2, 2}), cut) << "what it holds is enough";

    Texture* whole = cache.addImage("sheet.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->isCut());
    EXPECT_EQ(cache.getTextureForKey("sheet.png"), whole);
    EXPECT_EQ(cache.addImage("sheet.png", {4, 3}), whole) << "the whole picture serves every part";
}

}  // namespace
}  // namespace engine
