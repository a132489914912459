// The first level raced against its best run, with the timer on, as the player sees it.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/KeyValueStore.h"
#include "services/Settings.h"
#include "tests/host/GameProcess.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

TEST(TimeTrialScreenshot, DrawsTheGhostOfTheBestRunAheadOfTheBallAndTheTimerOverTheLevel) {
    testing::TestFolder scratch;
    const std::string data = (scratch / "data").string();
    const std::string replay = std::string(TAVRINO_FIXTURE_DIR) + "/../replays/brastelin.standard/first-roll.replay";
    // The committed replay wins the level: its run becomes the best one.
    ASSERT_EQ(testing::runGame("--headless --data-dir '" + data + "' --level 1 --replay '" + replay + "' --frames 1700"), 0);
    {
        ASSERT_TRUE(engine::KeyValueStore::setDataDirectory(data).ok());
        // Turned on as the settings screen turns it on: stored for every later start.
        ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Settings::TRIAL_TIMER), Settings::ON).ok());
        engine::KeyValueStore::getInstance().close();
    }
    // The player waits at the start while the ghost rolls away.
    const std::string name = "time-trial-ghost-960x540.png";
    const std::string actual = testing::temporaryImagePath(name);
    ASSERT_EQ(testing::runGame("--headless --window 960x540 --lang en --data-dir '" + data +
                               "' --level 1 --frames 46 --screenshot 45:" + actual),
              0);
    testing::expectMatchesReference(actual, name);
}

}  // namespace
}  // namespace Tavrino
