#include "services/ProgressFollowing.h"

#include "progress/GameProcessManager.h"
#include "progress/ProgressFollower.h"
#include "services/AudioManager.h"
#include "services/PlatformDepended.h"

namespace Tavrino {

namespace {

class ServicesFollower final : public ProgressFollower {
public:
    void userDataRestored() override {
        AudioManager::getInstance().restore();
        // The host's record of achievements catches up with the store, whatever it missed.
        PlatformDepended::getInstance().restoreAchievements();
    }
    void achievementGot(Achievement& achievement) override {
        PlatformDepended::getInstance().unlockAchievement(&achievement);
    }
};

}  // namespace

void followProgress() {
    static ServicesFollower services;
    GameProcessManager::setFollower(&services);
}

}  // namespace Tavrino
