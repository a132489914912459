#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"

namespace engine {
namespace {

TEST(Texture, ACutTexturesCoordinatesPickTheWholePicturesTexels) {
    // The sizes of the game's cut sheets: SDL truncates the coordinate's product with the
    // stored size, and must land on the texel the whole sheet's product landed on.
    struct Case {
        int whole, stored;
    };
    for (const Case& c : {Case{4096, 2053}, Case{2603, 2599}, Case{1750, 1746}, Case{2048, 1370}}) {
        SCOPED_TRACE(c.stored);
        RefPtr<Texture> texture = Texture::create(nullptr, c.whole, c.whole);
        texture->setStoredSize(c.stored, c.stored);
        int wrong = 0;
        for (int texel = 0; texel <= c.stored; ++texel) {
            const float coordinate = static_cast<float>(texel) / static_cast<float>(c.whole);
            const auto expected = static_cast<int>(coordinate * static_cast<float>(c.whole));
            const SDL_FPoint stored = texture->toStoredCoordinates({coordinate, coordinate});
            if (static_cast<int>(stored.x * static_cast<float>(c.stored)) != expected) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace engine
