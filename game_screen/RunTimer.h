#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class Text;
}  // namespace engine

namespace Tavrino {

/// The heads-up display's clock, shown when the player turns it on: the running time of the
/// game under the pause button and, at each checkpoint and at the exit of a level with a best
/// run, that run's time there and the difference, ahead in green with a minus and behind in red
/// with a plus, so that the sign says it without the colour. White and both colours stand on a
/// dark plate at well over 4.5 : 1 whatever the sky behind. Times read as `StepTime` writes
/// them. Laid out as the display is.
class RunTimer : public engine::Node {
public:
    static constexpr engine::Color4B PLATE_COLOR{16, 20, 26, 220};
    static constexpr engine::Color4B TIME_COLOR{255, 255, 255, 255};
    static constexpr engine::Color4B AHEAD_COLOR{96, 255, 128, 255};
    static constexpr engine::Color4B BEHIND_COLOR{255, 128, 128, 255};
    /// How long a checkpoint's comparison stays up, in seconds.
    static constexpr float SPLIT_SECONDS = 3;

    static RunTimer* create();
    bool init() override;

    /// The running time.
    void showTime(int steps);
    /// The best run's time at this point and how far the game is ahead or behind it, for a
    /// while.
    void showSplit(int steps, int bestSteps);

    engine::Text* getTimeLabel() const { return timeLabel; }
    engine::Text* getSplitLabel() const { return splitLabel; }

    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    void layout();
    engine::Text* makeLabel();
    /// The plate under a label, fitted to its text.
    void fitPlate(engine::ColorLayer* plate, engine::Text* label);

    engine::Node* root = nullptr;
    engine::ColorLayer* timePlate = nullptr;
    engine::ColorLayer* splitPlate = nullptr;
    engine::Text* timeLabel = nullptr;
    engine::Text* splitLabel = nullptr;
    /// The step after which the comparison goes, or -1 while none is up.
    int splitUntil = -1;
};

}  // namespace Tavrino
