/*
 * Checks that a window's background takes on its content size and that repeated setHeader() calls
 * update one header text instead of stacking new ones.
 */
#include "shell/ui/AbstractWindow.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Text.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

TEST(AbstractWindow, ShowsOneHeaderWithTheLastText) {
    RefPtr<AbstractWindow> window = AbstractWindow::create();
    window->setContentSize(Size(510, 600));
    EXPECT_EQ(window->getBackground()->getContentSize(), Size(510, 600));
    EXPECT_EQ(window->getHeader(), nullptr);
    window->setHeader("Preferences");
    engine::Text* header = window->getHeader();
    ASSERT_NE(header, nullptr);
    window->setHeader("Synchronization");
    // Same object as before, so a pointer taken after the first call sees the new text.
    EXPECT_EQ(window->getHeader(), header);
    EXPECT_EQ(header->getString(), "Synchronization");
    // Half of 510 across and 60 below the top edge at 600.
    EXPECT_EQ(header->getPosition(), Vec2(255, 540));
    EXPECT_EQ(header->getTextColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(window->getChildrenCount(), 2u) << "background and one header";
}

}  // namespace
}  // namespace Tavrino
