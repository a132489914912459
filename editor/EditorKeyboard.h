#pragma once

#include "editor/EditorCommand.h"
#include "editor/EditorInputMode.h"

namespace engine {
enum class KeyCode;
}

namespace Tavrino {

/// The editor's keys: a letter for every tool and action, the arrows for the cursor, the
/// digits for the kinds. Space (held, for panning) is the editor's own business.
class EditorKeyboard {
public:
    /// The command of a key going down; NONE for a key that means nothing in `mode`.
    static EditorCommand commandOf(engine::KeyCode key, EditorInputMode mode);
    /// The command of a key coming up: the test-plays start there, so that the key's release
    /// never reaches the game.
    static EditorCommand releaseCommandOf(engine::KeyCode key);
    /// The kind a digit chooses, 1 to 9 and then 0; -1 for any other key.
    static int kindOf(engine::KeyCode key);
};

}  // namespace Tavrino
