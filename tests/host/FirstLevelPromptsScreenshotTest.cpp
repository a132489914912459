// The start of the first level as a new player at a keyboard sees it: the prompt to roll over
// the ball, naming the arrows and A and D, and the sign before the first ring.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/ReferenceImage.h"
#include "GameProcess.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

TEST(FirstLevelPromptsScreenshot, TheStartOfTheFirstLevelPromptsTheKeyboardsKeysToRoll) {
    for (const char* size : {"960x540", "1080x1920"}) {
        SCOPED_TRACE(size);
        testing::TestFolder folder;
        // A key that steers nothing: the player is at the keyboard, the ball still at its start.
        std::ofstream(folder / "input.txt") << "5 press DOWN\n6 release DOWN\n";
        const std::string reference = std::string("first-level-keyboard-prompt-") + size + ".png";
        ASSERT_EQ(testing::runGame("--headless --level 1 --lang en --window " + std::string(size) + " --data-dir " +
                                   (folder / "data").string() + " --input " + (folder / "input.txt").string() +
                                   " --frames 40 --screenshot 40:" + (folder / reference).string()),
                  0);
        testing::expectMatchesReference((folder / reference).string(), reference);
    }
}

}  // namespace
}  // namespace Tavrino
