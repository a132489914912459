#include "engine/base/KeyCode.h"

#include <cstring>

namespace engine {

namespace {

struct KeyName {
    KeyCode key;
    const char* name;
};

constexpr KeyName KEY_NAMES[] = {
    {KeyCode::LEFT_ARROW, "LEFT"}, {KeyCode::RIGHT_ARROW, "RIGHT"}, {KeyCode::UP_ARROW, "UP"},
    {KeyCode::DOWN_ARROW, "DOWN"}, {KeyCode::W, "W"},               {KeyCode::A, "A"},
    {KeyCode::D, "D"},             {KeyCode::Q, "Q"},               {KeyCode::ESCAPE, "ESCAPE"},
    {KeyCode::ESCAPE, "BACK"},     {KeyCode::ENTER, "ENTER"},       {KeyCode::SPACE, "SPACE"},
    {KeyCode::F11, "F11"},         {KeyCode::TAB, "TAB"},           {KeyCode::BUTTON_A, "BUTTON_A"},
    {KeyCode::OTHER, "OTHER"},
};

}  // namespace

KeyCode keyCodeFromName(const char* name) {
    for (const KeyName& entry : KEY_NAMES) {
        if (std::strcmp(entry.name, name) == 0) return entry.key;
    }
    return KeyCode::NONE;
}

const char* keyCodeName(KeyCode key) {
    for (const KeyName& entry : KEY_NAMES) {
        if (entry.key == key) return entry.name;
    }
    return "NONE";
}

}  // namespace engine
