#pragma once

#include "engine/core/Geometry.h"
#include "shell/ui/UIElementContainer.h"

namespace engine {
class LoadingBar;
class Text;
}  // namespace engine

namespace Tavrino {

class Achievement;
class CompositeLabel;

/// One row of the achievements screen: the achievement's picture, its name, a progress bar
/// with "current/target" for an achievement that counts up, or its description for one that
/// does not, and its reward. A got achievement has the yellow border and the tick mark. The
/// row shows the achievement as it is when the row is made.
class AchievementUIElementContainer : public UIElementContainer {
public:
    /// The picture of an achievement that has none of its own.
    static constexpr const char* DEFAULT_PICTURE = "graphics/common/cup-ui.png";
    static constexpr const char* COIN_IMAGE = "graphics/common/coin-ui.png";
    static constexpr const char* BAR_IMAGE = "graphics/common/button-yellow9.png";
    /// The smallest share of the bar drawn for progress that is not nothing.
    static constexpr float MIN_BAR_FRACTION = 0.05f;
    /// The coin beside the reward is faint: 76 of 255.
    static constexpr int COIN_OPACITY = 76;

    /// A row of real size `size` at `scale` for the achievement (not owned; it lives for the
    /// whole process). Null when the engine cannot make it.
    static AchievementUIElementContainer* createContainer(const engine::Size& size, float scale,
                                                          Achievement* achievement);
    using UIElementContainer::setup;
    virtual void setup(const engine::Size& size, float scale, Achievement* achievement);

    engine::Text* getTitle() const { return title_; }
    /// Null for an achievement that counts up.
    engine::Text* getDescription() const { return description_; }
    /// Null for an achievement that does not count up, and while its progress is nothing.
    engine::LoadingBar* getProgressBar() const { return progressBar_; }
    /// The bar's frame; null for an achievement that does not count up.
    engine::Node* getProgressFrame() const { return progressFrame_; }
    /// Null for an achievement that does not count up.
    engine::Text* getProgressText() const { return progressText_; }
    CompositeLabel* getRewardLabel() const { return reward_; }

private:
    static AchievementUIElementContainer* create();
    void addProgress(const Achievement& achievement, bool got);

    engine::Text* title_ = nullptr;
    engine::Text* description_ = nullptr;
    engine::Node* progressFrame_ = nullptr;
    engine::LoadingBar* progressBar_ = nullptr;
    engine::Text* progressText_ = nullptr;
    CompositeLabel* reward_ = nullptr;
};

}  // namespace Tavrino
