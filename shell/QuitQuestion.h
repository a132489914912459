#pragma once

namespace engine {
class Node;
}

namespace Tavrino {

/// The desktop's back key where no screen takes it (the main menu, the title): "Quit?" with
/// "Yes" and "No"; "Yes" ends the game cleanly. Pressed again while asking, it answers "No".
class QuitQuestion {
public:
    static constexpr const char* TEXT_KEY = "QuitConfirmation";
    static constexpr const char* NODE_NAME = "quit-question";
    /// Below the achievement banners, above every screen.
    static constexpr int Z_ORDER = 999;

    /// Asks in `parent` (the game's scene), or takes back the question it already asks.
    static void ask(engine::Node* parent);
};

}  // namespace Tavrino
