/*
 * Checks the settings that help players see the game: reduced motion, high contrast and text size.
 * Motion and contrast are simply asked for after each change, while text size is also applied to
 * labels already on screen and makes the running scene lay itself out again. The tests change the
 * shared settings, so each one cleans up after itself.
 */
#include "services/Seeing.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "services/Settings.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

class SeeingTest : public TemporaryUserData {
protected:
    void TearDown() override {
        Settings::getInstance().clearRunValues();
        // Comes after the run values are cleared, so that the text scale is worked out without
        // them.
        Seeing::applyTextSize();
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
    // The four rows cover each combination, showing that neither setting affects the other.
    // Reduced motion cuts the 0.4 s slide to 0 s rather than just shortening it.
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
    // The stored value is still "off", so only the run value can make this true.
    EXPECT_TRUE(Seeing::isMotionReduced());
}

/// A screen that counts how often it was told to lay itself out again.
class CountingScreen : public engine::Node {
public:
    static CountingScreen* create() { return engine::createNode<CountingScreen>(); }
    void onVisibleSizeChanged(const engine::Size&) override { ++layouts; }
    int layouts = 0;
};

TEST_F(SeeingTest, DrawsEveryTextAtTheChosenSizeAtOnceAndLaysTheScreenOutAgain) {
    test::RunningScene stage;
    // Brings the text scale in line with the current settings before the label is measured, so the
    // usual width is not taken at a leftover scale.
    Seeing::applyTextSize();
    CountingScreen* screen = CountingScreen::create();
    engine::Label* label = engine::Label::createWithTTF("Text size", "fonts/Neris-Black.otf", 40);
    screen->addChild(label);
    stage.scene->addChild(screen);
    const float usual = label->getContentSize().width;
    ASSERT_GT(usual, 0);
    struct Case {
        const char* value;
        float scale;
    };
    // Each size is compared with the usual width, not with the previous row, so errors cannot add
    // up. With a usual width of 200, for example, the 150 row expects 300, give or take 6. Going
    // down from the largest size also tests shrinking.
    const Case cases[] = {{"150", 1.5f}, {"125", 1.25f}, {"100", 1.0f}};
    int layouts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        set(Settings::TEXT_SIZE, c.value);
        EXPECT_FLOAT_EQ(Seeing::getTextScale(), c.scale);
        EXPECT_NEAR(label->getContentSize().width, usual * c.scale, usual * 0.03f);
        // The expected count rises by one per row, so both a missed layout and a repeated one
        // fail.
        EXPECT_EQ(screen->layouts, ++layouts);
    }
    set(Settings::HIGH_CONTRAST, "on");
    EXPECT_EQ(screen->layouts, layouts) << "another setting leaves the layout alone";
}

}  // namespace
}  // namespace Tavrino
