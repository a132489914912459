#pragma once

namespace Tavrino {

/// The layer under every game screen that holds the main menu and its backdrop. It sits in the
/// running scene under the tag ROOT_TAG; a game screen that ends asks it to refresh the menu
/// before showing it again. The shell's root layer implements it, so the game screen never
/// needs to know the menus.
class MenuRoot {
public:
    static constexpr int ROOT_TAG = -32768;

    virtual ~MenuRoot() = default;

    /// Refreshes the menu from the stored progress and restarts the menu music.
    virtual void updateData() = 0;
};

} // namespace Tavrino
