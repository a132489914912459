#pragma once

namespace Tavrino {

/// What the editor shows over the level, which decides what a key means.
enum class EditorInputMode { EDITING, HELP, OFFER };

}  // namespace Tavrino
