#include "services/Setting.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavrino {
namespace {

Setting percent() {
    Setting setting;
    setting.name = "sound.test";
    setting.kind = Setting::Kind::NUMBER;
    setting.minimum = 0;
    setting.maximum = 100;
    setting.step = 10;
    return setting;
}

Setting hands() {
    Setting setting;
    setting.name = "display.test";
    setting.values = {"left", "right"};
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.name + " = '" + c.value + "'");
        engine::Result<std::string> checked = c.setting.check(c.value);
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
}

}  // namespace
}  // namespace Tavrino
