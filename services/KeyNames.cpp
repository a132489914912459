/*
 * Turns a key code into the short text shown for it. The pad family's own table is asked first,
 * then a table shared by all families, and last the engine's name for the key. An empty string
 * from a family table means "no name of its own" and passes the key on to the next step.
 */
#include "services/KeyNames.h"

#include "services/I18N.h"

namespace Tavrino {

namespace {

// Looked up at each call, so the name follows a language change. Throws std::invalid_argument
// while no bundle is registered under `COMMON`; arrows and pad buttons need no texts.
std::string text(const char* key) { return Loc::I18N::getInstance().get(Loc::I18N::COMMON).get(key); }

std::string playStationName(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::BUTTON_A: return "\u2715";
        case engine::KeyCode::BUTTON_B: return "\u25CB";
        case engine::KeyCode::BUTTON_X: return "\u25A1";
        case engine::KeyCode::BUTTON_Y: return "\u25B3";
        case engine::KeyCode::BUTTON_LEFT_SHOULDER: return "L1";
        case engine::KeyCode::BUTTON_RIGHT_SHOULDER: return "R1";
        case engine::KeyCode::BUTTON_BACK: return "Share";
        case engine::KeyCode::BUTTON_START: return "Options";
        default: return {};
    }
}

// Lists just the buttons that differ from the shared names: `BUTTON_A` gives an empty string here
// and ends up as "A" from its engine name.
std::string nintendoName(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::BUTTON_LEFT_SHOULDER: return "L";
        case engine::KeyCode::BUTTON_RIGHT_SHOULDER: return "R";
        case engine::KeyCode::BUTTON_BACK: return "\u2212";
        case engine::KeyCode::BUTTON_START: return "+";
        default: return {};
    }
}

}  // namespace

std::string KeyNames::of(engine::KeyCode key, engine::PadFamily family) {
    using engine::KeyCode;
    // The family tables must come before the shared switch, which would name the left shoulder
    // "LB" on every pad. A PlayStation stick button is not in its table and gets "L3" or "R3" from
    // the switch.
    if (family == engine::PadFamily::PLAYSTATION) {
        if (std::string name = playStationName(key); !name.empty()) return name;
    }
    if (family == engine::PadFamily::NINTENDO) {
        if (std::string name = nintendoName(key); !name.empty()) return name;
    }
    switch (key) {
        case KeyCode::NONE: return text("KeyNone");
        case KeyCode::LEFT_ARROW:
        case KeyCode::PAD_LEFT: return "\u2190";
        case KeyCode::RIGHT_ARROW:
        case KeyCode::PAD_RIGHT: return "\u2192";
        case KeyCode::UP_ARROW:
        case KeyCode::PAD_UP: return "\u2191";
        case KeyCode::DOWN_ARROW:
        case KeyCode::PAD_DOWN: return "\u2193";
        case KeyCode::SPACE: return text("KeySpace");
        case KeyCode::ENTER: return text("KeyEnter");
        case KeyCode::ESCAPE: return text("KeyEscape");
        case KeyCode::BACKSPACE: return text("KeyBackspace");
        case KeyCode::BUTTON_LEFT_SHOULDER: return "LB";
        case KeyCode::BUTTON_RIGHT_SHOULDER: return "RB";
        case KeyCode::BUTTON_LEFT_STICK: return "L3";
        case KeyCode::BUTTON_RIGHT_STICK: return "R3";
        case KeyCode::BUTTON_BACK: return "Back";
        case KeyCode::BUTTON_START: return "Start";
        default: break;
    }
    // Letters, digits and the face buttons are their own names ("W", "7", "PadA" reads "A").
    const std::string name = engine::keyCodeName(key);
    // `rfind` with position 0 matches only at the start, so it is a prefix test: "PadA" loses
    // three characters and reads "A", while "W" comes back whole.
    return name.rfind("Pad", 0) == 0 ? name.substr(3) : name;
}

}  // namespace Tavrino
