#include "shell/ui/FocusRing.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "shell/ui/CommonButton.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

TEST(FocusRing, ReachesTheSameDistanceBeyondEveryButtonOnScreen) {
    test::RunningScene stage;
    for (float scale : {1.0f, 2.25f}) {
        SCOPED_TRACE(scale);
        engine::Node* window = engine::Node::create();
        window->setScale(1.5f);
        stage.scene->addChild(window);
        CommonButton* button = CommonButton::createButton(engine::Size(160, 84), "Go", scale, CommonButton::Color::ORANGE,
                                                          nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
        window->addChild(button);
        engine::RefPtr<engine::Node> ring = FocusRing::create(button);
        ASSERT_NE(ring, nullptr);
        button->addChild(ring.get());
        // The button covers 160 × 84 in the window, 240 × 126 on screen; the rim 10 more each side.
        const engine::Vec2 low = ring->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = ring->convertToWorldSpace(
            engine::Vec2(ring->getContentSize().width, ring->getContentSize().height));
        EXPECT_NEAR(high.x - low.x, 240 + 2 * FocusRing::MARGIN, 0.01);
        EXPECT_NEAR(high.y - low.y, 126 + 2 * FocusRing::MARGIN, 0.01);
        const engine::Vec2 centre = test::RunningScene::centreOf(button);
        EXPECT_NEAR((low.x + high.x) / 2, centre.x, 0.01);
        EXPECT_NEAR((low.y + high.y) / 2, centre.y, 0.01);
    }
}

}  // namespace
}  // namespace Tavrino
