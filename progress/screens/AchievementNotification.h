#pragma once

#include "engine/core/Geometry.h"
#include "shell/ui/UIElementContainer.h"

namespace Tavrino {

class Achievement;

/// The banner that tells of a newly got achievement: a cup, "Achievement got" over the
/// achievement's name, and the reward on the right, on the window's light panel.
class AchievementNotification : public UIElementContainer {
public:
    static constexpr const char* CUP_IMAGE = "graphics/common/cup-ui.png";
    static constexpr const char* COIN_IMAGE = "graphics/common/coin-ui.png";

    /// A banner of real size `size` at `scale` for the achievement (not owned; it lives for
    /// the whole process). Null when the engine cannot make it.
    static AchievementNotification* createContainer(const engine::Size& size, float scale, Achievement* achievement);
    using UIElementContainer::setup;
    /// Lays the banner out for the achievement.
    virtual void setup(const engine::Size& size, float scale, Achievement* achievement);

    Achievement* getAchievement() const { return achievement_; }

private:
    static AchievementNotification* create();

    Achievement* achievement_ = nullptr;
};

}  // namespace Tavrino
