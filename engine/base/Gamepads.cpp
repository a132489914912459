/*
 * Turns SDL controller and joystick events into key presses and releases for the dispatcher.
 * Buttons, stick directions and hat directions are numbered sources; setSource keeps the set of
 * sources holding each key and dispatches only when that set stops or starts being empty. Pads
 * that SDL recognises are read through controller events and the others through raw joystick
 * events, so open decides which map a pad joins and handle consults it. Unplugging a pad releases
 * what it held.
 */
#include "engine/base/Gamepads.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Sources are numbered per pad so that two pads holding the same key need both to let go.
int sourceId(SDL_JoystickID pad, int kind, int index) { return (pad << 12) | (kind << 8) | index; }

// The kind sits in bits 8 to 11 of a source id, with the index below and the pad above: pad 2,
// HAT, index 1 is 8192 + 768 + 1 = 8961, and shifting that right by 12 gives back 2.
constexpr int BUTTON = 0, AXIS_NEGATIVE = 1, AXIS_POSITIVE = 2, HAT = 3;

}  // namespace

// NONE makes setSource ignore the button, while OTHER is still sent as a key. Buttons that share
// OTHER are sources of one key, so a second one pressed while the first is held is not heard.
KeyCode Gamepads::keyForButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PAD_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::BUTTON_A;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::BUTTON_B;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::BUTTON_X;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::BUTTON_Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::BUTTON_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::BUTTON_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::BUTTON_LEFT_STICK;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::BUTTON_RIGHT_STICK;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::BUTTON_BACK;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::BUTTON_START;
        // The guide button belongs to the system's own overlay.
        case SDL_CONTROLLER_BUTTON_INVALID:
        case SDL_CONTROLLER_BUTTON_GUIDE: return KeyCode::NONE;
        default: return KeyCode::OTHER;
    }
}

// With no known layout, the first four buttons are matched by number alone; the labels printed on
// the pad may differ.
KeyCode Gamepads::keyForJoystickButton(int button) {
    switch (button) {
        case 0: return KeyCode::BUTTON_A;
        case 1: return KeyCode::BUTTON_B;
        case 2: return KeyCode::BUTTON_X;
        case 3: return KeyCode::BUTTON_Y;
        default: return button >= 0 ? KeyCode::OTHER : KeyCode::NONE;
    }
}

PadFamily Gamepads::familyForType(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return PadFamily::XBOX;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadFamily::PLAYSTATION;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadFamily::NINTENDO;
        default: return PadFamily::GENERIC;
    }
}

Gamepads::~Gamepads() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    for (auto& [id, joystick] : joysticks_) SDL_JoystickClose(joystick);
}

void Gamepads::setSource(KeyCode key, int source, bool held) {
    if (key == KeyCode::NONE) return;
    // The first use of a key creates an empty set, which reads as not held.
    std::set<int>& sources = heldSources_[key];
    bool wasHeld = !sources.empty();
    if (held) {
        sources.insert(source);
    } else {
        sources.erase(source);
    }
    // Only a change between held and not held goes out. With left pressed on the D-pad and then on
    // the stick, the set grows from one to two and nothing is sent; the release waits until both
    // let go. Repeated stick motion past the threshold is absorbed the same way.
    if (wasHeld == !sources.empty()) return;
    // Pads opened as plain joysticks have no entry and count as GENERIC.
    auto family = families_.find(source >> 12);
    dispatcher_.dispatchPadKey(key, !sources.empty(), family == families_.end() ? PadFamily::GENERIC : family->second);
}

void Gamepads::open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
            // The device index serves only for opening; later events and the removal name the pad
            // by its instance id, hence the key of the maps.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            controllers_[id] = controller;
            families_[id] = familyForType(SDL_GameControllerGetType(controller));
            Log::diagnostic("INPUT", std::string("controller ") + SDL_GameControllerName(controller));
        }
    } else if (SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex)) {
        joysticks_[SDL_JoystickInstanceID(joystick)] = joystick;
        const char* name = SDL_JoystickName(joystick);
        Log::diagnostic("INPUT", std::string("unknown pad read as a joystick: ") + (name ? name : "?"));
    }
}

void Gamepads::close(SDL_JoystickID id) {
    // A pad pulled out while a key is held lets the key go.
    for (auto& [key, sources] : heldSources_) {
        for (auto it = sources.begin(); it != sources.end();) {
            if ((*it >> 12) == id) {
                // Steps on before setSource erases this element, which would invalidate the
                // iterator. The key is already in the map, so the lookup there adds no entry
                // during this walk.
                int source = *it++;
                setSource(key, source, false);
            } else {
                ++it;
            }
        }
    }
    // Erased only now, as the releases above still look the family up.
    families_.erase(id);
    if (auto found = controllers_.find(id); found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
    }
    if (auto found = joysticks_.find(id); found != joysticks_.end()) {
        SDL_JoystickClose(found->second);
        joysticks_.erase(found);
    }
}

void Gamepads::axis(SDL_JoystickID id, int axisIndex, int value) {
    KeyCode negative = axisIndex == 0 ? KeyCode::PAD_LEFT : KeyCode::PAD_UP;
    KeyCode positive = axisIndex == 0 ? KeyCode::PAD_RIGHT : KeyCode::PAD_DOWN;
    // Both directions are updated on each motion, so a stick flung from left to right lets go of
    // left before it presses right. SDL's vertical axis grows downwards, which makes negative mean
    // up.
    setSource(negative, sourceId(id, AXIS_NEGATIVE, axisIndex), value < -STICK_THRESHOLD);
    setSource(positive, sourceId(id, AXIS_POSITIVE, axisIndex), value > STICK_THRESHOLD);
}

// True means the event is a pad's, even when it changes no key, as with a trigger or the right
// stick.
bool Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED: open(event.jdevice.which); return true;
        case SDL_JOYDEVICEREMOVED: close(event.jdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            setSource(keyForButton(button), sourceId(event.cbutton.which, BUTTON, button),
                      event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                axis(event.caxis.which, event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, event.caxis.value);
            }
            return true;
        // Plain joystick events also arrive for known controllers; only unknown pads use them.
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (joysticks_.count(event.jbutton.which)) {
                setSource(keyForJoystickButton(event.jbutton.button), sourceId(event.jbutton.which, BUTTON, event.jbutton.button),
                          event.type == SDL_JOYBUTTONDOWN);
            }
            return true;
        case SDL_JOYAXISMOTION:
            if (joysticks_.count(event.jaxis.which) && event.jaxis.axis < 2) {
                axis(event.jaxis.which, event.jaxis.axis, event.jaxis.value);
            }
            return true;
        case SDL_JOYHATMOTION:
            if (joysticks_.count(event.jhat.which) && event.jhat.hat == 0) {
                Uint8 hat = event.jhat.value;
                SDL_JoystickID id = event.jhat.which;
                // Each hat event carries the complete position, so all four directions are set
                // anew. Up and right together arrive as 1 | 2 = 3, which holds both keys.
                setSource(KeyCode::PAD_LEFT, sourceId(id, HAT, 0), hat & SDL_HAT_LEFT);
                setSource(KeyCode::PAD_RIGHT, sourceId(id, HAT, 1), hat & SDL_HAT_RIGHT);
                setSource(KeyCode::PAD_UP, sourceId(id, HAT, 2), hat & SDL_HAT_UP);
                setSource(KeyCode::PAD_DOWN, sourceId(id, HAT, 3), hat & SDL_HAT_DOWN);
            }
            return true;
        default: return false;
    }
}

}  // namespace engine
