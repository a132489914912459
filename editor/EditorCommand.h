#pragma once

namespace Tavrino {

/// What a key, a pad button or a button of the panel asks the editor to do. The devices only
/// name commands; the editor decides what each means in the state it is in.
enum class EditorCommand {
    NONE,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    /// The tool at the cursor; on the autosave's offer, restoring it.
    USE,
    /// Erasing at the cursor, or removing the picked object.
    ERASE,
    BRUSH,
    LINE,
    RECTANGLE,
    ERASER,
    SELECT,
    OBJECTS,
    /// Grow, or shrink when growing already.
    GROW_OR_SHRINK,
    HAND,
    NEXT_TOOL,
    NEXT_KIND,
    TURN,
    SIZE,
    WIDER,
    NARROWER,
    TALLER,
    LOWER,
    UNDO,
    REDO,
    COPY,
    PASTE,
    DELETE,
    GRID,
    ZOOM_OUT,
    ZOOM_IN,
    SAVE,
    HELP,
    /// Going from button to button of the tool bar and the panel with the pad, and back.
    PANEL,
    /// Letting go of what is picked or half drawn, else leaving; on an overlay, closing it.
    BACK,
    CLOSE,
    PLAY,
    PLAY_HERE,
};

}  // namespace Tavrino
