/*
 * Checks how the game picks a sheet resolution from the height of the surface and loads the
 * level's graphics at it. The first test is a plain table of heights and paths; the others run the
 * real load and look at what it leaves in the frame and texture caches or writes to the log.
 * Caches, surface size, asset root and the verbose flag are shared by the process, so those tests
 * put back what they change. They use EXPECT throughout, so that a failed check does not skip the
 * restoring at the end.
 */
#include "shell/GameResources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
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
    // The lower bounds are 1440 for 4x, 800 for 3x and 540 for 2x, each inclusive and tried one
    // pixel below as well. Anything smaller, even a height of 0, gets 1x.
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
    // Both caches are emptied first, so that what is found in them below can only come from this
    // load.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Director& director = engine::Director::getInstance();
    const engine::Size before = director.getSurfaceSize();
    director.setSurfaceSize(engine::Size(960, 540));

    // The surface is 540 high, the least that still gives 2x.
    EXPECT_EQ(GameResources::load(), "2x");
    EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("even-bottomleft-corner.png"), nullptr);
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey(BallView::FLAME_TEXTURE), nullptr);

    director.setSurfaceSize(before);
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

TEST(GameResources, NamesARejectedSheetOnceUnderVerbose) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string previousRoot = files.getAssetRoot();
    // The process id keeps test programs that run at the same time out of each other's directory.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / ("tavrino-no-sheets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    files.setAssetRoot(empty.string());
    engine::Director& director = engine::Director::getInstance();
    const engine::Size before = director.getSurfaceSize();
    director.setSurfaceSize(engine::Size(960, 540));
    const bool wasVerbose = engine::Log::isVerbose();
    engine::Log::setVerbose(true);

    ::testing::internal::CaptureStderr();
    // The returned scale does not matter here; the call is made for what it logs when the sheet is
    // not there.
    GameResources::load();
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string line = "ATLAS: graphics/sand/2x/sprites.plist: missing file\n";
    const std::size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    // Looks again from one character past the first hit, so only a repeated line is found. Had
    // there been no hit, adding one to npos wraps to 0 and the search simply runs over the whole
    // text again.
    EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;

    engine::Log::setVerbose(wasVerbose);
    director.setSurfaceSize(before);
    // Goes back before the directory is deleted, so the asset root does not point at a path that
    // is gone.
    files.setAssetRoot(previousRoot);
    std::filesystem::remove_all(empty);
    engine::TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace Tavrino
