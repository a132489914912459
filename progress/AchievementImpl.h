#pragma once

#include <string>
#include <utility>

#include "progress/Achievement.h"

namespace Tavrino {

/// What every achievement shares: the got flag, the optional listener and the money reward.
/// By default an achievement is all-or-nothing (progress (1 if got else 0, 1)) with no image.
class AchievementImpl : public Achievement {
public:
    void setAchievementListener(AchievementListener* value) override { listener = value; }
    bool isGot() const override { return got; }
    void setGot(bool value) override { got = value; }
    int getReward() const override { return reward; }
    float getProgress() const override;
    std::pair<int, int> getProgressInfo() const override { return {got ? 1 : 0, 1}; }
    std::string getTexture() const override { return {}; }

protected:
    /// Marks the achievement got once its progress reaches the target; never takes it back.
    void checkProgress();

    /// Money paid when got; each achievement sets its own.
    int reward = 0;

private:
    bool got = false;
    AchievementListener* listener = nullptr;
};

}  // namespace Tavrino
