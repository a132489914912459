#include "engine/base/SdlInput.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Touch.h"

namespace engine {

SdlInput::SdlInput(SDL_Window* window, EventDispatcher& dispatcher)
    : window_(window), dispatcher_(dispatcher), gamepads_(dispatcher) {
    Director::getInstance().setFullscreenSwitch([this](bool fullscreen) { setFullscreen(fullscreen); });
    Director::getInstance().setWindowResizer([this](int width, int height) {
        // A fullscreen window takes the size when it goes back.
        if (isFullscreen()) {
            windowed_.w = width;
            windowed_.h = height;
        } else {
            SDL_SetWindowSize(window_, width, height);
        }
    });
}

SdlInput::~SdlInput() {
    Director::getInstance().setFullscreenSwitch(nullptr);
    Director::getInstance().setWindowResizer(nullptr);
}

KeyCode SdlInput::keyForSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
        case SDLK_UP: return KeyCode::UP_ARROW;
        case SDLK_DOWN: return KeyCode::DOWN_ARROW;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::ESCAPE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::ENTER;
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_TAB: return KeyCode::TAB;
        case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
        // Held with other keys or switching a mode, these are never a press of their own.
        case SDLK_UNKNOWN:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK: return KeyCode::NONE;
        default: break;
    }
    // Letters and digits are named by what the player's layout prints on them: an AZERTY
    // keyboard's Z is Z.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        const char name[] = {static_cast<char>(key), '\0'};
        return keyCodeFromName(name);
    }
    return KeyCode::OTHER;
}

void SdlInput::touch(TouchPhase phase, int id, float windowX, float windowY) {
    dispatcher_.dispatchTouch(phase, id, Director::getInstance().convertWindowToDesign(Vec2(windowX, windowY)));
}

bool SdlInput::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlInput::toggleFullscreen() {
    const bool fullscreen = !isFullscreen();
    setFullscreen(fullscreen);
    Director::getInstance().fullscreenSwitched(fullscreen);
}

void SdlInput::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    if (!fullscreen) {
        SDL_SetWindowFullscreen(window_, 0);
        // SDL gives back its own record of the size; where no window manager moved the window,
        // it is still the screen's until it is sized and placed again.
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // On an X server without a window manager nobody answers the request for fullscreen: the
    // window keeps its size while SDL reports the screen's, and the game would lay itself out
    // for a window four times as big as the one shown. Given the screen's size and place first,
    // the window is what SDL reports either way.
    if (SDL_Rect screen; SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SdlInput::Outcome SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Outcome::QUIT;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // On another screen the same window may have another number of pixels.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: return Outcome::RESIZED;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: return Outcome::BACKGROUND;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: return Outcome::FOREGROUND;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger or button released outside the window never sends its end.
                    dispatcher_.cancelAllTouches();
                    mouseDown_ = false;
                    otherButtonsDown_ = 0;
                    fingerIds_.clear();
                    return Outcome::FOCUS_LOST;
                default: return Outcome::HANDLED;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = event.type == SDL_KEYDOWN;
            SDL_Keycode sym = event.key.keysym.sym;
            bool altEnter = sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT);
            const bool switched = pressed && !event.key.repeat && (sym == SDLK_F11 || altEnter);
            if (switched) toggleFullscreen();
            // Without a window manager no size event follows the switch: the loop reads the
            // window's new size itself.
            const Outcome outcome = switched ? Outcome::RESIZED : Outcome::HANDLED;
            if (altEnter || event.key.repeat) return outcome;
            KeyCode key = keyForSdl(sym);
            if (key != KeyCode::NONE) dispatcher_.dispatchKey(key, pressed);
            return outcome;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Fingers arrive on their own below, under ids of their own, so the game can tell them
            // from the mouse; SDL's mouse copies of them (`which` SDL_TOUCH_MOUSEID) are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID) return Outcome::HANDLED;
            if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
                const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
                const std::uint32_t mask = SDL_BUTTON(event.button.button);
                otherButtonsDown_ = pressed ? otherButtonsDown_ | mask : otherButtonsDown_ & ~mask;
                dispatcher_.dispatchMouseButton(
                    event.button.button == SDL_BUTTON_RIGHT ? MouseButton::RIGHT : MouseButton::MIDDLE, pressed,
                    Director::getInstance().convertWindowToDesign(
                        Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
                return Outcome::HANDLED;
            }
            if (event.button.button != SDL_BUTTON_LEFT) return Outcome::HANDLED;
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            touch(mouseDown_ ? TouchPhase::BEGAN : TouchPhase::ENDED, Touch::MOUSE_ID,
                  static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return Outcome::HANDLED;
        case SDL_MOUSEMOTION:
            if (otherButtonsDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                dispatcher_.dispatchMouseDrag(Director::getInstance().convertWindowToDesign(
                    Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            }
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                touch(TouchPhase::MOVED, Touch::MOUSE_ID, static_cast<float>(event.motion.x),
                      static_cast<float>(event.motion.y));
            }
            return Outcome::HANDLED;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return Outcome::HANDLED;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float sense = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            dispatcher_.dispatchScroll(
                Director::getInstance().convertWindowToDesign(Vec2(static_cast<float>(x), static_cast<float>(y))),
                Vec2(event.wheel.preciseX * sense, event.wheel.preciseY * sense));
            return Outcome::HANDLED;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int width = 0, height = 0;
            SDL_GetWindowSize(window_, &width, &height);
            auto found = fingerIds_.find(event.tfinger.fingerId);
            if (found == fingerIds_.end()) {
                if (event.type != SDL_FINGERDOWN) return Outcome::HANDLED;
                int id = Touch::MOUSE_ID + 1;
                for (const auto& [finger, used] : fingerIds_) id = std::max(id, used + 1);
                found = fingerIds_.emplace(event.tfinger.fingerId, id).first;
            }
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::BEGAN
                               : event.type == SDL_FINGERUP ? TouchPhase::ENDED
                                                            : TouchPhase::MOVED;
            int id = found->second;
            if (phase == TouchPhase::ENDED) fingerIds_.erase(found);
            touch(phase, id, event.tfinger.x * width, event.tfinger.y * height);
            return Outcome::HANDLED;
        }
        default:
            gamepads_.handle(event);
            return Outcome::HANDLED;
    }
}

SdlInput::Outcome SdlInput::play(const ScriptedInput& input) {
    using Kind = ScriptedInput::Kind;
    switch (input.kind) {
        case Kind::KEY_PRESS:
        case Kind::KEY_RELEASE:
            // A script's pad buttons are a controller's, as no keyboard has them.
            if (isPadKey(input.key)) {
                dispatcher_.dispatchPadKey(input.key, input.kind == Kind::KEY_PRESS, PadFamily::GENERIC);
            } else {
                dispatcher_.dispatchKey(input.key, input.kind == Kind::KEY_PRESS);
            }
            break;
        case Kind::TOUCH_DOWN: touch(TouchPhase::BEGAN, input.touchId, input.x, input.y); break;
        case Kind::TOUCH_MOVE: touch(TouchPhase::MOVED, input.touchId, input.x, input.y); break;
        case Kind::TOUCH_UP: touch(TouchPhase::ENDED, input.touchId, input.x, input.y); break;
        case Kind::RESIZE:
            // Leaves fullscreen first, as a player must before dragging the window's border.
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, input.width, input.height);
            return Outcome::RESIZED;
    }
    return Outcome::HANDLED;
}

}  // namespace engine
