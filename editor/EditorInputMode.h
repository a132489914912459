#pragma once

namespace Tavrino {

/// What the editor shows over the level, which decides what a key means. On the panel, a
/// controller goes from button to button.
enum class EditorInputMode { EDITING, PANEL, HELP, OFFER };

}  // namespace Tavrino
