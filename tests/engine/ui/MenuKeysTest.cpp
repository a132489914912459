/*
 * Reads key codes as menu meanings, first by the built-in map, then by one the game installs, then
 * by the built-in one again.
 */
#include "engine/ui/MenuKeys.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Meaning = MenuKeys::Meaning;

TEST(MenuKeys, ReadsKeysByTheGamesMapAndKeepsTabForTheNextButton) {
    EXPECT_EQ(MenuKeys::meaningOf(KeyCode::PAD_LEFT), Meaning::LEFT);
    EXPECT_EQ(MenuKeys::meaningOf(KeyCode::BUTTON_B), Meaning::BACK);
    EXPECT_EQ(MenuKeys::meaningOf(KeyCode::J), Meaning::NONE);
    // The new map replaces the built-in one whole, so ENTER loses its meaning, yet TAB stays NEXT
    // although the lambda gives NONE.
    MenuKeys::setMeaning([](KeyCode key) { return key == KeyCode::J ? Meaning::PRESS : Meaning::NONE; });
    EXPECT_EQ(MenuKeys::meaningOf(KeyCode::J), Meaning::PRESS);
    EXPECT_EQ(MenuKeys::meaningOf(KeyCode::ENTER), Meaning::NONE);
    EXPECT_EQ(MenuKeys::meaningOf(KeyCode::TAB), Meaning::NEXT);
    MenuKeys::setMeaning(nullptr);
    EXPECT_EQ(MenuKeys::meaningOf(KeyCode::ENTER), Meaning::PRESS);
}

}  // namespace
}  // namespace engine
