#pragma once

#include <SDL.h>

#include <map>
#include <set>

#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"

namespace engine {

/// Game controllers as keys of their own: d-pad and left stick → the PAD_ directions, each face,
/// shoulder, stick, Back and Start button → its BUTTON_ code, any other button but the guide →
/// OTHER. Pads that SDL's controller database does not know are read as plain joysticks: first
/// hat and first two axes → the PAD_ directions, buttons 0 to 3 → A, B, X, Y, the rest → OTHER. Each key is
/// pressed once while any of its sources holds it, and reaches the dispatcher with the family of
/// the pad that pressed it.
class Gamepads {
public:
    /// Past this much of the stick's travel a direction counts as pressed.
    static constexpr int STICK_THRESHOLD = 16000;

    static KeyCode keyForButton(SDL_GameControllerButton button);
    static KeyCode keyForJoystickButton(int button);
    /// The family whose button names a pad of SDL's `type` carries; GENERIC where SDL cannot tell.
    static PadFamily familyForType(SDL_GameControllerType type);

    explicit Gamepads(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    ~Gamepads();

    /// Takes the SDL events it understands (devices, buttons, axes, hats); false for others.
    bool handle(const SDL_Event& event);

    /// One source (a button, a stick direction) of `key` went down or up.
    void setSource(KeyCode key, int source, bool held);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void axis(SDL_JoystickID id, int axisIndex, int value);

    EventDispatcher& dispatcher_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_JoystickID, SDL_Joystick*> joysticks_;
    std::map<KeyCode, std::set<int>> heldSources_;
    std::map<SDL_JoystickID, PadFamily> families_;
};

}  // namespace engine
