#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/EditorCommand.h"
#include "editor/EditorDocument.h"
#include "engine/core/Geometry.h"
#include "simulation/LevelChecks.h"

namespace Tavrino {

class EditorChrome;

/// The panel beside (or under) the level: the file and the cursor, the kinds the tool in use
/// can choose from, what the object at hand is and the buttons that change it, a button for
/// every action with its key, and the problems the last check found.
class EditorPanel {
public:
    /// What the panel shows. It only reads; everything it can change goes through the callbacks.
    struct Shown {
        const LevelDescription& level;
        /// The level file's name, marked when it has edits not saved yet.
        std::string title;
        EditorDocument::Cell cursor;
        /// The kinds of the tool in use, empty when it takes none, and the chosen one.
        std::vector<std::string> kinds;
        int kind = 0;
        /// The object the property buttons change, if any.
        EditorDocument::Object object;
        const std::vector<LevelFault>& faults;
    };

    static void build(EditorChrome& chrome, const engine::Rect& area, const Shown& shown,
                      const std::function<void(int)>& chooseKind, const std::function<void(EditorCommand)>& run);
};

}  // namespace Tavrino
