/*
 * Checks which editor command a gamepad button gives. The answer of commandOf depends on the
 * button, on what the editor shows and on whether an object is picked, so a table lists these
 * three with the command expected. releaseCommandOf is checked apart, since it answers for a
 * button let go and takes no mode.
 */
#include "editor/EditorController.h"

#include <gtest/gtest.h>

#include "engine/base/KeyCode.h"

namespace Tavrino {
namespace {

using engine::KeyCode;

TEST(EditorController, EachButtonAsksWhatTheEditorShowsAndHoldsCallsFor) {
    struct Case {
        EditorInputMode mode;
        KeyCode button;
        bool picked;
        EditorCommand command;
    };
    using Mode = EditorInputMode;
    // One button can mean different things: B erases while editing, gives PANEL in the panel and
    // BACK over the help or an offer. While editing, a pick turns X from NEXT_TOOL into SIZE and Y
    // from NEXT_KIND into TURN. The NONE rows hold buttons that must do nothing in that mode.
    const Case cases[] = {
        {Mode::EDITING, KeyCode::PAD_LEFT, false, EditorCommand::LEFT},
        {Mode::EDITING, KeyCode::PAD_DOWN, false, EditorCommand::DOWN},
        {Mode::EDITING, KeyCode::BUTTON_A, false, EditorCommand::USE},
        {Mode::EDITING, KeyCode::BUTTON_B, false, EditorCommand::ERASE},
        {Mode::EDITING, KeyCode::BUTTON_X, false, EditorCommand::NEXT_TOOL},
        {Mode::EDITING, KeyCode::BUTTON_X, true, EditorCommand::SIZE},
        {Mode::EDITING, KeyCode::BUTTON_Y, false, EditorCommand::NEXT_KIND},
        {Mode::EDITING, KeyCode::BUTTON_Y, true, EditorCommand::TURN},
        {Mode::EDITING, KeyCode::BUTTON_LEFT_SHOULDER, false, EditorCommand::UNDO},
        {Mode::EDITING, KeyCode::BUTTON_RIGHT_SHOULDER, false, EditorCommand::REDO},
        {Mode::EDITING, KeyCode::BUTTON_BACK, false, EditorCommand::PANEL},
        {Mode::EDITING, KeyCode::BUTTON_RIGHT_STICK, false, EditorCommand::HELP},
        {Mode::PANEL, KeyCode::PAD_UP, false, EditorCommand::UP},
        {Mode::PANEL, KeyCode::BUTTON_A, false, EditorCommand::USE},
        {Mode::PANEL, KeyCode::BUTTON_B, false, EditorCommand::PANEL},
        {Mode::PANEL, KeyCode::BUTTON_BACK, false, EditorCommand::PANEL},
        {Mode::PANEL, KeyCode::BUTTON_X, false, EditorCommand::NONE},
        {Mode::EDITING, KeyCode::ENTER, false, EditorCommand::NONE},
        {Mode::HELP, KeyCode::BUTTON_Y, false, EditorCommand::SAVE},
        {Mode::HELP, KeyCode::BUTTON_X, false, EditorCommand::CLOSE},
        {Mode::HELP, KeyCode::BUTTON_B, false, EditorCommand::BACK},
        {Mode::HELP, KeyCode::BUTTON_A, false, EditorCommand::NONE},
        {Mode::HELP, KeyCode::PAD_LEFT, false, EditorCommand::NONE},
        {Mode::OFFER, KeyCode::BUTTON_A, false, EditorCommand::USE},
        {Mode::OFFER, KeyCode::BUTTON_B, false, EditorCommand::BACK},
        {Mode::OFFER, KeyCode::BUTTON_X, false, EditorCommand::NONE},
    };
    for (const Case& c : cases) {
        // All rows fail at the same source line, so the trace says which mode, button and pick was
        // being tried.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << engine::keyCodeName(c.button) << " " << c.picked);
        EXPECT_EQ(EditorController::commandOf(c.button, c.mode, c.picked), c.command);
    }
    // Start gives its command when let go. A already acts on the press, so it must give nothing
    // here, or one push would count twice.
    EXPECT_EQ(EditorController::releaseCommandOf(KeyCode::BUTTON_START), EditorCommand::PLAY);
    EXPECT_EQ(EditorController::releaseCommandOf(KeyCode::BUTTON_A), EditorCommand::NONE);
}

}  // namespace
}  // namespace Tavrino
