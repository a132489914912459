/*
 * Checks how one Setting judges, rewrites and describes text values, without the settings table or
 * the player's store. Three builders make a stepped number, a choice of one value and a set of
 * members, and each call returns a fresh copy, so no state passes between cases. The tests are
 * tables of text in and text out: check either fails with a message or gives back the one written
 * form.
 */
#include "services/Setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavrino {
namespace {

// Takes eleven values, 0, 10 and so on up to 100. 75 is within the range but off the step, and 110
// is on the step but past the maximum, so both are refused.
Setting percent() {
    Setting setting;
    setting.name = "sound.test";
    setting.kind = Setting::Kind::NUMBER;
    setting.minimum = 0;
    setting.maximum = 100;
    setting.step = 10;
    return setting;
}

// Leaves the kind at its default, which takes exactly one of the listed values, matched by case.
Setting hands() {
    Setting setting;
    setting.name = "display.test";
    setting.values = {"left", "right"};
    return setting;
}

// The order of the values is the order of the written form: "map,wings" comes back as "wings,map".
Setting helps() {
    Setting setting;
    setting.name = "game.test";
    setting.kind = Setting::Kind::SET;
    setting.values = {"wings", "boots", "map"};
    return setting;
}

TEST(Setting, TakesOnlyItsValuesInTheirOneWrittenForm) {
    struct Case {
        Setting setting;
        const char* value;
        const char* written;  ///< null when refused
    };
    const Case cases[] = {
        {percent(), "0", "0"},       {percent(), "100", "100"},  {percent(), "070", "70"},
        {percent(), "75", nullptr},  {percent(), "110", nullptr}, {percent(), "-10", nullptr},
        {percent(), " 10", nullptr}, {percent(), "", nullptr},    {percent(), "1e1", nullptr},
        {hands(), "left", "left"},   {hands(), "right", "right"}, {hands(), "Left", nullptr},
        {hands(), "", nullptr},
        {helps(), "none", "none"},  {helps(), "map", "map"},   {helps(), "map,wings", "wings,map"},
        {helps(), "boots,map,wings", "wings,boots,map"},       {helps(), "", nullptr},
        {helps(), "map,map", nullptr}, {helps(), "map,", nullptr}, {helps(), ",map", nullptr}, {helps(), "none,map", nullptr},
        {helps(), "Map", nullptr},  {helps(), "map wings", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.name + " = '" + c.value + "'");
        engine::Result<std::string> checked = c.setting.check(c.value);
        // Must stop the test on a mismatch, because a result that failed holds no value for the
        // comparison below to read.
        ASSERT_EQ(checked.ok(), c.written != nullptr) << checked.error();
        if (c.written) {
            EXPECT_EQ(*checked, c.written);
        }
    }
}

TEST(Setting, SaysWhatItTakes) {
    EXPECT_EQ(percent().describeValues(), "0 to 100 in steps of 10");
    EXPECT_EQ(percent().check("5").error(), "must be 0 to 100 in steps of 10");
    EXPECT_EQ(hands().describeValues(), "left|right");
    EXPECT_EQ(hands().check("up").error(), "must be one of left|right");
    EXPECT_EQ(hands().indexOf("right"), 1);
    EXPECT_EQ(hands().indexOf("up"), -1);
    EXPECT_EQ(percent().indexOf("10"), -1);
    EXPECT_EQ(helps().describeValues(), "none or any of wings,boots,map joined by commas");
    EXPECT_EQ(helps().indexOf("map"), -1) << "a set's members are no values";
}

TEST(Setting, SwitchesEachMemberOfASetOnItsOwn) {
    struct Case {
        const char* value;
        const char* member;
        bool on;
        const char* written;
        std::vector<std::string> members;
    };
    // A member already on stays on without being doubled, and switching the last one off writes
    // "none" rather than an empty text. "hat" is not taken, so it counts as no members and adding
    // "map" gives just "map".
    const Case cases[] = {
        {"none", "boots", true, "boots", {"boots"}},
        {"boots", "map", true, "boots,map", {"boots", "map"}},
        {"map,boots", "wings", true, "wings,boots,map", {"wings", "boots", "map"}},
        {"wings,map", "wings", false, "map", {"map"}},
        {"map", "map", false, "none", {}},
        {"map", "map", true, "map", {"map"}},
        {"hat", "map", true, "map", {"map"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.on ? " + " : " - ") + c.member);
        const std::string written = helps().withMember(c.value, c.member, c.on);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(helps().membersOf(written), c.members);
    }
    EXPECT_TRUE(helps().membersOf("hat").empty()) << "a value the set does not take has none on";
}

}  // namespace
}  // namespace Tavrino
