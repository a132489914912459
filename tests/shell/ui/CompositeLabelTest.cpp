/*
 * Checks three kinds of label that draw text in a special way. A CompositeLabel holds several Text
 * copies as children, stacked in the order of add(), and passes text, font, opacity and kerning on
 * to them. MainMenuLabel::create builds such a composite from three coloured copies, which
 * together look like one rimmed title. ScalableLabel is a single label that trades node scale for
 * font size. For a composite the order of calls matters: a copy shows only a text set after it was
 * added, and clicks are taken by a copy, so one must exist before a listener can be attached.
 */
#include "shell/ui/CompositeLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "shell/ui/MainMenuLabel.h"
#include "shell/ui/ScalableLabel.h"

namespace Tavrino {
namespace {

using engine::Color4B;
using engine::RefPtr;
using engine::Vec2;

const Color4B YELLOW(255, 230, 0, 255);
const Color4B ORANGE(255, 169, 0, 255);
const Color4B BROWN(74, 42, 23, 255);

TEST(CompositeLabel, WithoutCopiesMeasuresNothingAndTakesNoClickListener) {
    RefPtr<CompositeLabel> label = CompositeLabel::create();
    EXPECT_EQ(label->getContentSize(), engine::Size());
    // There is no copy to carry the listener, so this call and the next must simply do nothing
    // with an empty list.
    label->addClickListener([](engine::Widget*) {});
    label->setString("Play");
    EXPECT_TRUE(label->getSubLabels().empty());
}

TEST(CompositeLabel, ShowsItsTextOnEveryCopyButNotOnACopyAddedLater) {
    RefPtr<CompositeLabel> label = CompositeLabel::create();
    // Font, size and anchor are set before any copy exists and must reach those added later,
    // unlike the text, which a new copy does not take over.
    label->setFontName("fonts/Neris-Black.otf");
    label->setFontSize(30);
    label->setAnchorPoint(Vec2(0, 0.5f));
    engine::Text* first = label->add(YELLOW, Vec2(1, -2));
    label->setString("Play");
    engine::Text* second = label->add(ORANGE, Vec2(0, 0));
    EXPECT_EQ(first->getString(), "Play");
    EXPECT_EQ(second->getString(), "") << "a late copy waits for the next text";
    label->setString("Levels");
    EXPECT_EQ(first->getString(), "Levels");
    EXPECT_EQ(second->getString(), "Levels");
    EXPECT_EQ(label->getString(), "Levels");
    EXPECT_EQ(label->getContentSize(), first->getContentSize());

    EXPECT_EQ(second->getFontName(), "fonts/Neris-Black.otf");
    EXPECT_FLOAT_EQ(second->getFontSize(), 30);
    EXPECT_EQ(second->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(first->getPosition(), Vec2(1, -2));
    EXPECT_EQ(second->getTextColor(), ORANGE);
    const auto& children = label->getChildren();
    // Both copies have the local order -1, so their place among the children decides which is
    // drawn later. A missing first copy would be found at end() and fail the comparison too.
    const auto firstAt = std::find(children.begin(), children.end(), first);
    const auto secondAt = std::find(children.begin(), children.end(), second);
    ASSERT_NE(secondAt, children.end());
    EXPECT_LT(firstAt, secondAt) << "the last copy draws on top of the earlier ones";
    EXPECT_EQ(first->getLocalZOrder(), -1);
    EXPECT_EQ(second->getLocalZOrder(), -1);
}

// Scaling along one axis, opacity and kerning go to the copies and leave the composite's own
// values at 1 and 255. If the composite took them as well, they would apply twice, since a child's
// scale is multiplied by its parent's.
TEST(CompositeLabel, PassesScaleOpacityAndKerningToItsCopies) {
    RefPtr<CompositeLabel> label = CompositeLabel::create();
    engine::Text* first = label->add(YELLOW, Vec2());
    engine::Text* second = label->add(ORANGE, Vec2());
    label->setScaleX(0.5f);
    label->setOpacity(100);
    label->setKerning(3);
    for (engine::Text* copy : {first, second}) {
        EXPECT_FLOAT_EQ(copy->getScaleX(), 0.5f);
        EXPECT_EQ(copy->getOpacity(), 100);
        EXPECT_FLOAT_EQ(copy->getVirtualRenderer()->getAdditionalKerning(), 3);
    }
    EXPECT_FLOAT_EQ(label->getScaleX(), 1) << "the composite keeps its own scale";
    EXPECT_EQ(label->getOpacity(), 255);

    // An even scale goes the other way and stays on the composite. The copies keep 0.5 across, so
    // they are now drawn at 0.5 × 0.25 = 0.125 of their width.
    label->setScale(0.25f);
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 0.25f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.5f) << "an even scale is the composite's own";
}

TEST(CompositeLabel, HandsClicksOnTheTopCopyToItsListener) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene.get());
    // The anchor (0.5, 0.5) puts the middle of the text on the label's position, so the touches at
    // (540, 540) land on it. The text is set before the touch because the copies start out empty
    // and would have no area to hit.
    CompositeLabel* label = MainMenuLabel::create("fonts/Neris-Black.otf", 60, Vec2(0.5f, 0.5f));
    label->setPosition(Vec2(540, 540));
    scene->addChild(label);
    label->setString("PLAY");
    engine::Widget* clicked = nullptr;
    label->addClickListener([&clicked](engine::Widget* sender) { clicked = sender; });

    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    input.dispatchTouch(engine::TouchPhase::BEGAN, 0, Vec2(540, 540));
    input.dispatchTouch(engine::TouchPhase::ENDED, 0, Vec2(540, 540));
    // The sender is the copy that was hit, not the composite, so a listener can't compare it with
    // the label itself.
    EXPECT_EQ(clicked, label->getSubLabels().back());
    // The director is shared by the whole program; the reset keeps this scene from running on into
    // the next test.
    engine::Director::getInstance().reset();
}

TEST(MainMenuLabel, StacksARimmedFaceOverAWideDarkRimAndADarkRedEdgeTwoUnitsLower) {
    const Vec2 anchor(0.5f, 0.5f);
    RefPtr<CompositeLabel> title = MainMenuLabel::create("fonts/Neris-Black.otf", 90, anchor);
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getKerning(), 2);
    struct Layer {
        Color4B color;
        Vec2 position;
        int outlineWidth;
        Color4B outlineColor;
    };
    // Listed from back to front, in the order of the copies: the wide brown rim, the dark red edge
    // 2 units lower, then the yellow face at the origin that covers both.
    const Layer layers[] = {
        {BROWN, {0.5f, 0}, 6, BROWN},
        {Color4B(149, 30, 2, 255), {0.5f, -2}, 1, BROWN},
        {YELLOW, {0, 0}, 3, BROWN},
    };
    const auto& copies = title->getSubLabels();
    // The loop indexes the table by the copy's number, so a wrong count has to stop the test here.
    ASSERT_EQ(copies.size(), 3u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Text* copy = copies[i];
        EXPECT_EQ(copy->getTextColor(), layers[i].color);
        EXPECT_EQ(copy->getPosition(), layers[i].position);
        EXPECT_EQ(copy->getAnchorPoint(), anchor);
        EXPECT_EQ(copy->getFontName(), "fonts/Neris-Black.otf");
        EXPECT_FLOAT_EQ(copy->getFontSize(), 90);
        EXPECT_FLOAT_EQ(copy->getVirtualRenderer()->getAdditionalKerning(), 2);
        const engine::Label* text = copy->getVirtualRenderer();
        EXPECT_EQ(text->getOutlineWidth(), layers[i].outlineWidth);
        if (layers[i].outlineWidth > 0) {
            EXPECT_EQ(text->getOutlineColor(), layers[i].outlineColor);
        }
        EXPECT_EQ(copy->getString(), "") << "no text until it is given one";
    }
}

TEST(ScalableLabel, KeepsItsSizeOnScreenWhileItsFontGrows) {
    RefPtr<ScalableLabel> label = ScalableLabel::create();
    label->setFontSize(20);
    label->setScale(2);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 40);
    label->setScale(2);
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 80) << "each call multiplies the font again";
    label->setScale(0);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f) << "a zero scale changes nothing";
    EXPECT_FLOAT_EQ(label->getFontSize(), 80);
}

}  // namespace
}  // namespace Tavrino
