#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace Tavrino {

/// The way into the level editor, for the command line and the menus.
class EditorScene {
public:
    /// A scene with the editor on the level file at `levelPath` (a new level when the file does
    /// not exist yet); autoreleased. `onClose` runs when the player leaves the editor, after any
    /// unsaved work went to the autosave; it decides what comes next (the menu, or the program's
    /// end). The game's resources and drawings must already be loaded, as for a level.
    static engine::Scene* create(const std::string& levelPath, std::function<void()> onClose);
    /// The editor's layers, as `create` makes them, added over what `scene` shows (the game's
    /// running scene, whose menu the caller hides); false when they could not be made. After
    /// `onClose` the caller takes them out with `removeFrom`, in a later frame. A key that closes
    /// the editor is the editor's to its release: nothing under it hears that release.
    static bool addTo(engine::Scene& scene, const std::string& levelPath, std::function<void()> onClose);
    static void removeFrom(engine::Scene& scene);
};

}  // namespace Tavrino
