#pragma once

namespace engine {

/// The keys the game listens to. Keyboards, game controllers and input scripts all arrive
/// as these codes; ESCAPE is also the back key.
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
};

/// The name used in input scripts ("LEFT", "ESCAPE", "W", ...); NONE for an unknown name.
KeyCode keyCodeFromName(const char* name);
const char* keyCodeName(KeyCode key);

}  // namespace engine
