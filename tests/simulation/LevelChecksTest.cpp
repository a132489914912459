/*
 * Runs the level checks over sound and damaged levels and compares the full list of faults as
 * text. Descriptions are written to JSON first, so both overloads of faultsOf end in
 * LevelChecks::of. One test starts from a sound level and changes it for each case; the other
 * writes JSON by hand to place things far outside the map.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "simulation/LevelChecks.h"
#include "simulation/LevelDescription.h"

namespace Tavrino {
namespace {

/// Each fault as "(x, y) reason [kind subject count]".
std::string faultsOf(std::string_view json) {
    // Indexed by the fault's kind, so the names must follow the order of its enumerators; a new
    // kind needs its name at the matching place.
    static const char* const kinds[] = {"other",         "wedge",   "outside",    "inside block",    "spawn outside",
                                        "spawn on block", "no ring", "exit count", "spider off path", "water outside"};
    std::string text;
    for (const LevelFault& fault : LevelChecks::of(json)) {
        if (fault.hasCell) text += "(" + std::to_string(fault.x) + ", " + std::to_string(fault.y) + ") ";
        // An empty subject leaves two spaces before the count, as in "[no ring  0]".
        text += fault.reason + " [" + kinds[static_cast<int>(fault.kind)] + " " + fault.subject + " " +
                std::to_string(fault.count) + "]\n";
    }
    return text;
}

// A description that toJson refuses is checked as an empty JSON object.
std::string faultsOf(const LevelDescription& level) { return faultsOf(level.toJson().valueOr("{}")); }

TEST(LevelChecks, NamesTheCellAndTheReasonOfEachFault) {
    // A floor in row 3, the spawn above it at (0, 2), one ring, and an exit at (6, 1) whose 2 × 2
    // cells end just above the floor. This gives no faults, so a fault in a case comes from its
    // change.
    LevelDescription sound = LevelDescription::empty(8, 4);
    for (int x = 0; x < 8; ++x) sound.setBlock(x, 3, 1);
    sound.spawnX = 0;
    sound.spawnY = 2;
    sound.listeners = {{"ring", 1, 0, "", ""}, {"leavesite", 6, 1, "", ""}};
    struct Case {
        const char* what;
        void (*change)(LevelDescription&);
        const char* faults;
    };
    const Case cases[] = {
        {"a sound level", [](LevelDescription&) {}, ""},
        {"no ring", [](LevelDescription& l) { l.listeners.erase(l.listeners.begin()); },
         "no ring: the exit would never open [no ring  0]\n"},
        {"no exit", [](LevelDescription& l) { l.listeners.pop_back(); }, "0 exits, a level has exactly one [exit count  0]\n"},
        {"a bubble in the floor", [](LevelDescription& l) { l.listeners.push_back({"life", 2, 3, "", ""}); },
         "(2, 3) life inside a solid block [inside block life 0]\n"},
        {"the spawn in a block", [](LevelDescription& l) { l.spawnY = 3; },
         "(0, 3) spawn on a block, not an empty cell [spawn on block  0]\n"},
        {"a spider leaving its path", [](LevelDescription& l) { l.spiders.push_back({3, 0, 1, 0, 2, 0, "right", 1}); },
         "(3, 0) spider outside its walking rectangle [spider off path  0]\n"},
        {"a wedge", [](LevelDescription& l) {
             // The slope at (3, 2) gets one block above it and one to its right.
             l.setBlock(3, 2, 4);
             l.setBlock(3, 1, 1);
             l.setBlock(4, 2, 1);
         },
         "(3, 2) a ball rolling right wedges here: a slope rising into the block above it [wedge right 0]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that changes do not add up.
        LevelDescription level = sound;
        c.change(level);
        EXPECT_EQ(faultsOf(level), c.faults);
    }
}

TEST(LevelChecks, NamesACellJustPastTheLargestMapForCoordinatesFarOutside) {
    // A ring and an exit on a floor; each case places one more thing far out of the map.
    auto level = [](const std::string& spawnX, const std::string& listener, const std::string& spider) {
        return R"({"size": {"width": 8, "height": 4}, "blocks": [[], [], [], [1, 1, 1, 1, 1, 1, 1, 1]],
            "spawnInfo": {"position": {"x": )" + spawnX + R"(, "y": 2}},
            "listeners": [{"type": "ring", "position": {"x": 1, "y": 0}},
                          {"type": "leavesite", "position": {"x": 6, "y": 1}})" + listener + R"(],
            "entities": [)" + spider + "]}";
    };
    struct Case {
        const char* what;
        std::string json;
        const char* faults;
    };
    // Sides go up to 10000, so -1e12 and 1e12 are reported as -10001 and 10001, just past the
    // largest map. The spider's walk is named by the first column outside this map instead: with
    // columns 0 to 7, that is 8.
    const Case cases[] = {
        {"the spawn", level("-1e12", "", ""), "(-10001, 2) spawn outside the map [spawn outside  0]\n"},
        {"a bubble", level("0", R"(, {"type": "life", "position": {"x": 1e12, "y": 0}})", ""),
         "(10001, 0) life outside the map [outside life 0]\n"},
        {"a spider's walk",
         level("0", "", R"({"position": {"x": 0, "y": 0}, "first": {"x": 0, "y": 0}, "second": {"x": 1e12, "y": 0}})"),
         "(8, 0) spider outside the map [outside spider 0]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(faultsOf(c.json), c.faults);
    }
}

}  // namespace
}  // namespace Tavrino
