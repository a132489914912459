#pragma once

#include "editor/EditorCommand.h"
#include "editor/EditorInputMode.h"

namespace engine {
enum class KeyCode;
}

namespace Tavrino {

/// The editor on a controller, which has far fewer buttons than a keyboard has keys: the pad
/// moves the cursor, A uses the tool and B erases, X and Y step through the tools and kinds (or
/// size and turn the picked object), the shoulders undo and redo, and Back goes over to the
/// buttons of the tool bar and the panel, where the pad steps from one to the next and A presses.
class EditorController {
public:
    /// The command of a button going down; `picked` when an object is picked.
    static EditorCommand commandOf(engine::KeyCode button, EditorInputMode mode, bool picked);
    /// The command of a button coming up: Start test-plays as it is let go.
    static EditorCommand releaseCommandOf(engine::KeyCode button);
};

}  // namespace Tavrino
