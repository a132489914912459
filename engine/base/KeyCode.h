#pragma once

namespace engine {

/// The keys the game listens to. Keyboards, game controllers and input scripts all arrive
/// as these codes; ESCAPE is also the back key. BUTTON_A is the controller's A button: a jump
/// while playing, a press on the focused button in the menus. OTHER is any other key or
/// controller button: it means nothing in play, but the title starts on it.
enum class KeyCode {
    NONE,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    W,
    A,
    D,
    Q,
    ESCAPE,
    ENTER,
    SPACE,
    F11,
    TAB,
    BUTTON_A,
    OTHER,
};

/// The name used in input scripts ("LEFT", "ESCAPE", "W", ...); NONE for an unknown name.
KeyCode keyCodeFromName(const char* name);
const char* keyCodeName(KeyCode key);

}  // namespace engine
