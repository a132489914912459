// The picture decoder the asset build runs (tools/picture-decoder), run as the build runs it:
// the binary beside this test's, on a tiny picture made here.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/DecodedPicture.h"
#include "engine/scene/Texture.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes a folder with one good and one broken picture for each test, then runs the real decoder
// there through the shell, so exit status and printed text are tested too.
class PictureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three across, two down, RGBA bytes: each pixel different, one clear, one half seen.
        const std::uint8_t rgba[] = {255, 0,   0,  255, 0,   255, 0,   255, 0,  0,  255, 255,
                                     10,  20,  30, 0,   200, 100, 50,  128, 1,  2,  3,   4};
        // RGBA32 means the bytes R, G, B, A in memory order on any machine, which matches the
        // array above.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        // Rows are copied one by one, 3 pixels of 4 bytes each, because the surface's pitch may be
        // wider than 12 bytes.
        for (int row = 0; row < 2; ++row)
            std::memcpy(static_cast<Uint8*>(surface->pixels) + row * surface->pitch, rgba + row * 12, 12);
        ASSERT_EQ(IMG_SavePNG(surface, (root_ / "small.png").c_str()), 0);
        SDL_FreeSurface(surface);
        std::ofstream(root_ / "broken.png") << "not a picture";
    }

    /// Runs the decoder in the folder: what it printed and its exit status.
    Tavrino::testing::CommandOutput decode(const std::string& arguments) {
        // The base path ends with a separator, so the program's name can follow directly; SDL
        // leaves freeing the string to the caller.
        char* base = SDL_GetBasePath();
        const std::string decoder = std::string(base ? base : "") + "tavrino-picture-decoder";
        SDL_free(base);
        // The cd lets tests use bare file names. The arguments are not quoted, so the shell splits
        // them at spaces.
        return Tavrino::testing::runCommand("cd '" + root_.path().string() + "' && '" + decoder + "' " + arguments);
    }

    Tavrino::testing::TestFolder root_{"tavrino-picture-decoder"};
};

TEST_F(PictureDecoderTest, WritesTheHeaderAndEveryPixelInTheRenderersOrder) {
    const Tavrino::testing::CommandOutput run = decode("small.png small.pixels");
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const std::string file = contentsOf(root_ / "small.pixels");
    ASSERT_EQ(file.size(), engine::DecodedPicture::HEADER_SIZE + 3 * 2 * 4);
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end. Width 3 and height 2 follow the first eight characters, low byte first.
    const std::string header("TAVPIX01\3\0\0\0\2\0\0\0", 16);
    EXPECT_EQ(file.substr(0, 16), header);
    // B, G, R, A per pixel; a clear pixel keeps its colour, as straight alpha does.
    const std::uint8_t bgra[] = {0,  0,   255, 255, 0,  255, 0, 255, 255, 0, 0, 255,
                                 30, 20,  10,  0,   50, 100, 200, 128, 3,  2, 1, 4};
    EXPECT_EQ(file.substr(16), std::string(reinterpret_cast<const char*>(bgra), sizeof bgra));
    // The full list also shows that the run left no extra file behind.
    EXPECT_EQ(root_.names(), (std::vector<std::string>{"broken.png", "small.pixels", "small.png"}));

    // The bytes also go through the engine's own reader, so writer and reader must agree on the
    // format.
    const engine::Result<engine::Texture*> read =
        engine::DecodedPicture::create(file.data(), file.size(), {INT_MAX, INT_MAX});
    ASSERT_TRUE(read) << read.error();
    const engine::Texture* texture = *read;
    EXPECT_EQ(texture->getPixelWidth(), 3);
    EXPECT_EQ(texture->getPixelHeight(), 2);
}

TEST_F(PictureDecoderTest, APictureItCannotReadLeavesTheEarlierOutputAlone) {
    std::ofstream(root_ / "out.pixels") << "earlier";
    for (const char* input : {"broken.png", "missing.png"}) {
        const Tavrino::testing::CommandOutput run = decode(std::string(input) + " out.pixels");
        EXPECT_EQ(run.exitCode, 1) << input;
        const std::string line = "tavrino-picture-decoder: " + std::string(input) + ": not a readable picture (";
        // rfind from position 0 tests only the start of the text; the library's reason after the
        // bracket is left open.
        EXPECT_EQ(run.text.rfind(line, 0), 0u) << run.text;
        EXPECT_EQ(contentsOf(root_ / "out.pixels"), "earlier") << input;
    }
}

TEST_F(PictureDecoderTest, AnOutputItCannotWriteIsNamed) {
    // The picture is readable, so the run gets as far as writing and fails there, on a folder that
    // does not exist.
    const Tavrino::testing::CommandOutput run = decode("small.png no/such/folder/out.pixels");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.text.find("no/such/folder/out.pixels"), std::string::npos) << run.text;
}

}  // namespace
