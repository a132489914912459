#pragma once

#include <cstdint>

#include <SDL.h>

#include <map>

#include "engine/base/EventDispatcher.h"
#include "engine/base/Gamepads.h"
#include "engine/base/InputScript.h"

namespace engine {

/// Turns SDL's events into the game's: mouse and fingers into touches (in design units),
/// keys and pads into key codes; F11 and Alt+Enter switch fullscreen; window events become
/// outcomes for the loop.
class SdlInput {
public:
    /// RESIZED: the window's size, or its number of pixels, may have changed (also after F11
    /// or Alt+Enter switched fullscreen).
    enum class Outcome { HANDLED, QUIT, RESIZED, BACKGROUND, FOREGROUND, FOCUS_LOST };

    /// Becomes the director's way to switch the window to fullscreen and back and to size it,
    /// until it goes.
    SdlInput(SDL_Window* window, EventDispatcher& dispatcher);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    Outcome handle(const SDL_Event& event);
    /// Plays one scripted event as if the player made it: RESIZED after a resize (the
    /// window has its new size), else HANDLED.
    Outcome play(const ScriptedInput& input);

    /// The game's key for an SDL key: OTHER for a key the game gives no meaning to, NONE for
    /// the modifier and lock keys.
    static KeyCode keyForSdl(SDL_Keycode key);

private:
    void touch(TouchPhase phase, int id, float windowX, float windowY);
    bool isFullscreen() const;
    void toggleFullscreen();
    /// Remembers the windowed place and size on the way in and gives them back on the way out.
    void setFullscreen(bool fullscreen);

    SDL_Window* window_;
    EventDispatcher& dispatcher_;
    Gamepads gamepads_;
    std::map<SDL_FingerID, int> fingerIds_;
    bool mouseDown_ = false;
    /// The right and middle buttons held (SDL_BUTTON masks).
    std::uint32_t otherButtonsDown_ = 0;
    /// Where the window was and how big before it went fullscreen.
    SDL_Rect windowed_{};
};

}  // namespace engine
