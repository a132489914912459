/*
 * Translates between key codes and their names through a single table, scanned from the top in
 * both directions. Several rows may share a code, which gives a key extra names for reading but
 * one for writing. Telling pad keys from keyboard keys relies on the order of the enum instead of
 * the table.
 */
#include "engine/base/KeyCode.h"

#include <strings.h>

namespace engine {

namespace {

struct KeyName {
    KeyCode key;
    const char* name;
};

// The first name of a key is the one it is written with.
constexpr KeyName KEY_NAMES[] = {
    {KeyCode::LEFT_ARROW, "Left"},
    {KeyCode::RIGHT_ARROW, "Right"},
    {KeyCode::UP_ARROW, "Up"},
    {KeyCode::DOWN_ARROW, "Down"},
    {KeyCode::ESCAPE, "Escape"},
    {KeyCode::ESCAPE, "Back"},
    {KeyCode::ENTER, "Enter"},
    {KeyCode::SPACE, "Space"},
    {KeyCode::F11, "F11"},
    {KeyCode::TAB, "Tab"},
    {KeyCode::BACKSPACE, "Backspace"},
    {KeyCode::OTHER, "Other"},
    {KeyCode::A, "A"}, {KeyCode::B, "B"}, {KeyCode::C, "C"}, {KeyCode::D, "D"}, {KeyCode::E, "E"},
    {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"}, {KeyCode::I, "I"}, {KeyCode::J, "J"},
    {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"}, {KeyCode::O, "O"},
    {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"}, {KeyCode::T, "T"},
    {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"}, {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::DIGIT_0, "0"}, {KeyCode::DIGIT_1, "1"}, {KeyCode::DIGIT_2, "2"}, {KeyCode::DIGIT_3, "3"},
    {KeyCode::DIGIT_4, "4"}, {KeyCode::DIGIT_5, "5"}, {KeyCode::DIGIT_6, "6"}, {KeyCode::DIGIT_7, "7"},
    {KeyCode::DIGIT_8, "8"}, {KeyCode::DIGIT_9, "9"},
    {KeyCode::BUTTON_A, "PadA"},
    {KeyCode::BUTTON_A, "BUTTON_A"},
    {KeyCode::BUTTON_B, "PadB"},
    {KeyCode::BUTTON_X, "PadX"},
    {KeyCode::BUTTON_Y, "PadY"},
    {KeyCode::BUTTON_LEFT_SHOULDER, "PadLB"},
    {KeyCode::BUTTON_RIGHT_SHOULDER, "PadRB"},
    {KeyCode::BUTTON_LEFT_STICK, "PadL3"},
    {KeyCode::BUTTON_RIGHT_STICK, "PadR3"},
    {KeyCode::BUTTON_BACK, "PadBack"},
    {KeyCode::BUTTON_START, "PadStart"},
    {KeyCode::PAD_LEFT, "PadLeft"},
    {KeyCode::PAD_RIGHT, "PadRight"},
    {KeyCode::PAD_UP, "PadUp"},
    {KeyCode::PAD_DOWN, "PadDown"},
};

}  // namespace

// `name` must be a non-null, terminated string, as strcasecmp reads it directly. "None" has no
// row, yet still comes back as NONE through the fallback.
KeyCode keyCodeFromName(const char* name) {
    for (const KeyName& entry : KEY_NAMES) {
        if (strcasecmp(entry.name, name) == 0) return entry.key;
    }
    return KeyCode::NONE;
}

// Stops at the first matching row, so ESCAPE gives "Escape" and not "Back"; swapping such rows
// would change the name written. The result is a string literal that the caller must not free.
const char* keyCodeName(KeyCode key) {
    for (const KeyName& entry : KEY_NAMES) {
        if (entry.key == key) return entry.name;
    }
    return "None";
}

// BUTTON_A stands apart from the other pad codes in the enum, before OTHER, so it needs its own
// test. The rest are one unbroken range: a pad code added after PAD_DOWN would be missed, and a
// keyboard key placed inside the range would count as a pad's.
bool isPadKey(KeyCode key) {
    return key == KeyCode::BUTTON_A || (key >= KeyCode::BUTTON_B && key <= KeyCode::PAD_DOWN);
}

}  // namespace engine
