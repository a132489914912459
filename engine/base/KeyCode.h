#pragma once

namespace engine {

/// The keys the game hears: the keyboard's keys the player may bind (letters, digits, arrows
/// and a few named keys) and a game controller's buttons, each as its own code, so that a
/// keyboard key and a pad button never stand for each other. The d-pad and the left stick are
/// the same four PAD_ directions. What a key means (a jump, a step of the focus) is the game's
/// bindings' business. OTHER is any other key or controller button: it means nothing in play,
/// but the title starts on it.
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
    B, C, E, F, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, X, Y, Z,
    DIGIT_0, DIGIT_1, DIGIT_2, DIGIT_3, DIGIT_4, DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9,
    BACKSPACE,
    BUTTON_B,
    BUTTON_X,
    BUTTON_Y,
    BUTTON_LEFT_SHOULDER,
    BUTTON_RIGHT_SHOULDER,
    BUTTON_LEFT_STICK,
    BUTTON_RIGHT_STICK,
    BUTTON_BACK,
    BUTTON_START,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_UP,
    PAD_DOWN,
};

/// The key's name, as input scripts and stored bindings write it ("Left", "Space", "W",
/// "PadA"); "None" for NONE.
const char* keyCodeName(KeyCode key);
/// The key of a name, in any case ("LEFT", "left" and "Left" alike; "BACK" is Escape and
/// "BUTTON_A" the pad's A, as older scripts write them); NONE for an unknown name.
KeyCode keyCodeFromName(const char* name);
/// Whether the code is a controller's button or direction rather than a keyboard key.
bool isPadKey(KeyCode key);

}  // namespace engine
