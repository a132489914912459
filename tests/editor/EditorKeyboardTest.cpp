/*
 * Checks the editor's key map without opening an editor. A helper asks the static lookups for the
 * command of one key code after another in a given mode and gathers the answers in a set; the
 * tests then compare that set with the commands a mode should offer. The digit keys, which choose
 * a kind by number, are looked up on their own.
 */
#include "editor/EditorKeyboard.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/KeyCode.h"

namespace Tavrino {
namespace {

using engine::KeyCode;

// Walks the key codes by number from 0 to PAD_DOWN, so a key declared after PAD_DOWN would go
// unseen. Pad keys are skipped: a command that only a controller reaches does not count as having
// a key.
std::set<EditorCommand> commandsOfEveryKey(EditorInputMode mode) {
    std::set<EditorCommand> commands;
    for (int code = 0; code <= static_cast<int>(KeyCode::PAD_DOWN); ++code) {
        const auto key = static_cast<KeyCode>(code);
        if (engine::isPadKey(key)) continue;
        commands.insert(EditorKeyboard::commandOf(key, mode));
        // In these two modes letting a key go can give a command too, so a command reached only on
        // release still counts.
        if (mode == EditorInputMode::EDITING || mode == EditorInputMode::PANEL) commands.insert(EditorKeyboard::releaseCommandOf(key));
    }
    commands.erase(EditorCommand::NONE);
    return commands;
}

TEST(EditorKeyboard, EveryCommandOfTheEditorHasAKey) {
    const std::set<EditorCommand> reached = commandsOfEveryKey(EditorInputMode::EDITING);
    // The walk relies on the enum's order: a command declared after PLAY_HERE would not be
    // checked.
    for (int code = static_cast<int>(EditorCommand::NONE) + 1; code <= static_cast<int>(EditorCommand::PLAY_HERE); ++code) {
        const auto command = static_cast<EditorCommand>(code);
        // The keyboard names each tool and button and leaves with Escape: stepping through tools
        // and buttons and the panel's close are the controller's and the mouse's ways.
        if (command == EditorCommand::NEXT_TOOL || command == EditorCommand::PANEL || command == EditorCommand::CLOSE) continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(reached.count(command), 1u);
    }
}

TEST(EditorKeyboard, AnOverlayHearsOnlyItsOwnKeys) {
    struct Case {
        EditorInputMode mode;
        std::set<EditorCommand> commands;
    };
    const Case cases[] = {
        {EditorInputMode::OFFER, {EditorCommand::USE, EditorCommand::BACK}},
        {EditorInputMode::HELP, {EditorCommand::HELP, EditorCommand::BACK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(commandsOfEveryKey(c.mode), c.commands);
    }
}

TEST(EditorKeyboard, KeepsWorkingWhileAControllerIsOnThePanel) {
    EXPECT_EQ(commandsOfEveryKey(EditorInputMode::PANEL), commandsOfEveryKey(EditorInputMode::EDITING));
}

TEST(EditorKeyboard, TheDigitsChooseTheKindsFromOneToZero) {
    EXPECT_EQ(EditorKeyboard::kindOf(KeyCode::DIGIT_1), 0);
    EXPECT_EQ(EditorKeyboard::kindOf(KeyCode::DIGIT_9), 8);
    // Zero comes after nine, as on the keyboard's digit row, so it is kind 9 and not kind 0; a key
    // that is no digit gives -1.
    EXPECT_EQ(EditorKeyboard::kindOf(KeyCode::DIGIT_0), 9);
    EXPECT_EQ(EditorKeyboard::kindOf(KeyCode::B), -1);
}

}  // namespace
}  // namespace Tavrino
