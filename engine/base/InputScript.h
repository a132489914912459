#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/KeyCode.h"
#include "engine/core/Result.h"

namespace engine {

/// Scripted input for headless runs and tests. A text with one event per line:
///
///     # comment (also after an event)
///     FRAME press KEY        a key goes down: LEFT RIGHT UP DOWN W A D Q ESCAPE BACK ENTER SPACE F11
///                            TAB BUTTON_A (a controller's A) OTHER (any key the game gives no
///                            meaning to)
///     FRAME release KEY
///     FRAME down X Y [ID]    a touch begins at window pixel (X, Y), y down from the top
///     FRAME move X Y [ID]    (ID defaults to 0, the mouse; any other ID is a finger)
///     FRAME up X Y [ID]
///     FRAME resize W H       the window becomes W x H window pixels, as if the player dragged
///                            its border (never below the window's minimum size)
///
/// Frames count from 1; an event of frame N reaches the game just before frame N's update.
/// A resize lays the scene out for the new size at once, before the script's next event.
/// A UTF-8 byte-order mark at the start of the text is skipped.
struct ScriptedInput {
    enum class Kind { KEY_PRESS, KEY_RELEASE, TOUCH_DOWN, TOUCH_MOVE, TOUCH_UP, RESIZE };

    std::uint64_t frame = 0;
    Kind kind = Kind::KEY_PRESS;
    KeyCode key = KeyCode::NONE;
    float x = 0;
    float y = 0;
    int touchId = 0;
    /// The window's new size of a resize, in window pixels.
    int width = 0;
    int height = 0;
};

struct InputScript {
    /// Most events one frame may get: far more than two hands and a pointer make in a sixtieth
    /// of a second, and few enough that a frame delivers them in milliseconds.
    static constexpr std::size_t MAX_EVENTS_PER_FRAME = 256;
    /// Most events a script may hold: an event on every frame of half an hour at 60 frames a
    /// second; parsing that many takes a fraction of a second and a few megabytes.
    static constexpr std::size_t MAX_EVENTS = 100000;
    /// Largest script text, in bytes: MAX_EVENTS lines with room for comments. Readers refuse a
    /// larger file before reading it.
    static constexpr std::uint64_t MAX_BYTES = 8u << 20;

    std::vector<ScriptedInput> events;  ///< in frame order; same-frame events in line order

    /// Parses a whole script; a bad line is a failure such as "line 3: unknown key 'JUMP'", and
    /// so is a line past one of the bounds above.
    static Result<InputScript> parse(const std::string& text);
};

}  // namespace engine
