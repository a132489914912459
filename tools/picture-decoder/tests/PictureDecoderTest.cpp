// The picture decoder the asset build runs (tools/picture-decoder), run as the build runs it:
// the binary beside this test's, on a tiny picture made here.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/DecodedPicture.h"
#include "engine/scene/Texture.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct DecoderRun {
    int status = -1;
    std::string printed;
};

class PictureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tavrino-picture-decoder-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Three across, two down, RGBA bytes: each pixel different, one clear, one half seen.
        const std::uint8_t rgba[] = {255, 0,   0,  255, 0,   255, 0,   255, 0,  0,  255, 255,
                                     10,  20,  30, 0,   200, 100, 50,  128, 1,  2,  3,   4};
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        for (int row = 0; row < 2; ++row)
            std::memcpy(static_cast<Uint8*>(surface->pixels) + row * surface->pitch, rgba + row * 12, 12);
        ASSERT_EQ(IMG_SavePNG(surface, (root_ / "small.png").c_str()), 0);
        SDL_FreeSurface(surface);
        std::ofstream(root_ / "broken.png") << "not a picture";
    }
    void TearDown() override { fs::remove_all(root_); }

    DecoderRun decode(const std::string& arguments) {
        char* base = SDL_GetBasePath();
        const std::string decoder = std::string(base ? base : "") + "tavrino-picture-decoder";
        SDL_free(base);
        const std::string command = "cd '" + root_.string() + "' && '" + decoder + "' " + arguments + " 2>&1";
        DecoderRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 256> chunk{};
        while (fgets(chunk.data(), chunk.size(), pipe)) run.printed += chunk.data();
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    fs::path root_;
};

TEST_F(PictureDecoderTest, WritesTheHeaderAndEveryPixelInTheRenderersOrder) {
    const DecoderRun run = decode("small.png small.pixels");
    ASSERT_EQ(run.status, 0) << run.printed;
    const std::string file = contentsOf(root_ / "small.pixels");
    ASSERT_EQ(file.size(), engine::DecodedPicture::HEADER_SIZE + 3 * 2 * 4);
    const std::string header("TAVPIX01\3\0\0\0\2\0\0\0", 16);
    EXPECT_EQ(file.substr(0, 16), header);
    // B, G, R, A per pixel; a clear pixel keeps its colour, as straight alpha does.
    const std::uint8_t bgra[] = {0,  0,   255, 255, 0,  255, 0, 255, 255, 0, 0, 255,
                                 30, 20,  10,  0,   50, 100, 200, 128, 3,  2, 1, 4};
    EXPECT_EQ(file.substr(16), std::string(reinterpret_cast<const char*>(bgra), sizeof bgra));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), {}), 3) << "small.png, broken.png and small.pixels alone";

    std::string error;
    engine::Texture* texture = engine::DecodedPicture::create(file.data(), file.size(), {INT_MAX, INT_MAX}, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->getPixelWidth(), 3);
    EXPECT_EQ(texture->getPixelHeight(), 2);
    engine::AutoreleasePool::getInstance().drain();
}

TEST_F(PictureDecoderTest, APictureItCannotReadLeavesTheEarlierOutputAlone) {
    std::ofstream(root_ / "out.pixels") << "earlier";
    for (const char* input : {"broken.png", "missing.png"}) {
        const DecoderRun run = decode(std::string(input) + " out.pixels");
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_NE(run.printed.find(input), std::string::npos) << run.printed;
        EXPECT_EQ(contentsOf(root_ / "out.pixels"), "earlier") << input;
    }
}

TEST_F(PictureDecoderTest, AnOutputItCannotWriteIsNamed) {
    const DecoderRun run = decode("small.png no/such/folder/out.pixels");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.printed.find("no/such/folder/out.pixels"), std::string::npos) << run.printed;
}

}  // namespace
