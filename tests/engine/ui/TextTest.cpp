/*
 * Checks that a text widget and the label it draws with agree on size and place. An adapting
 * widget takes the size of its text, or of its text area when one is set; otherwise the size it is
 * given becomes the area in which the text wraps. The tests need a font but no stage, since sizes
 * are asked for directly and no frame is drawn.
 */
#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

const char* const FONT = "fonts/Neris-Black.otf";

// The label has to be moved to the middle again whenever the size changes, so the tests call this
// after their changes.
void expectLabelCentred(const Text& text) {
    const Size& size = text.getContentSize();
    EXPECT_EQ(text.getVirtualRenderer()->getPosition(), Vec2(size.width / 2, size.height / 2));
}

TEST(Text, TakesTheSizeOfItsTextAsTheTextChanges) {
    Text* text = Text::create("Play", FONT, 30);
    // Kept as a copy, so that it still holds the old size after the text and font change.
    const Size first = text->getContentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_EQ(first, text->getVirtualRendererSize());
    expectLabelCentred(*text);

    text->setString("Play again");
    EXPECT_GT(text->getContentSize().width, first.width);
    text->setFontSize(45);
    EXPECT_GT(text->getContentSize().height, first.height);
    text->enableOutline(Color4B(0, 0, 0, 255), 4);
    EXPECT_EQ(text->getContentSize(), text->getVirtualRendererSize());
    expectLabelCentred(*text);

    const float width = text->getContentSize().width;
    // The label is changed behind the widget's back, so the widget has to notice the new size by
    // itself when asked.
    text->getVirtualRenderer()->setAdditionalKerning(2);
    EXPECT_GT(text->getContentSize().width, width) << "follows changes made through its label";
    EXPECT_EQ(text->getContentSize(), text->getVirtualRendererSize());
    expectLabelCentred(*text);
}

TEST(Text, TakesItsTextAreaAsItsSizeAndKeepsItWhenNoLongerAdapting) {
    Text* text = Text::create("Watch a video to go on from where you lost", FONT, 30);
    text->setTextAreaSize(Size(300, 200));
    text->setTextHorizontalAlignment(TextHAlignment::CENTER);
    EXPECT_EQ(text->getContentSize(), Size(300, 200));
    EXPECT_GT(text->getVirtualRenderer()->getLineCount(), 1u);

    text->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(text->getContentSize(), Size(300, 200));
    // A text this short would shrink an adapting widget without an area; here the size must stay
    // as it was.
    text->setString("Short");
    EXPECT_EQ(text->getContentSize(), Size(300, 200));
    expectLabelCentred(*text);
}

TEST(Text, LaysItsTextOutInTheSizeItIsGivenWhenNotAdapting) {
    Text* text = Text::create("Collect every ring to open the exit", FONT, 30);
    // Switched off before the size is set, because an adapting widget takes its size from its
    // text.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(160, 120));
    EXPECT_EQ(text->getContentSize(), Size(160, 120));
    EXPECT_EQ(text->getTextAreaSize(), Size(160, 120));
    EXPECT_GT(text->getVirtualRenderer()->getLineCount(), 1u);
    expectLabelCentred(*text);
}

TEST(Text, CopiesItsTextAndLookWhenCloned) {
    Text* text = Text::create("Таврино", FONT, 36);
    text->setTextColor(Color4B(255, 230, 0, 255));
    text->enableOutline(Color4B(149, 30, 2, 255), 3);
    text->enableShadow(Color4B(51, 51, 51, 255), Size(0, -2));
    text->setTextAreaSize(Size(400, 80));
    text->setTextHorizontalAlignment(TextHAlignment::RIGHT);
    text->setTextVerticalAlignment(TextVAlignment::BOTTOM);
    // Set on the label, not the widget, so a clone that copied only the widget's own settings
    // would lose it.
    text->getVirtualRenderer()->setAdditionalKerning(2);

    RefPtr<Widget> copy = text->clone();
    auto* clone = dynamic_cast<Text*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // Two widgets sharing one label would pass every comparison below, yet a change to one would
    // alter the other.
    EXPECT_NE(clone->getVirtualRenderer(), text->getVirtualRenderer());
    EXPECT_EQ(clone->getString(), "Таврино");
    EXPECT_EQ(clone->getFontName(), FONT);
    EXPECT_EQ(clone->getFontSize(), 36);
    EXPECT_EQ(clone->getTextColor(), Color4B(255, 230, 0, 255));
    // Outline, shadow and kerning are read from the clone's label, which shows that they reached
    // what is drawn.
    const Label& label = *clone->getVirtualRenderer();
    EXPECT_EQ(label.getOutlineColor(), Color4B(149, 30, 2, 255));
    EXPECT_EQ(label.getOutlineWidth(), 3);
    EXPECT_TRUE(label.isShadowEnabled());
    EXPECT_EQ(label.getShadowOffset(), Size(0, -2));
    EXPECT_EQ(label.getAdditionalKerning(), 2);
    EXPECT_EQ(clone->getTextAreaSize(), Size(400, 80));
    EXPECT_EQ(clone->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(clone->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(clone->getContentSize(), text->getContentSize());
    EXPECT_EQ(clone->getChildrenCount(), 1u) << "the clone draws with its own label only";
}

}  // namespace
}  // namespace engine
