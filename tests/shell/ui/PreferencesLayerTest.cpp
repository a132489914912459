/*
 * Drives the preferences screen by taps in a running scene and compares what it shows with the
 * loaded texts and what it keeps with a flushed view of the user data. The fixture supplies
 * temporary user data, the texts and the scene, and each test starts with open(), which waits
 * until the window has slid in. A tap then changes a setting or opens the credits, and the test
 * reads the button's label and the stored integer back.
 */
#include "shell/ui/PreferencesLayer.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/ui/Text.h"
#include "progress/UserDataHandler.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/CreditsLayer.h"
#include "simulation/BuiltInIds.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/shell/ui/support/WindowTestSupport.h"

namespace Tavrino {
namespace {

using engine::Vec2;

class PreferencesLayerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        // This override replaces the base version, so the temporary user data is set up only if it
        // is called here.
        TemporaryUserData::SetUp();
        test::loadGameTexts();
    }

    /// The screen with its window slid in.
    PreferencesLayer* open() {
        screen = PreferencesLayer::create();
        stage.scene->addChild(screen.get());
        stage.frames(0.3f);
        return screen.get();
    }
    static std::string label(const CommonButton* button) { return button->getLabel()->getString(); }
    static std::string common(const char* key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }
    /// What a kill at this moment would keep.
    int stored(const char* key) { return UserDataHandler::convertFrom(flushedView().getIntegerForKey(key, -100), 0); }

    // Declared before the reference below and so destroyed after it: the screen is let go while
    // the scene still exists.
    test::RunningScene stage;
    engine::RefPtr<PreferencesLayer> screen;
};

TEST_F(PreferencesLayerTest, LaysOutItsButtonsInTheWindow) {
    PreferencesLayer* preferences = open();
    AbstractWindow* window = preferences->getWindow();
    EXPECT_EQ(window->getContentSize(), engine::Size(510, 710));
    EXPECT_EQ(window->getHeader()->getString(), common("Preferences"));
    EXPECT_EQ(window->getPosition(), Vec2(preferences->getContentSize().width / 2, preferences->getContentSize().height / 2));
    struct Place {
        CommonButton* button;
        Vec2 position;
    };
    // Positions are in the window's own coordinates. The window is 510 wide, so x = 255 is its
    // middle and the sound and music buttons sit 100 to either side; the rows are 110 apart, from
    // 100 up to 540.
    const Place places[] = {{preferences->getSoundButton(), {355, 320}}, {preferences->getMusicButton(), {155, 320}},
                            {preferences->getCreditsButton(), {255, 210}}, {preferences->getHandButton(), {255, 430}},
                            {preferences->getSizeButton(), {255, 540}},    {preferences->getMoreButton(), {255, 100}}};
    for (const Place& place : places) {
        EXPECT_EQ(place.button->getParent(), window);
        EXPECT_EQ(place.button->getPosition(), place.position);
    }
    EXPECT_EQ(label(preferences->getCreditsButton()), common("Credits"));
    // Two absent texts would compare equal as empty strings, so the text itself is checked too.
    EXPECT_FALSE(common("Credits").empty());
    EXPECT_EQ(label(preferences->getMoreButton()), common("MoreSettings"));
    EXPECT_FALSE(common("MoreSettings").empty());
}

TEST_F(PreferencesLayerTest, SizeButtonGoesRoundNormalBigSmallAndStoresEachAtOnce) {
    struct Case {
        int storedBefore;  ///< -1: nothing stored
        const char* shownBefore;
        std::vector<std::pair<const char*, int>> clicks;  ///< label shown and value stored
    };
    // The run with nothing stored has to come first, because the later ones share its user data. A
    // stored 7 is no known size: it shows as Normal, the first click stores 0 and still shows
    // Normal, and the second goes on to Big with 1.
    const Case cases[] = {
        {-1, "ButtonSizeNormal", {{"ButtonSizeBig", 1}, {"ButtonSizeSmall", 2}, {"ButtonSizeNormal", 0}}},
        {7, "ButtonSizeNormal", {{"ButtonSizeNormal", 0}, {"ButtonSizeBig", 1}}},
        {2, "ButtonSizeSmall", {{"ButtonSizeNormal", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedBefore);
        if (c.storedBefore >= 0) UserDataHandler::getInstance().setInt(BuiltInIds::VIRTUAL_BUTTON_SIZE, c.storedBefore, 0);
        PreferencesLayer* preferences = open();
        EXPECT_EQ(label(preferences->getSizeButton()), common(c.shownBefore));
        for (const auto& [shown, value] : c.clicks) {
            stage.tap(preferences->getSizeButton());
            EXPECT_EQ(label(preferences->getSizeButton()), common(shown));
            EXPECT_EQ(stored(BuiltInIds::VIRTUAL_BUTTON_SIZE), value) << "durable at once";
        }
        // The stage is shared by the runs, so the old screen must go before the next one opens.
        preferences->removeFromParent();
    }
}

TEST_F(PreferencesLayerTest, HandButtonNamesTheNewSettingAndTwoClicksComeBack) {
    PreferencesLayer* preferences = open();
    EXPECT_EQ(label(preferences->getHandButton()), common("ButtonModeClassic"));
    stage.tap(preferences->getHandButton());
    EXPECT_EQ(stored(BuiltInIds::VIRTUAL_BUTTON_KEY), 1);
    EXPECT_EQ(label(preferences->getHandButton()), common("ButtonModeLeftHanded"));
    stage.tap(preferences->getHandButton());
    EXPECT_EQ(stored(BuiltInIds::VIRTUAL_BUTTON_KEY), 0);
    EXPECT_EQ(label(preferences->getHandButton()), common("ButtonModeClassic"));
}

TEST_F(PreferencesLayerTest, CreditsRollAboveTheWindowAndADimmerTapClosesTheScreen) {
    PreferencesLayer* preferences = open();
    stage.tap(preferences->getCreditsButton());
    CreditsLayer* credits = nullptr;
    for (engine::Node* child : preferences->getChildren()) {
        if (auto* found = dynamic_cast<CreditsLayer*>(child)) credits = found;
    }
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(preferences->getChildren().back(), credits) << "above the window";
    // Touches on the credits reach nothing below.
    stage.tapAt(test::besideTheWindow());
    // Longer than the 0.35 seconds a close is given below, so a close started by this tap would
    // have finished and the parent would be gone.
    stage.frames(0.5f);
    EXPECT_EQ(preferences->getParent(), stage.scene);
    EXPECT_FALSE(preferences->isHiding());

    credits->removeFromParent();
    stage.tapAt(test::besideTheWindow());
    stage.frames(0.35f);
    // The fixture's reference keeps the screen alive after the scene drops it, which makes this
    // call valid.
    EXPECT_EQ(preferences->getParent(), nullptr);
}

}  // namespace
}  // namespace Tavrino
