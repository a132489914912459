/*
 * Checks which button or area takes a press when several cover a point, when none does, and when
 * the pressed area clears the chrome it belongs to.
 */
#include "editor/EditorChrome.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"

namespace Tavrino {
namespace {

TEST(EditorChrome, TheFrontMostButtonUnderThePointTakesThePress) {
    engine::RefPtr<EditorChrome> chrome = EditorChrome::create();
    std::string pressed;
    chrome->button(engine::Rect(0, 0, 100, 50), "Back", false, [&] { pressed += "back "; }, 20);
    chrome->button(engine::Rect(50, 0, 100, 50), "Front", true, [&] { pressed += "front "; }, 20);
    EXPECT_TRUE(chrome->press(engine::Vec2(10, 10)));
    // The two buttons share x from 50 to 100, so the press at 60 must run the later one alone.
    EXPECT_TRUE(chrome->press(engine::Vec2(60, 10)));
    EXPECT_FALSE(chrome->press(engine::Vec2(200, 10)));
    EXPECT_EQ(pressed, "back front ");
    // What covers the buttons takes every press; a press may build the buttons anew.
    chrome->dropButtons();
    chrome->area(engine::Rect(0, 0, 300, 300), [&] {
        pressed += "cover ";
        chrome->clear();
    });
    EXPECT_TRUE(chrome->press(engine::Vec2(10, 10)));
    // The cover removed itself during its own press, so the same point now takes nothing.
    EXPECT_FALSE(chrome->press(engine::Vec2(10, 10)));
    EXPECT_EQ(pressed, "back front cover ");
}

}  // namespace
}  // namespace Tavrino
