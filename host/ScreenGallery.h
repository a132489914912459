#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {
class Text;
}

namespace Tavrino {

/// The game's secondary screens on their own, until the main menu opens them: the menu's
/// backdrop with the player's coins at the top left, the achievement banners over it, and two
/// buttons that open the store and the achievements screen (the left and right arrows do the
/// same from a keyboard or a controller). Runs on the game's full content: skins, perk,
/// counters, achievements and the stored progress.
class ScreenGallery : public engine::Scene {
public:
    static constexpr const char* STORE = "store";
    static constexpr const char* ACHIEVEMENTS = "achievements";

    /// The gallery with `firstScreen` (STORE or ACHIEVEMENTS) open on it.
    static ScreenGallery* create(const std::string& firstScreen);
    bool init(const std::string& firstScreen);
    using engine::Scene::init;

    /// Opens the screen unless one is open already.
    void openStore();
    void openAchievements();

    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    bool isScreenOpen() const;
    void placeControls();

    engine::RefPtr<engine::Node> screen_;
    engine::Node* storeButton_ = nullptr;
    engine::Node* achievementsButton_ = nullptr;
    engine::Node* coin_ = nullptr;
    engine::Text* coins_ = nullptr;
};

}  // namespace Tavrino
