#pragma once

#include <string>

namespace engine {
class Node;
}

namespace Tavrino {

/// The interface kit's windows on show: a row of buttons that open the preferences, the
/// credits, the synchronisation screen, a confirmation, an information window and a list
/// window of cells, so they can be seen and tried before the menus that open them exist.
class WindowGallery {
public:
    /// The names `open` takes, in the order of the buttons.
    static constexpr const char* WINDOWS[] = {"preferences", "credits", "synchronization",
                                              "confirmation", "information", "list"};

    /// The buttons, playable with keys as well, on a panel for the bottom middle of `scene`
    /// (anchored at its bottom centre), which they open the windows over; null when it cannot
    /// be made.
    static engine::Node* createLaunchers(engine::Node* scene);
    /// Opens the window of that name over `scene`; false for a name not in WINDOWS.
    static bool open(engine::Node* scene, const std::string& name);
};

}  // namespace Tavrino
