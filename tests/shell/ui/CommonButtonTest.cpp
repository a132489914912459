/*
 * Checks how a CommonButton sizes and places its face, label and icon. The helper makeButton
 * builds a 141 × 84 button that answers a scale s above 1 by growing its content to 141s × 84s and
 * setting its node scale to 1/s, so it is drawn finer at an unchanged size. Positions read from
 * the label and icon are therefore in the enlarged units, and the expectations multiply by the
 * scale. TTU::getRealSpriteSize counts a node's own scale but not its parent's, so for an icon it
 * also answers in the button's units.
 */
#include "shell/ui/CommonButton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {
namespace {

using engine::ImageView;
using engine::RefPtr;
using engine::Size;

/// An icon of the given size: a picture-less image widget stretched to it.
ImageView* iconOfSize(Size size) {
    // Adapting to the picture is switched off before the size is set, as there is no picture whose
    // size could be used. The raw pointer is not owned here: a button has to take the icon as its
    // child to keep it.
    ImageView* icon = ImageView::create();
    icon->ignoreContentAdaptWithSize(false);
    icon->setContentSize(size);
    return icon;
}

// Builds the button the layout tests share. An empty text gives no label and a null icon gives no
// icon, so each test picks its parts through the arguments; iconBound has a meaning only together
// with an icon.
RefPtr<CommonButton> makeButton(const std::string& text, float scale, ImageView* icon = nullptr,
                                float iconBound = 0,
                                CommonButton::PreferredBound bound = CommonButton::PreferredBound::HEIGHT) {
    return CommonButton::createButton(Size(141, 84), text, scale, CommonButton::Color::YELLOW, icon, iconBound, bound,
                                      true);
}

TEST(CommonButton, StartsAsAPressableNinePatch) {
    RefPtr<CommonButton> button = CommonButton::create();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isScale9Enabled());
    EXPECT_EQ(button->getCapInsets(), engine::Rect(29, 29, 1, 1));
    EXPECT_FLOAT_EQ(button->getZoomScale(), -0.03f);
    EXPECT_EQ(button->getLabel(), nullptr);
    EXPECT_EQ(button->getIcon(), nullptr);
    EXPECT_FALSE(button->isRescaleToRatio());
}

// Each row follows from max(scale, 1). At 2.25 the content is 141 × 2.25 = 317.25 by 84 × 2.25 =
// 189, the font 189 × 0.4 = 75.6 and the shadow drop 2 × 2.25 = 4.5. At 0.8 the factor stays 1, so
// the row equals the one for scale 1.
TEST(CommonButton, DrawsFinerWhileKeepingItsRealSizeOnScreen) {
    struct Case {
        float scale;
        Size contentSize;
        float nodeScale;
        float fontSize;
        float shadowDrop;
    };
    const Case cases[] = {
        {2.25f, {317.25f, 189}, 1 / 2.25f, 75.6f, 4.5f},
        {1, {141, 84}, 1, 33.6f, 2},
        // Below 1 the button is not shrunk at all.
        {0.8f, {141, 84}, 1, 33.6f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        RefPtr<CommonButton> button = makeButton("Play", c.scale);
        EXPECT_FLOAT_EQ(button->getContentSize().width, c.contentSize.width);
        EXPECT_FLOAT_EQ(button->getContentSize().height, c.contentSize.height);
        EXPECT_FLOAT_EQ(button->getScaleX(), c.nodeScale);
        EXPECT_FLOAT_EQ(button->getScaleY(), c.nodeScale);
        EXPECT_FLOAT_EQ(button->getScaleFactor(), std::max(c.scale, 1.0f));
        // The enlarged content and the node scale must cancel out: 317.25 / 2.25 = 141.
        EXPECT_FLOAT_EQ(TTU::getRealSpriteSize(button.get()).width, 141) << "the size on screen";
        ASSERT_NE(button->getLabel(), nullptr);
        EXPECT_FLOAT_EQ(button->getLabel()->getFontSize(), c.fontSize);
        // The shadow is read from the renderer inside the text widget. Its height offset is
        // negative because y grows upwards and the shadow falls below the letters.
        const engine::Label* text = button->getLabel()->getVirtualRenderer();
        EXPECT_TRUE(text->isShadowEnabled());
        EXPECT_EQ(text->getShadowColor(), engine::Color4B(255, 244, 204, 255));
        EXPECT_FLOAT_EQ(text->getShadowOffset().width, 0);
        EXPECT_FLOAT_EQ(text->getShadowOffset().height, -c.shadowDrop);
    }
}

// A button from plain create() has rescaling off, so setScale is the ordinary node scale: the
// content stays 141 wide, the shadow stays at 2 units, and the button really appears 2.25 times
// larger.
TEST(CommonButton, ScalesPlainlyOutsideRescaleToRatio) {
    RefPtr<CommonButton> button = CommonButton::create();
    button->setRealContentSize(Size(141, 84));
    button->setText("Play");
    button->setScale(2.25f);
    EXPECT_FLOAT_EQ(button->getScale(), 2.25f);
    EXPECT_FLOAT_EQ(button->getContentSize().width, 141);
    EXPECT_FLOAT_EQ(button->getLabel()->getVirtualRenderer()->getShadowOffset().height, -2);
}

TEST(CommonButton, SwitchesRescaleToRatioOn) {
    RefPtr<CommonButton> button = CommonButton::create();
    button->setRescaleToRatio(true);
    EXPECT_TRUE(button->isRescaleToRatio());
}

// The label sits 7 units above the middle: 84 / 2 + 7 = 49, and after the resize 100 / 2 + 7 = 57.
// The font is height × 0.4 × coefficient, so it goes from 33.6 to 16.8 with the coefficient 0.5,
// and to 20 at height 100. The same label pointer is read throughout, so a resize has to update
// the label in place.
TEST(CommonButton, PutsTheLabelAboveTheCentreAndSizesItsFontByTheHeight) {
    RefPtr<CommonButton> button = makeButton("Play", 1);
    const engine::Text* label = button->getLabel();
    EXPECT_EQ(label->getString(), "Play");
    EXPECT_EQ(label->getFontName(), CommonButton::FONT_FILE);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(74, 42, 23, 255)) << "dark letters read on both faces";
    EXPECT_FLOAT_EQ(label->getPositionX(), 70.5f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 49);

    button->setLabelCoeff(0.5f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 84 * 0.4f * 0.5f);
    button->setContentSize(Size(200, 100));
    EXPECT_FLOAT_EQ(label->getFontSize(), 100 * 0.4f * 0.5f) << "the coefficient stays with the label";
    EXPECT_FLOAT_EQ(label->getPositionX(), 100);
    EXPECT_FLOAT_EQ(label->getPositionY(), 57);
}

TEST(CommonButton, CentresALoneIconAndMakesNoLabelForAnEmptyText) {
    // The 50 × 100 icon is bound to a height of 40, which shrinks it by 0.4; the button's factor
    // 2.25 then gives 0.9, so it measures 90 in button units.
    RefPtr<CommonButton> button = makeButton("", 2.25f, iconOfSize(Size(50, 100)), 40);
    EXPECT_EQ(button->getLabel(), nullptr);
    ImageView* icon = button->getIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), button->getFaceHolder()) << "pressed with the face";
    EXPECT_FLOAT_EQ(icon->getPositionX(), 317.25f / 2);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 189.0f / 2);
    // Fitted to 40 real units high, then drawn at the button's finer scale.
    EXPECT_FLOAT_EQ(TTU::getRealSpriteSize(icon).height, 40 * 2.25f);
}

TEST(CommonButton, FitsTheIconAlongTheBoundItIsGiven) {
    struct Case {
        CommonButton::PreferredBound bound;
        Size realSize;
    };
    // The bound names the side that becomes 40, and the other side follows in proportion: by width
    // 40 / 50 = 0.8 gives 40 × 80, by height 40 / 100 = 0.4 gives 20 × 40. A value outside the
    // enum matches neither and leaves the icon at its own size.
    const Case cases[] = {
        {CommonButton::PreferredBound::WIDTH, {40, 80}},
        {CommonButton::PreferredBound::HEIGHT, {20, 40}},
        {static_cast<CommonButton::PreferredBound>(7), {50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bound));
        RefPtr<CommonButton> button = makeButton("", 1, iconOfSize(Size(50, 100)), 40, c.bound);
        const Size size = TTU::getRealSpriteSize(button->getIcon());
        EXPECT_FLOAT_EQ(size.width, c.realSize.width);
        EXPECT_FLOAT_EQ(size.height, c.realSize.height);
    }
}

TEST(CommonButton, CentresIconAndLabelAsOneGroupWithAGapBetween) {
    // At a finer scale the icon is drawn larger in the button's units: the pair still must not
    // overlap, with the 20-unit gap in real units.
    for (float scale : {1.0f, 2.25f}) {
        SCOPED_TRACE(scale);
        RefPtr<CommonButton> button = makeButton("Buy", scale, iconOfSize(Size(30, 30)), 30);
        const ImageView* icon = button->getIcon();
        const engine::Text* label = button->getLabel();
        const float iconWidth = TTU::getRealSpriteSize(icon).width;
        EXPECT_FLOAT_EQ(iconWidth, 30 * scale);
        const float textWidth = label->getContentSize().width;
        ASSERT_GT(textWidth, 0);
        // Both nodes are placed by their middle, so half a width leads to the facing edges. The
        // text width depends on the font, which is why the test compares edges and the centre of
        // the pair instead of fixed positions.
        const float iconRight = icon->getPositionX() + iconWidth / 2;
        const float labelLeft = label->getPositionX() - textWidth / 2;
        EXPECT_FLOAT_EQ(labelLeft - iconRight, 20 * scale);
        EXPECT_FLOAT_EQ((icon->getPositionX() - iconWidth / 2 + label->getPositionX() + textWidth / 2) / 2,
                        70.5f * scale);
        EXPECT_FLOAT_EQ(icon->getPositionY(), 42 * scale);
        // The lift of 7 is not multiplied by the scale: at 2.25 the icon is at 94.5 and the label
        // at 101.5.
        EXPECT_FLOAT_EQ(label->getPositionY(), 42 * scale + 7);
    }
}

// The content has to keep 18 real units free at either side, which leaves 141 - 36 = 105. The icon
// and the gap take 30 + 20 of that, so 55 remain for the text, and the long one fits only with a
// smaller font. The half unit of slack in the last two checks allows for rounding of the font
// size.
TEST(CommonButton, DrawsALabelTooLongForItsFaceSmallerSoItStaysInside) {
    for (float scale : {1.0f, 2.25f}) {
        SCOPED_TRACE(scale);
        RefPtr<CommonButton> fits = makeButton("Ok", scale);
        EXPECT_FLOAT_EQ(fits->getLabel()->getFontSize(), 84 * scale * 0.4f) << "a short text keeps its size";
        RefPtr<CommonButton> button = makeButton("Überspringen und weiter", scale, iconOfSize(Size(30, 30)), 30);
        const engine::Text* label = button->getLabel();
        EXPECT_LT(label->getFontSize(), 84 * scale * 0.4f);
        const float iconLeft = button->getIcon()->getPositionX() - TTU::getRealSpriteSize(button->getIcon()).width / 2;
        const float labelRight = label->getPositionX() + label->getContentSize().width / 2;
        EXPECT_GE(iconLeft, 18 * scale - 0.5f);
        EXPECT_LE(labelRight, (141 - 18) * scale + 0.5f);
    }
}

TEST(CommonButton, ReplacesItsIcon) {
    RefPtr<CommonButton> button = makeButton("", 1, iconOfSize(Size(30, 30)), 30);
    // Holding a reference keeps the old icon alive after the button lets go of it, so its parent
    // can still be read.
    RefPtr<ImageView> first = button->getIcon();
    ImageView* second = iconOfSize(Size(10, 10));
    button->setIcon(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(button->getIcon(), second);
    EXPECT_EQ(second->getParent(), button->getFaceHolder());
}

}  // namespace
}  // namespace Tavrino
