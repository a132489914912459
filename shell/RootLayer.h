#pragma once

#include "engine/scene/Layer.h"
#include "game_screen/MenuRoot.h"

namespace Tavrino {

class BackgroundLayer;
class MainMenuLayer;

/// The layer that stays in the scene for the whole run: the moving backdrop, the intro and
/// then the main menu with the screens it opens. Found in the running scene by `ROOT_TAG`;
/// hidden while a level is played.
class RootLayer : public engine::Layer, public MenuRoot {
public:
    /// Carries the tag `ROOT_TAG`.
    static RootLayer* create();
    bool init() override;

    /// The root layer of the running scene, or null when there is none.
    static RootLayer* findInRunningScene();

    /// Remembers the menu and adds it as a child, above everything the layer holds.
    void setMainMenuLayer(MainMenuLayer* menu);
    MainMenuLayer* getMainMenuLayer() const { return mainMenu_; }

    /// Remembers the backdrop; the caller adds it.
    void setBackgroundLayer(BackgroundLayer* layer) { background_ = layer; }
    BackgroundLayer* getBackgroundLayer() const { return background_; }

    /// Refreshes the menu, when there is one, and restarts its music.
    void updateData() override;

private:
    MainMenuLayer* mainMenu_ = nullptr;
    BackgroundLayer* background_ = nullptr;
};

}  // namespace Tavrino
