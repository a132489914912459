/*
 * Saves what an SDL renderer holds to a PNG and checks the result, both when the write succeeds
 * and when it can't. The fixture paints a known picture on a surface in memory, so the saved file
 * can be compared with those pixels byte for byte. Failures are caused by a limit on file size,
 * through runRestricted, or by a folder that doesn't exist. In the size-limit cases the folder is
 * then listed to show that no partial file remains.
 */
#include "engine/render/Screenshot.h"

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/RestrictedChild.h"
#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// A software renderer over a 64 x 64 picture of gradients, which no PNG squeezes into a few
/// hundred bytes, and a fresh folder anyone may write to.
class ScreenshotTest : public ::testing::Test {
protected:
    // Paints pixel by pixel through the renderer, so surface_ holds the reference picture. The
    // product x * y reaches 3969 and is cut to its low byte, which adds detail that compresses
    // poorly.
    void SetUp() override {
        ::chmod(folder_.path().c_str(), 0777);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4), static_cast<Uint8>(x * y), 255);
                SDL_RenderDrawPoint(renderer_, x, y);
            }
        }
    }

    void TearDown() override {
        // The renderer draws into surface_, so it has to go before the surface does.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    Tavrino::testing::TestFolder folder_{"tavrino-shot"};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ScreenshotTest, WritesTheWholePictureAsDrawn) {
    // Translucent pixels too: the picture keeps the alpha the renderer holds.
    SDL_SetRenderDrawColor(renderer_, 10, 200, 30, 77);
    // Crosses the full width of row 5. The renderer's default blend mode is none, so the alpha of
    // 77 is stored as given rather than mixed with the gradient.
    SDL_RenderDrawLine(renderer_, 0, 5, 63, 5);
    const fs::path shot = folder_ / "shot.png";
    const Result<> saved = saveScreenshot(renderer_, shot.string());
    ASSERT_TRUE(saved) << saved.error();
    // Read back by another decoder than the game's, in the byte order it was drawn in.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(shot.c_str()), SDL_FreeSurface);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own pixel format, so the picture is converted to the one drawn in. The
    // conversion reads the old surface before reset() frees it.
    loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    ASSERT_EQ(loaded->w, 64);
    ASSERT_EQ(loaded->h, 64);
    for (int y = 0; y < 64; ++y) {
        const auto* drawn = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const auto* read = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
        // Rows are compared one at a time, 256 bytes each, because the two surfaces may have
        // different pitches and the padding after a row means nothing.
        ASSERT_EQ(std::memcmp(drawn, read, 64 * 4), 0) << "row " << y;
    }
    EXPECT_THAT(folder_.names(), ::testing::ElementsAre("shot.png"));
}

TEST_F(ScreenshotTest, FailsAndLeavesNothingBehindOnAFullDisk) {
    const fs::path shot = folder_ / "shot.png";
    std::string output = Tavrino::testing::runRestricted(
        [&] {
            const Result<> saved = saveScreenshot(renderer_, shot.string());
            // The brackets tie the outcome to its reason, so the single match below checks that
            // the save failed and that the size limit of 200 bytes was the cause.
            std::fprintf(stderr, "[%s: %s]\n", saved ? "saved" : "failed", saved.error().c_str());
        },
        200);
    EXPECT_THAT(output, ::testing::HasSubstr("[failed: File too large]"));
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_THAT(folder_.names(), ::testing::IsEmpty());
}

TEST_F(ScreenshotTest, KeepsAnEarlierPictureWhenTheNewOneCannotBeWritten) {
    const fs::path shot = folder_ / "shot.png";
    ASSERT_TRUE(saveScreenshot(renderer_, shot.string()).ok());
    const auto size = fs::file_size(shot);
    ::chmod(shot.c_str(), 0666);
    // A plain black picture compresses far better than the gradients, so a replaced file would
    // give itself away by its size.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The result is dropped here; the unchanged size and the folder listing show that the earlier
    // picture survived. The empty output also means that a failed save prints nothing by itself.
    std::string output = Tavrino::testing::runRestricted([&] { (void)saveScreenshot(renderer_, shot.string()); }, 100);
    EXPECT_EQ(output, "");
    EXPECT_EQ(fs::file_size(shot), size);
    EXPECT_THAT(folder_.names(), ::testing::ElementsAre("shot.png"));
}

TEST_F(ScreenshotTest, FailsInAFolderThatIsNotThere) {
    const Result<> saved = saveScreenshot(renderer_, (folder_ / "missing" / "shot.png").string());
    EXPECT_FALSE(saved);
    // The system's own reason has to reach the caller, not just the fact of failure.
    EXPECT_THAT(saved.error(), ::testing::HasSubstr("No such file"));
}

}  // namespace
}  // namespace engine
