#pragma once

#include <vector>

#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace engine {
class Button;
}

namespace Tavrino {

class AbstractListWindow;
class AchievementUIElementContainer;

/// The achievements screen: every registered achievement in registration order, one row
/// each, in a window that comes down from above and rests with its bottom edge just below the
/// screen's; the cup in its corner opens the platform's own achievements screen when the host
/// has one. Built fresh each time it opens; it shows the achievements as they are then.
class AchievementsLayer : public TypicalAbstractWindowLayer {
public:
    /// The window's size on a landscape screen (see ListScreenLayout).
    static constexpr float WINDOW_WIDTH = 710;
    static constexpr float WINDOW_HEIGHT = 640;
    static constexpr float ROW_WIDTH = 640;
    static constexpr float ROW_HEIGHT = 130;
    /// From one row's centre to the next.
    static constexpr float ROW_PITCH = 150;
    static constexpr const char* CUP_IMAGE = "graphics/common/cup.png";

    static AchievementsLayer* create();
    bool init() override;

    /// Slides out, then removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;

    AbstractListWindow* getListWindow() const { return listWindow_; }
    const std::vector<AchievementUIElementContainer*>& getRows() const { return rows_; }
    /// Null when the host has no achievements screen of its own.
    engine::Button* getPlatformButton() const { return platformButton_; }
    /// Where the window rests once it has come down.
    engine::Vec2 getRestPosition() const;

    /// Keeps the window at its place on the new screen.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    AbstractListWindow* listWindow_ = nullptr;
    std::vector<AchievementUIElementContainer*> rows_;
    engine::Button* platformButton_ = nullptr;
};

}  // namespace Tavrino
