/*
 * Checks that menu pictures and picture buttons are centred on the place asked for and scaled to
 * the height asked for, and that a missing file still gives a placed sprite.
 */
#include "shell/MenuImage.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {
namespace {

TEST(MenuImage, CentresPicturesOnTheirPlaceAtTheirHeight) {
    // The images have no parent, so these references are what keeps them alive.
    const engine::RefPtr<engine::Node> images[] = {
        MenuImage::sprite("graphics/common/coin-ui.png", 60, engine::Vec2(180, 0)),
        MenuImage::button("graphics/common/coin-ui.png", 60, engine::Vec2(180, 0)),
    };
    for (const engine::RefPtr<engine::Node>& image : images) {
        // A null must stop the test here, as the lines below use the image.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(image->getPosition(), engine::Vec2(180, 0));
        EXPECT_NEAR(TTU::getRealSpriteSize(image.get()).height, 60, 0.01);
    }
}

TEST(MenuImage, AMissingPictureStillTakesItsPlace) {
    engine::RefPtr<engine::Sprite> image = MenuImage::sprite("graphics/common/no-such.png", 60, engine::Vec2(10, 20));
    ASSERT_NE(image, nullptr) << "the menu lays out around it";
    EXPECT_EQ(image->getPosition(), engine::Vec2(10, 20));
}

}  // namespace
}  // namespace Tavrino
