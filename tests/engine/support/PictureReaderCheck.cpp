/*
 * Runs a picture reader on an encoded gradient, once whole and once cut, and compares the texture
 * it makes with the formula the gradient was painted from. The sizes are checked first, then the
 * texture is drawn unscaled onto a canvas and read back pixel by pixel.
 */
#include "PictureReaderCheck.h"

#include <gtest/gtest.h>

#include <climits>

#include "SoftwareCanvas.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine::testing {

// The factors keep every channel within a byte over 24 x 10 pixels: red ends at 230, green at 225
// and alpha at 186. A picture 27 pixels wide would wrap red at 260.
Color4B gradientPixel(int x, int y) {
    return Color4B(static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 25), 90,
                   static_cast<std::uint8_t>(255 - x * 3));
}

void expectReadsTheGradient(PictureReader reader, const std::vector<std::uint8_t>& file) {
    SoftwareCanvas canvas(GRADIENT_WIDTH, GRADIENT_HEIGHT);
    struct Case {
        SDL_Point used;
        int storedWidth, storedHeight;
    };
    // INT_MAX asks for more than there is, so the reader must limit it to the picture's own size.
    for (const Case& c : {Case{{INT_MAX, INT_MAX}, GRADIENT_WIDTH, GRADIENT_HEIGHT}, Case{{13, 7}, 13, 7}}) {
        SCOPED_TRACE(c.storedWidth);
        Result<Texture*> read = reader(file.data(), file.size(), c.used);
        ASSERT_TRUE(read) << read.error();
        RefPtr<Texture> texture = *read;
        EXPECT_EQ(texture->getPixelWidth(), GRADIENT_WIDTH) << "coordinates stay those of the whole picture";
        EXPECT_EQ(texture->getPixelHeight(), GRADIENT_HEIGHT);
        EXPECT_EQ(texture->isCut(), c.storedWidth != GRADIENT_WIDTH);
        int width = 0, height = 0;
        SDL_QueryTexture(texture->getSdlTexture(), nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, c.storedWidth);
        EXPECT_EQ(height, c.storedHeight);
        // Copied without blending onto the canvas, every kept pixel is the picture's own.
        SDL_SetTextureBlendMode(texture->getSdlTexture(), SDL_BLENDMODE_NONE);
        const SDL_Rect kept{0, 0, width, height};
        SDL_RenderCopy(canvas.renderer().getSdlRenderer(), texture->getSdlTexture(), &kept, &kept);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) ASSERT_EQ(canvas.pixel(x, y), gradientPixel(x, y)) << x << "," << y;
        }
    }
}

}  // namespace engine::testing
