/*
 * Checks the ring drawn around a focused button: its reach, its shape and its motion.
 * FocusRing::create takes the button and returns a ring that the caller still has to attach, and
 * its content size and scale are expressed in the button's units. Because the button may be scaled
 * itself and stand in a scaled window, the tests compare what ends up on screen and not the raw
 * size.
 */
#include "shell/ui/FocusRing.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "services/Settings.h"
#include "shell/ui/CommonButton.h"
#include "tests/services/support/SettingForRun.h"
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
        // The ring has to undo two scales. At 2.25 the button's content is 360 × 189 with node
        // scale 1 / 2.25, and the window adds 1.5, so one button unit covers about 0.67 on screen.
        // The button is put into the window before the ring is made, so that both scales are in
        // place by then.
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

TEST(FocusRing, RingsARoundButtonWithACircleAndABoxWithABox) {
    test::RunningScene stage;
    struct Case {
        engine::Widget::FocusShape shape;
        bool isBox;
        engine::Size onScreen;  ///< the ring's size in design units
    };
    // A box follows both sides of the 160 × 84 button. A circle has one diameter and takes it from
    // the longer side, 160, so that it goes round the whole width.
    const Case cases[] = {
        {engine::Widget::FocusShape::BOX, true, engine::Size(160 + 2 * FocusRing::MARGIN, 84 + 2 * FocusRing::MARGIN)},
        {engine::Widget::FocusShape::ROUND, false, engine::Size(160 + 2 * FocusRing::MARGIN, 160 + 2 * FocusRing::MARGIN)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isBox ? "box" : "round");
        CommonButton* button = CommonButton::createButton(engine::Size(160, 84), "Go", 1, CommonButton::Color::ORANGE,
                                                          nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
        button->setFocusShape(c.shape);
        stage.scene->addChild(button);
        engine::RefPtr<engine::Node> ring = FocusRing::create(button);
        ASSERT_NE(ring, nullptr);
        // The box is a nine-patch, which stretches without distorting its corners; the round ring
        // has to be some other node.
        EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(ring.get()) != nullptr, c.isBox);
        const engine::Size& size = ring->getContentSize();
        // The ring is not attached here and the button has scale 1, so content size times the
        // ring's own scale is already the size in design units.
        EXPECT_NEAR(size.width * ring->getScaleX(), c.onScreen.width, 0.01);
        EXPECT_NEAR(size.height * ring->getScaleY(), c.onScreen.height, 0.01);
    }
}

TEST(FocusRing, BreathesUnlessThePlayerAsksForLessMotion) {
    test::RunningScene stage;
    struct Case {
        const char* reducedMotion;
        std::size_t actions;
    };
    const Case cases[] = {{Settings::OFF, 1}, {Settings::ON, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reducedMotion);
        // Has to be set before the ring is made, because the actions are counted straight after
        // creation. It lasts for one pass of the loop, so the next row starts with its own value.
        test::SettingForRun motion(Settings::REDUCED_MOTION, c.reducedMotion);
        CommonButton* button = CommonButton::createButton(engine::Size(160, 84), "Go", 1, CommonButton::Color::ORANGE,
                                                          nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
        stage.scene->addChild(button);
        engine::RefPtr<engine::Node> ring = FocusRing::create(button);
        ASSERT_NE(ring, nullptr);
        // The breathing is one action, started inside create: it counts although the ring was
        // never added to a parent.
        EXPECT_EQ(ring->getNumberOfRunningActions(), c.actions);
    }
}

}  // namespace
}  // namespace Tavrino
