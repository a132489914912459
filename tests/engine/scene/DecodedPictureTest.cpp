/*
 * Builds picture files byte by byte and checks what is read back from them, first from memory
 * through DecodedPicture::create and then from disk through the texture cache. A file is the
 * magic, the width and height as 32-bit little-endian numbers, and the pixels row by row. The
 * cache tests write such files to a temporary folder that serves as the asset root, load them by
 * name and draw them to a canvas to see which pixels arrived. The asset root and the texture cache
 * are shared by the whole process, so the fixture puts both back after each test.
 */
#include "engine/scene/DecodedPicture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/PictureReaderCheck.h"
#include "../support/SoftwareCanvas.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The lowest byte goes first whatever the machine's own order: 3 becomes 03 00 00 00.
void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(number >> shift));
}

/// A decoded picture file of `width` × `height` pixels whose pixel (x, y) is `colourAt(x, y)`.
template <typename ColourAt>
std::vector<std::uint8_t> decodedFile(std::uint32_t width, std::uint32_t height, ColourAt colourAt) {
    // The sizeof gives the magic's length in bytes because MAGIC is an array, not a pointer.
    std::vector<std::uint8_t> bytes(DecodedPicture::MAGIC, DecodedPicture::MAGIC + sizeof DecodedPicture::MAGIC);
    appendLittleEndian(bytes, width);
    appendLittleEndian(bytes, height);
    // A zero width or height adds no pixels, so the file ends with its header; the malformed cases
    // rely on that.
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Color4B c = colourAt(static_cast<int>(x), static_cast<int>(y));
            // Blue comes first: read as one little-endian number, the four bytes are 0xAARRGGBB.
            bytes.insert(bytes.end(), {c.b, c.g, c.r, c.a});
        }
    }
    return bytes;
}

TEST(DecodedPicture, HoldsThePicturesPixelsAndOnlyThePartAsked) {
    // The reader is handed over as a function, so the gradient check itself knows nothing of the
    // file's layout.
    testing::expectReadsTheGradient(DecodedPicture::create,
                                    decodedFile(testing::GRADIENT_WIDTH, testing::GRADIENT_HEIGHT, testing::gradientPixel));
}

TEST(DecodedPicture, AMalformedFileGivesNoTextureAndSaysWhy) {
    const auto white = [](int, int) { return Color4B(255, 255, 255, 255); };
    // A valid file of 3 x 2 pixels, 24 bytes of them after the header, which several cases then
    // damage in one place.
    const std::vector<std::uint8_t> whole = decodedFile(3, 2, white);
    std::vector<std::uint8_t> wrongMagic = whole, longer = whole;
    wrongMagic[0] = 'X';
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The file that is too wide carries all the pixels its header promises, so its width alone can
    // be the reason to refuse it. Dropping 4 bytes takes away exactly one pixel, and the extra
    // byte shows that the length must match exactly, not merely suffice.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 15)},
        {"another kind of file", wrongMagic},
        {"no columns", decodedFile(0, 2, white)},
        {"no rows", decodedFile(3, 0, white)},
        {"wider than any renderer takes", decodedFile(DecodedPicture::LARGEST_SIDE + 1, 1, white)},
        {"last pixel missing", std::vector<std::uint8_t>(whole.begin(), whole.end() - 4)},
        {"a byte too many", longer},
    };
    // Gives the reader a renderer to work with, so that a refusal comes from the bytes and not
    // from the lack of one.
    testing::SoftwareCanvas canvas(4, 4);
    for (const Case& c : cases) {
        // For the empty case data() may be null with a size of 0, so the size has to be looked at
        // before the bytes.
        const Result<Texture*> texture = DecodedPicture::create(c.bytes.data(), c.bytes.size(), {INT_MAX, INT_MAX});
        EXPECT_FALSE(texture) << c.name;
        EXPECT_FALSE(texture.error().empty()) << c.name;
    }
}

/// The texture cache knows a decoded picture by its content, as it knows a PNG.
class TextureCacheDecodedPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered before it is replaced, for TearDown() to restore.
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(root_.path().string());
    }
    void TearDown() override {
        // Two tests use the name picture.pixels; a texture left in the cache could answer for the
        // other test's file.
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk when this returns.
        std::ofstream(root_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    Tavrino::testing::TestFolder root_{"tavrino-decoded"};
    std::string previousRoot_;
};

TEST_F(TextureCacheDecodedPictureTest, ReadsADecodedPictureWhateverItsName) {
    const Color4B blue(0, 0, 255, 255);
    // The second name promises a PNG while the bytes are a decoded picture; the content must win
    // over the name.
    for (const char* name : {"picture.pixels", "named-like-a.png"}) {
        write(name, decodedFile(4, 4, [&](int, int) { return blue; }));
        testing::SoftwareCanvas canvas(4, 4);
        Texture* texture = TextureCache::getInstance().addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getPixelWidth(), 4);
        // Without blending the texture's pixels replace the canvas's. At 4 x 4 on 4 x 4 the copy
        // is one to one, so the corner pixel shows the file's colour unchanged.
        SDL_SetTextureBlendMode(texture->getSdlTexture(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(canvas.renderer().getSdlRenderer(), texture->getSdlTexture(), nullptr, nullptr);
        EXPECT_EQ(canvas.pixel(3, 3), blue) << name;
    }
}

TEST_F(TextureCacheDecodedPictureTest, ReadsTheDecodedCopyBesideAPngInItsPlaceUnderThePngsName) {
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    SDL_Surface* surface = testing::SoftwareCanvas::solidSurface(4, 4, red);
    ASSERT_EQ(IMG_SavePNG(surface, (root_ / "ring.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(surface, (root_ / "alone.png").c_str()), 0);
    SDL_FreeSurface(surface);
    // Another colour than the PNG's, to tell which of the two was read.
    write("ring.pixels", decodedFile(4, 4, [&](int, int) { return blue; }));
    struct Case {
        const char* path;
        Color4B drawn;
    };
    // The first has a decoded file beside it and must show that file's blue; the second has none
    // and falls back to the PNG's own red.
    const Case cases[] = {{"ring.png", blue}, {"alone.png", red}};
    testing::SoftwareCanvas canvas(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Texture* texture = TextureCache::getInstance().addImage(c.path);
        ASSERT_NE(texture, nullptr);
        // The texture is filed under the path asked for, not under that of the file it was read
        // from.
        EXPECT_EQ(TextureCache::getInstance().getTextureForKey(c.path), texture);
        SDL_SetTextureBlendMode(texture->getSdlTexture(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(canvas.renderer().getSdlRenderer(), texture->getSdlTexture(), nullptr, nullptr);
        EXPECT_EQ(canvas.pixel(3, 3), c.drawn);
    }
}

TEST_F(TextureCacheDecodedPictureTest, ABrokenOneGivesNoTexture) {
    std::vector<std::uint8_t> broken = decodedFile(4, 4, [](int, int) { return Color4B(0, 0, 255, 255); });
    // One byte short, with a header that is still in order.
    broken.pop_back();
    write("picture.pixels", broken);
    testing::SoftwareCanvas canvas(4, 4);
    EXPECT_EQ(TextureCache::getInstance().addImage("picture.pixels"), nullptr);
}

}  // namespace
}  // namespace engine
