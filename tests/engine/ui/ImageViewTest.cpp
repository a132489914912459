/*
 * Checks that an image widget takes the size of its picture unless it is stretched, and that the
 * picture inside always has the same size as the widget. Blank frames registered on the stage
 * serve as pictures, so sizes can be checked without drawing a pixel.
 */
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace {

using namespace engine::testing;

class ImageViewTest : public UiStage {};

TEST_F(ImageViewTest, TakesItsPicturesSizeUnlessStretched) {
    addBlankFrame("ok.png", 55, 40);
    struct Case {
        const char* name;
        const char* picture;
        bool scale9;
        bool adaptToPicture;
        Size expected;
    };
    // Every case asks for 120 × 90. An adapting image ignores that and stays 55 × 40, while
    // nine-patch mode takes it even with adapting left on.
    const Case cases[] = {
        {"picture", "ok.png", false, true, Size(55, 40)},
        {"nine-patch", "ok.png", true, true, Size(120, 90)},
        {"stretched picture", "ok.png", false, false, Size(120, 90)},
        {"missing picture", "missing.png", false, true, Sprite::MISSING_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* image = ImageView::create(c.picture, TextureResType::PLIST);
        image->setScale9Enabled(c.scale9);
        if (!c.adaptToPicture) image->ignoreContentAdaptWithSize(false);
        image->setContentSize(Size(120, 90));
        EXPECT_EQ(image->getContentSize(), c.expected);
        EXPECT_EQ(image->getPicture()->getContentSize(), c.expected);
        EXPECT_FALSE(image->isTouchEnabled());
    }
}

TEST_F(ImageViewTest, LoadingAnotherPictureTakesItsSize) {
    addBlankFrame("small.png", 10, 10);
    addBlankFrame("large.png", 80, 60);
    ImageView* image = ImageView::create("small.png", TextureResType::PLIST);
    image->loadTexture("large.png", TextureResType::PLIST);
    EXPECT_EQ(image->getContentSize(), Size(80, 60));
    // The frame is compared too, because the size alone would not prove that the picture was
    // swapped.
    EXPECT_EQ(image->getPicture()->getSpriteFrame(), SpriteFrameCache::getInstance().getSpriteFrameByName("large.png"));
}

}  // namespace
}  // namespace engine
