#include "services/Seeing.h"

#include <gtest/gtest.h>

#include "services/Settings.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class SeeingTest : public TemporaryUserData {
protected:
    void TearDown() override {
        Settings::getInstance().clearRunValues();
        TemporaryUserData::TearDown();
    }
    static void set(const char* name, const char* value) {
        ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(name), value).ok());
    }
};

TEST_F(SeeingTest, AnswersFromTheSettingsInForce) {
    struct Case {
        const char* reducedMotion;
        const char* highContrast;
        bool motionReduced;
        float slideSeconds;  ///< of a 0.4 s slide
        bool contrastHigh;
    };
    const Case cases[] = {
        {"off", "off", false, 0.4f, false},
        {"on", "off", true, 0.0f, false},
        {"off", "on", false, 0.4f, true},
        {"on", "on", true, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reducedMotion) + " " + c.highContrast);
        set(Settings::REDUCED_MOTION, c.reducedMotion);
        set(Settings::HIGH_CONTRAST, c.highContrast);
        EXPECT_EQ(Seeing::isMotionReduced(), c.motionReduced);
        EXPECT_FLOAT_EQ(Seeing::motionSeconds(0.4f), c.slideSeconds);
        EXPECT_EQ(Seeing::isHighContrast(), c.contrastHigh);
    }
}

TEST_F(SeeingTest, TakesAValueForTheRunFromTheCommandLine) {
    set(Settings::REDUCED_MOTION, "off");
    ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::REDUCED_MOTION), "on").ok());
    EXPECT_TRUE(Seeing::isMotionReduced());
}

}  // namespace
}  // namespace Tavrino
