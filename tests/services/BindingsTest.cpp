/*
 * Checks the model that gives each action its keys and one controller button and keeps them as
 * text settings. A new key has to fit its slot; if another action of the same group holds it, the
 * two swap, unless that would leave the other without a key. Play and the screens are separate
 * groups, so one key can serve an action in each. The tests change bindings through the model and
 * read them back from it or, as text, from the player's store.
 */
#include "services/Bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/UserDataHandler.h"
#include "services/Settings.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

using Action = Bindings::Action;
using engine::KeyCode;

/// The bindings of a model of the test's own over a fresh store.
class BindingsTest : public TemporaryUserData {
protected:
    // Reads the store past the model, so a binding kept only in memory would show up as an empty
    // string.
    std::string stored(Action action) const {
        return UserDataHandler::getInstance().getString(UserDataHandler::formatSetting(Bindings::keysSettingName(action)),
                                                        "");
    }

    // Must stay above `bindings`, which is built from it: members are initialised in the order
    // they are declared.
    Settings settings;
    Bindings bindings{settings};
};

TEST_F(BindingsTest, GivesEveryActionItsDefaultKeysAndButton) {
    struct Case {
        Action action;
        std::vector<KeyCode> keys;
        KeyCode button;
    };
    const Case cases[] = {
        {Action::ROLL_LEFT, {KeyCode::LEFT_ARROW, KeyCode::A}, KeyCode::PAD_LEFT},
        {Action::ROLL_RIGHT, {KeyCode::RIGHT_ARROW, KeyCode::D}, KeyCode::PAD_RIGHT},
        {Action::JUMP, {KeyCode::UP_ARROW, KeyCode::SPACE}, KeyCode::BUTTON_A},
        {Action::PERK, {KeyCode::Q}, KeyCode::BUTTON_X},
        {Action::PAUSE, {KeyCode::ESCAPE}, KeyCode::BUTTON_START},
        {Action::MENU_UP, {KeyCode::UP_ARROW}, KeyCode::PAD_UP},
        {Action::MENU_DOWN, {KeyCode::DOWN_ARROW}, KeyCode::PAD_DOWN},
        {Action::MENU_LEFT, {KeyCode::LEFT_ARROW}, KeyCode::PAD_LEFT},
        {Action::MENU_RIGHT, {KeyCode::RIGHT_ARROW}, KeyCode::PAD_RIGHT},
        {Action::PRESS, {KeyCode::ENTER, KeyCode::SPACE}, KeyCode::BUTTON_A},
        {Action::BACK, {KeyCode::ESCAPE}, KeyCode::BUTTON_B},
    };
    // An action added without a row here fails at once instead of going unchecked.
    ASSERT_EQ(Bindings::getActions().size(), std::size(cases)) << "every action has a case";
    for (const Case& c : cases) {
        SCOPED_TRACE(Bindings::keysSettingName(c.action));
        EXPECT_EQ(bindings.getKeys(c.action), c.keys);
        EXPECT_EQ(bindings.getButton(c.action), c.button);
    }
    EXPECT_FALSE(bindings.isToggleJump());
}

TEST_F(BindingsTest, RebindsAKeyAndStoresItAtOnce) {
    // Slots count from 0, so this replaces Space, the second of the jump's keys, and leaves Up in
    // place.
    ASSERT_TRUE(bindings.bind(Action::JUMP, 1, KeyCode::Z).ok());
    EXPECT_EQ(bindings.getKeys(Action::JUMP), (std::vector<KeyCode>{KeyCode::UP_ARROW, KeyCode::Z}));
    EXPECT_EQ(stored(Action::JUMP), "Up,Z");
    EXPECT_FALSE(bindings.isBound(Action::JUMP, KeyCode::SPACE));
    ASSERT_TRUE(bindings.bind(Action::PAUSE, Bindings::BUTTON_SLOT, KeyCode::BUTTON_BACK).ok());
    EXPECT_EQ(bindings.getButton(Action::PAUSE), KeyCode::BUTTON_BACK);
    EXPECT_FALSE(bindings.bind(Action::PAUSE, Bindings::BUTTON_SLOT, KeyCode::P).ok()) << "a key is no button";
    EXPECT_FALSE(bindings.bind(Action::PAUSE, 0, KeyCode::BUTTON_Y).ok()) << "a button is no key";
    EXPECT_FALSE(bindings.bind(Action::PAUSE, 0, KeyCode::TAB).ok()) << "Tab walks every screen";
}

TEST_F(BindingsTest, SwapsAKeyWithTheActionOfTheSameGroupThatHeldIt) {
    // Asks who holds the key within the action's own group. Space has two holders, jump in play
    // and press on the screens, so the answer depends on the action asked for.
    EXPECT_EQ(bindings.findClash(Action::PERK, KeyCode::SPACE), Action::JUMP);
    EXPECT_EQ(bindings.findClash(Action::BACK, KeyCode::SPACE), Action::PRESS);
    EXPECT_EQ(bindings.findClash(Action::PAUSE, KeyCode::ENTER), std::nullopt) << "press is a screen's, not play's";
    // The perk gives its old key in exchange: Q goes into the very slot Space came from, so the
    // jump ends with Up and Q.
    ASSERT_TRUE(bindings.bind(Action::PERK, 0, KeyCode::SPACE).ok());
    EXPECT_EQ(bindings.getKeys(Action::PERK), (std::vector<KeyCode>{KeyCode::SPACE}));
    EXPECT_EQ(bindings.getKeys(Action::JUMP), (std::vector<KeyCode>{KeyCode::UP_ARROW, KeyCode::Q}));
    EXPECT_TRUE(bindings.isBound(Action::PRESS, KeyCode::SPACE)) << "the other group keeps it";
    // Buttons swap by the same rule: the perk takes A from the jump and hands over X.
    ASSERT_TRUE(bindings.bind(Action::PERK, Bindings::BUTTON_SLOT, KeyCode::BUTTON_A).ok());
    EXPECT_EQ(bindings.getButton(Action::JUMP), KeyCode::BUTTON_X);
}

TEST_F(BindingsTest, RefusesABindingThatLeavesAnActionWithoutAnyKey) {
    // The perk's only key, into the jump's free second slot: nothing would be left to give back.
    ASSERT_TRUE(bindings.clearKey(Action::JUMP, 1).ok());
    // Only asks and changes nothing; `bind` then refuses for the same reason, and both actions
    // keep the keys they had.
    EXPECT_TRUE(bindings.wouldLeaveEmpty(Action::JUMP, 1, KeyCode::Q));
    EXPECT_FALSE(bindings.bind(Action::JUMP, 1, KeyCode::Q).ok());
    EXPECT_EQ(bindings.getKeys(Action::PERK), (std::vector<KeyCode>{KeyCode::Q}));
    EXPECT_FALSE(bindings.clearKey(Action::PERK, 0).ok());
    EXPECT_FALSE(bindings.clearKey(Action::JUMP, 1).ok()) << "one key is the least";
    EXPECT_EQ(bindings.getKeys(Action::JUMP), (std::vector<KeyCode>{KeyCode::UP_ARROW}));
}

TEST_F(BindingsTest, ReadsDamagedStoredValuesAsTheDefaultAndResetsToTheDefaults) {
    const struct Case {
        // An empty text, a key twice, three keys, an unknown name, a controller button, empty
        // names, and a key that may not be bound. One bad part discards the whole value: "Up,Up"
        // reads as Up and Space, not as Up alone.
        const char* text;
    } cases[] = {{""}, {"Up,Up"}, {"Up,W,Space"}, {"Nope"}, {"PadA"}, {","}, {"Tab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Goes straight to the store, past the checks that `bind` makes.
        UserDataHandler::getInstance().setString(UserDataHandler::formatSetting("controls.jump"), c.text);
        EXPECT_EQ(bindings.getKeys(Action::JUMP), (std::vector<KeyCode>{KeyCode::UP_ARROW, KeyCode::SPACE}));
    }
    // Q is the perk's only key, so this swap changes two actions, handing A to the perk, and the
    // reset has to restore both.
    ASSERT_TRUE(bindings.bind(Action::ROLL_LEFT, 1, KeyCode::Q).ok());
    bindings.resetToDefaults();
    EXPECT_EQ(bindings.getKeys(Action::ROLL_LEFT), (std::vector<KeyCode>{KeyCode::LEFT_ARROW, KeyCode::A}));
    EXPECT_EQ(bindings.getKeys(Action::PERK), (std::vector<KeyCode>{KeyCode::Q}));
}

TEST_F(BindingsTest, TakesKeysFromTheCommandLineInOneWrittenForm) {
    // Names are taken in either case and come back in the one stored spelling: "e,5" becomes
    // "E,5". An empty list, a repeated key and a key given as a button are refused.
    const struct Case {
        const char* assignment;
        const char* value;  // null: refused
    } cases[] = {
        {"controls.jump=Up,Space", "Up,Space"}, {"controls.jump=space", "Space"},
        {"controls.perk=e,5", "E,5"},           {"controls.jump-button=start", "Start"},
        {"controls.jump=", nullptr},            {"controls.jump=Up,Up", nullptr},
        {"controls.jump-button=Space", nullptr}, {"controls.jump-mode=toggle", "toggle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        auto parsed = Settings::parseAssignment(c.assignment);
        // Stops the test on a mismatch, so the value below is read only from an assignment that
        // was accepted.
        ASSERT_EQ(parsed.ok(), c.value != nullptr) << parsed.error();
        if (c.value) {
            EXPECT_EQ(parsed->second, c.value);
        }
    }
}

TEST_F(BindingsTest, GivesTheScreensTheMeaningOfTheirKeys) {
    using Meaning = engine::MenuKeys::Meaning;
    EXPECT_EQ(bindings.menuMeaningOf(KeyCode::SPACE), Meaning::PRESS);
    EXPECT_EQ(bindings.menuMeaningOf(KeyCode::A), Meaning::NONE) << "A rolls, it walks no screen";
    // The second slot was free and A is held only in the play group, so nothing is swapped and A
    // now has a meaning on the screens too.
    ASSERT_TRUE(bindings.bind(Action::MENU_LEFT, 1, KeyCode::A).ok());
    EXPECT_EQ(bindings.menuMeaningOf(KeyCode::A), Meaning::LEFT);
    EXPECT_EQ(bindings.menuMeaningOf(KeyCode::BUTTON_B), Meaning::BACK);
}

}  // namespace
}  // namespace Tavrino
