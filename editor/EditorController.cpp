/*
 * Translates controller buttons into editor commands by plain lookup, keeping no state of its own.
 * The input mode picks the table for a button going down, and a button without a meaning there
 * gives NONE. Releases have a small lookup of their own that takes no mode.
 */
#include "editor/EditorController.h"

#include "engine/base/KeyCode.h"

namespace Tavrino {

using engine::KeyCode;

// `picked` matters only while editing; the other modes ignore it.
EditorCommand EditorController::commandOf(KeyCode button, EditorInputMode mode, bool picked) {
    switch (mode) {
        // Only two answers exist here, so every other button is swallowed rather than reaching the
        // level behind the offer.
        case EditorInputMode::OFFER:
            if (button == KeyCode::BUTTON_A) return EditorCommand::USE;
            if (button == KeyCode::BUTTON_B) return EditorCommand::BACK;
            return EditorCommand::NONE;
        case EditorInputMode::HELP:
            switch (button) {
                case KeyCode::BUTTON_Y: return EditorCommand::SAVE;
                case KeyCode::BUTTON_X: return EditorCommand::CLOSE;
                case KeyCode::BUTTON_B: return EditorCommand::BACK;
                // The right stick opens the help while editing, so the same press gives HELP again
                // here; Back does so too, instead of its usual PANEL.
                case KeyCode::BUTTON_BACK:
                case KeyCode::BUTTON_RIGHT_STICK: return EditorCommand::HELP;
                default: return EditorCommand::NONE;
            }
        case EditorInputMode::PANEL:
            switch (button) {
                case KeyCode::PAD_LEFT: return EditorCommand::LEFT;
                case KeyCode::PAD_RIGHT: return EditorCommand::RIGHT;
                case KeyCode::PAD_UP: return EditorCommand::UP;
                case KeyCode::PAD_DOWN: return EditorCommand::DOWN;
                case KeyCode::BUTTON_A: return EditorCommand::USE;
                case KeyCode::BUTTON_B:
                // Back gives PANEL here as it does while editing, so one button goes both ways; B
                // joins it, since there is nothing to erase among the buttons.
                case KeyCode::BUTTON_BACK: return EditorCommand::PANEL;
                default: return EditorCommand::NONE;
            }
        case EditorInputMode::EDITING: break;
    }
    // Only EDITING gets this far, as every branch of the other modes returns.
    switch (button) {
        case KeyCode::PAD_LEFT: return EditorCommand::LEFT;
        case KeyCode::PAD_RIGHT: return EditorCommand::RIGHT;
        case KeyCode::PAD_UP: return EditorCommand::UP;
        case KeyCode::PAD_DOWN: return EditorCommand::DOWN;
        case KeyCode::BUTTON_A: return EditorCommand::USE;
        case KeyCode::BUTTON_B: return EditorCommand::ERASE;
        case KeyCode::BUTTON_X: return picked ? EditorCommand::SIZE : EditorCommand::NEXT_TOOL;
        case KeyCode::BUTTON_Y: return picked ? EditorCommand::TURN : EditorCommand::NEXT_KIND;
        case KeyCode::BUTTON_LEFT_SHOULDER: return EditorCommand::UNDO;
        case KeyCode::BUTTON_RIGHT_SHOULDER: return EditorCommand::REDO;
        case KeyCode::BUTTON_LEFT_STICK: return EditorCommand::ZOOM_OUT;
        case KeyCode::BUTTON_BACK: return EditorCommand::PANEL;
        case KeyCode::BUTTON_RIGHT_STICK: return EditorCommand::HELP;
        default: return EditorCommand::NONE;
    }
}

// Start gives NONE in every table of commandOf(), so holding it does nothing until it comes up.
// With no mode passed in, PLAY is returned over an overlay too, and it is for the caller to decide
// whether it applies.
EditorCommand EditorController::releaseCommandOf(KeyCode button) {
    return button == KeyCode::BUTTON_START ? EditorCommand::PLAY : EditorCommand::NONE;
}

}  // namespace Tavrino
