#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../../support/ReferenceImage.h"
#include "../support/PixelStage.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using namespace engine::testing;

const char* const FONT = "fonts/Neris-Black.otf";
constexpr int FACE_SIZE = 60;
constexpr float FACE_RADIUS = 22;
constexpr float FACE_BORDER = 4;

/// How much of the pixel at (x, y) lies inside a rounded square of the face's size shrunk
/// by `inset`, from a signed distance to its edge.
float roundedCoverage(int x, int y, float inset) {
    float half = FACE_SIZE / 2.0f - inset;
    float radius = FACE_RADIUS - inset;
    float dx = std::max(std::abs(x + 0.5f - FACE_SIZE / 2.0f) - (half - radius), 0.0f);
    float dy = std::max(std::abs(y + 0.5f - FACE_SIZE / 2.0f) - (half - radius), 0.0f);
    return std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
}

/// The game's kind of button face: a yellow rounded square, lighter at the top, in a dark
/// orange rim, with room for 29-pixel caps.
Color4B buttonFacePixel(int x, int y) {
    float outer = roundedCoverage(x, y, 0);
    float inner = roundedCoverage(x, y, FACE_BORDER);
    float shade = static_cast<float>(y) / FACE_SIZE;
    auto mix = [inner](float fill, float rim) { return static_cast<std::uint8_t>(fill * inner + rim * (1 - inner)); };
    return Color4B(mix(255, 196), mix(236 - 60 * shade, 92), mix(90 - 70 * shade, 16),
                   static_cast<std::uint8_t>(255 * outer));
}

class WidgetScreenshotTest : public PixelStage {
protected:
    WidgetScreenshotTest() : PixelStage(WIDTH, HEIGHT) {
        scene_->addChild(ColorLayer::create(Color4B(52, 112, 160, 255), WIDTH, HEIGHT), -1);
    }

    static void addButtonFace() {
        Texture* face = paintTexture(FACE_SIZE, FACE_SIZE, buttonFacePixel);
        face->setFilter(TextureFilter::LINEAR);
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(face), "button9.png");
    }

    void expectMatches(const std::string& referenceName) {
        canvas_.drawFrame();
        std::string path = Tavrino::testing::temporaryImagePath(referenceName);
        ASSERT_TRUE(canvas_.savePng(path));
        Tavrino::testing::expectMatchesReference(path, referenceName);
    }

    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 270;
};

TEST_F(WidgetScreenshotTest, NinePatchButtonsWithTitlesMatchTheirReference) {
    addButtonFace();
    struct Case {
        const char* title;
        Size size;
        Vec2 centre;
    };
    // The caps stay 29 pixels at every size, the title scales with the button.
    const Case cases[] = {{"Ok", Size(100, 50), Vec2(80, 200)},
                          {"Купить", Size(180, 70), Vec2(300, 200)},
                          {"Play level 12", Size(380, 110), Vec2(240, 80)}};
    for (const Case& c : cases) {
        Button* button = Button::create("button9.png", "", "", TextureResType::PLIST);
        button->setScale9Enabled(true);
        button->setCapInsets(Rect(29, 29, 2, 2));
        button->setContentSize(c.size);
        button->setTitleFontName(FONT);
        button->setTitleFontSize(c.size.height * 0.4f);
        button->setTitleColor(Color3B{149, 30, 2});
        button->setTitleText(c.title);
        button->setPosition(c.centre);
        scene_->addChild(button);
    }
    expectMatches("buttons-nine-patch.png");
}

TEST_F(WidgetScreenshotTest, ScrolledViewShowsItsRowClippedToTheView) {
    const Result<> added = SpriteFrameCache::getInstance().addSpriteFramesWithFile("graphics/gallery/tiles.plist");
    ASSERT_TRUE(added.ok()) << added.error();
    // A dark frame 6 units around the view shows where the clipping must cut.
    auto* frame = ColorLayer::create(Color4B(24, 60, 92, 255), 332, 152);
    frame->setPosition(74, 54);
    scene_->addChild(frame);

    ScrollView* view = ScrollView::create();
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setAnchorPoint(Vec2());
    view->setPosition(Vec2(80, 60));
    view->setContentSize(Size(320, 140));
    view->setInnerContainerSize(Size(1000, 140));
    scene_->addChild(view);
    const char* const tiles[] = {"sand-top.png", "brick.png", "bounce.png", "half.png"};
    for (int i = 0; i < 8; ++i) {
        Button* tile = Button::create(tiles[i % 4], "", "", TextureResType::PLIST);
        tile->setTitleFontName(FONT);
        tile->setTitleFontSize(48);
        tile->setTitleText(std::to_string(i + 1));
        tile->setScale(0.75f);
        tile->setPosition(Vec2(70 + 125.0f * i, i % 2 ? 80.0f : 60.0f));
        view->addChild(tile);
    }
    // 680 units to scroll: half-way the fourth and fifth tiles show whole, the edges cut the
    // third and the sixth.
    view->jumpToPercentHorizontal(50);
    expectMatches("scrollview-half.png");
}

}  // namespace
}  // namespace engine
