/*
 * Turns a key into a menu action by asking one shared, replaceable map, or a fixed switch while
 * that map is empty.
 */
#include "engine/ui/MenuKeys.h"

#include <utility>

namespace engine {

namespace {

// Built on first use, so setMeaning works even during another source file's static initialisation.
MenuKeys::Map& map() {
    static MenuKeys::Map current;
    return current;
}

}  // namespace

MenuKeys::Meaning MenuKeys::meaningOf(KeyCode key) {
    // Tab belongs to no binding: it is how a keyboard walks a screen whatever the player chose.
    if (key == KeyCode::TAB) return Meaning::NEXT;
    // A map that is set replaces the built-in one whole: if it gives NONE for ENTER, nothing falls
    // back to PRESS.
    return map() ? map()(key) : builtInMeaningOf(key);
}

void MenuKeys::setMeaning(Map value) { map() = std::move(value); }

MenuKeys::Meaning MenuKeys::builtInMeaningOf(KeyCode key) {
    switch (key) {
        case KeyCode::UP_ARROW:
        case KeyCode::PAD_UP: return Meaning::UP;
        case KeyCode::DOWN_ARROW:
        case KeyCode::PAD_DOWN: return Meaning::DOWN;
        case KeyCode::LEFT_ARROW:
        case KeyCode::PAD_LEFT: return Meaning::LEFT;
        case KeyCode::RIGHT_ARROW:
        case KeyCode::PAD_RIGHT: return Meaning::RIGHT;
        // meaningOf answers Tab itself, so this case serves direct callers.
        case KeyCode::TAB: return Meaning::NEXT;
        case KeyCode::ENTER:
        case KeyCode::SPACE:
        case KeyCode::BUTTON_A: return Meaning::PRESS;
        case KeyCode::ESCAPE:
        case KeyCode::BUTTON_B: return Meaning::BACK;
        default: return Meaning::NONE;
    }
}

}  // namespace engine
