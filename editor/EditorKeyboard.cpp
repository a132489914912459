/*
 * Turns key codes into editor commands through fixed tables, and keeps no state. A key going down
 * is looked up by mode, so that an overlay lets through just the few keys that answer it. The two
 * keys that start a test-play have a table of their own, read when they come up. A key without a
 * meaning gives NONE, or -1 in the lookup of digits, which lets the caller go on to another table.
 */
#include "editor/EditorKeyboard.h"

#include "engine/base/KeyCode.h"

namespace Tavrino {

using engine::KeyCode;

// The first switch settles OFFER and HELP completely; only PANEL and EDITING break out of it and
// reach the full table. So L chooses the line tool while editing but gives NONE over the help. TAB
// and P give NONE here, as they act on release.
EditorCommand EditorKeyboard::commandOf(KeyCode key, EditorInputMode mode) {
    switch (mode) {
        case EditorInputMode::OFFER:
            if (key == KeyCode::ENTER) return EditorCommand::USE;
            if (key == KeyCode::ESCAPE) return EditorCommand::BACK;
            return EditorCommand::NONE;
        case EditorInputMode::HELP:
            if (key == KeyCode::H) return EditorCommand::HELP;
            if (key == KeyCode::ESCAPE) return EditorCommand::BACK;
            return EditorCommand::NONE;
        // The keys go on working while a controller is on the panel.
        case EditorInputMode::PANEL:
        case EditorInputMode::EDITING: break;
    }
    switch (key) {
        case KeyCode::LEFT_ARROW: return EditorCommand::LEFT;
        case KeyCode::RIGHT_ARROW: return EditorCommand::RIGHT;
        case KeyCode::UP_ARROW: return EditorCommand::UP;
        case KeyCode::DOWN_ARROW: return EditorCommand::DOWN;
        case KeyCode::ENTER: return EditorCommand::USE;
        case KeyCode::BACKSPACE: return EditorCommand::ERASE;
        case KeyCode::B: return EditorCommand::BRUSH;
        case KeyCode::L: return EditorCommand::LINE;
        case KeyCode::R: return EditorCommand::RECTANGLE;
        case KeyCode::E: return EditorCommand::ERASER;
        case KeyCode::S: return EditorCommand::SELECT;
        case KeyCode::O: return EditorCommand::OBJECTS;
        case KeyCode::G: return EditorCommand::GROW_OR_SHRINK;
        case KeyCode::A: return EditorCommand::HAND;
        case KeyCode::K: return EditorCommand::NEXT_KIND;
        case KeyCode::N: return EditorCommand::SIZE;
        case KeyCode::T: return EditorCommand::TURN;
        case KeyCode::U: return EditorCommand::WIDER;
        case KeyCode::I: return EditorCommand::NARROWER;
        case KeyCode::J: return EditorCommand::TALLER;
        case KeyCode::M: return EditorCommand::LOWER;
        case KeyCode::Z: return EditorCommand::UNDO;
        case KeyCode::Y: return EditorCommand::REDO;
        case KeyCode::C: return EditorCommand::COPY;
        case KeyCode::V: return EditorCommand::PASTE;
        case KeyCode::X: return EditorCommand::DELETE;
        case KeyCode::D: return EditorCommand::GRID;
        case KeyCode::Q: return EditorCommand::ZOOM_OUT;
        case KeyCode::W: return EditorCommand::ZOOM_IN;
        case KeyCode::F: return EditorCommand::SAVE;
        case KeyCode::H: return EditorCommand::HELP;
        case KeyCode::ESCAPE: return EditorCommand::BACK;
        default: return EditorCommand::NONE;
    }
}

EditorCommand EditorKeyboard::releaseCommandOf(KeyCode key) {
    if (key == KeyCode::TAB) return EditorCommand::PLAY;
    if (key == KeyCode::P) return EditorCommand::PLAY_HERE;
    return EditorCommand::NONE;
}

int EditorKeyboard::kindOf(KeyCode key) {
    const KeyCode digits[] = {KeyCode::DIGIT_1, KeyCode::DIGIT_2, KeyCode::DIGIT_3, KeyCode::DIGIT_4, KeyCode::DIGIT_5,
                              KeyCode::DIGIT_6, KeyCode::DIGIT_7, KeyCode::DIGIT_8, KeyCode::DIGIT_9, KeyCode::DIGIT_0};
    // The position in the array is the answer: 1 gives 0, 9 gives 8, and 0 gives 9, so the order
    // of the digits matters. The list of kinds may be shorter than ten; EditorLayer::chooseKind
    // turns down an index past its end.
    for (int i = 0; i < 10; ++i) {
        if (digits[i] == key) return i;
    }
    return -1;
}

}  // namespace Tavrino
