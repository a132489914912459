#include <gtest/gtest.h>

#include "simulation/LevelChecks.h"
#include "simulation/LevelDescription.h"

namespace Tavrino {
namespace {

std::string faultsOf(const LevelDescription& level) {
    std::string text;
    for (const LevelFault& fault : LevelChecks::of(level.toJson().valueOr("{}"))) {
        if (fault.hasCell) text += "(" + std::to_string(fault.x) + ", " + std::to_string(fault.y) + ") ";
        text += fault.reason + "\n";
    }
    return text;
}

TEST(LevelChecks, NamesTheCellAndTheReasonOfEachFault) {
    LevelDescription sound = LevelDescription::empty(6, 4);
    for (int x = 0; x < 6; ++x) sound.setBlock(x, 3, 1);
    sound.spawnX = 0;
    sound.spawnY = 2;
    sound.listeners = {{"ring", 1, 0, "", ""}, {"leavesite", 4, 1, "", ""}};
    struct Case {
        const char* what;
        void (*change)(LevelDescription&);
        const char* faults;
    };
    const Case cases[] = {
        {"a sound level", [](LevelDescription&) {}, ""},
        {"no ring", [](LevelDescription& l) { l.listeners.erase(l.listeners.begin()); },
         "no ring: the exit would never open\n"},
        {"no exit", [](LevelDescription& l) { l.listeners.pop_back(); }, "0 exits, a level has exactly one\n"},
        {"a bubble in the floor", [](LevelDescription& l) { l.listeners.push_back({"life", 2, 3, "", ""}); },
         "(2, 3) life inside a solid block\n"},
        {"the spawn in a block", [](LevelDescription& l) { l.spawnY = 3; },
         "(0, 3) spawn on a block, not an empty cell\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelDescription level = sound;
        c.change(level);
        EXPECT_EQ(faultsOf(level), c.faults);
    }
}

}  // namespace
}  // namespace Tavrino
