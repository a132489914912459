/*
 * Exercises the settings screen by taps, touches and keys: its pages, sliders, choices, focus,
 * layouts and key bindings. The fixture tests reach it through the preferences screen, as a child
 * of that layer, and compare three things after an action: the live value in Settings, the value
 * in the flushed user data and the text on the control. The SettingsLayerShapes tests do without
 * the fixture and put the screen straight into a stage of a chosen size, to check its geometry.
 * Language, texts and screen size live in shared objects, so a test that changes them has to put
 * them back.
 */
#include "shell/ui/SettingsLayer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/Language.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
#include "services/Setting.h"
#include "services/Settings.h"
#include "services/Bindings.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/BindDialog.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/SettingSlider.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/shell/ui/support/WindowTestSupport.h"

namespace Tavrino {
namespace {

using engine::KeyCode;
using Page = SettingsLayer::Page;

class SettingsLayerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // Set before the texts load, so that the English literals in the tests hold whatever
        // language the machine uses.
        engine::Language::setOverride("en");
        test::loadGameTexts();
    }
    void TearDown() override {
        // The registry outlives the test: it speaks English again for the next one.
        engine::Language::setOverride("en");
        static_cast<void>(Loc::I18N::getInstance().reloadAll("en"));
        engine::Language::setOverride("");
        // The base teardown is called last, the reverse of SetUp, and has to be called by hand
        // because this override replaces it.
        TemporaryUserData::TearDown();
    }

    /// The settings screen as the preferences open it, slid in.
    SettingsLayer* open() {
        // Dropped first, so that a search that finds no settings screen returns null and not the
        // screen of an earlier open().
        settings.reset();
        preferences = PreferencesLayer::create();
        stage.scene->addChild(preferences.get());
        // Each window gets its own 0.3 seconds: the button can be tapped reliably once the
        // preferences have come to rest, and the settings slide in after the tap.
        stage.frames(0.3f);
        stage.tap(preferences->getMoreButton());
        stage.frames(0.3f);
        for (engine::Node* child : preferences->getChildren()) {
            if (auto* found = dynamic_cast<SettingsLayer*>(child)) settings = found;
        }
        return settings.get();
    }
    // Sends a full press and release each time, so three times means three separate steps and not
    // one key held down.
    static void press(KeyCode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            engine::Director::getInstance().getEventDispatcher().dispatchKey(key, true);
            engine::Director::getInstance().getEventDispatcher().dispatchKey(key, false);
        }
    }
    // Reads the value in memory. Tests pair it with stored(), which reads the flushed data, to
    // tell a changed setting from a kept one.
    static std::string value(const char* name) { return Settings::getInstance().getValue(name); }
    static std::string common(const std::string& key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }
    // The cast is unchecked: the widget must really be a CommonButton. Passing a row that holds a
    // SettingSlider is undefined behaviour.
    static std::string label(const engine::Widget* button) {
        return static_cast<const CommonButton*>(button)->getLabel()->getString();
    }
    /// What a kill at this moment would keep of a setting.
    std::string stored(const char* name) {
        return flushedView().getStringForKey(UserDataHandler::formatSetting(name), "");
    }

    // Members are destroyed in reverse order, so both references below are released before the
    // scene goes.
    test::RunningScene stage;
    engine::RefPtr<PreferencesLayer> preferences;
    /// Held, so that a test can look at the screen after it has closed itself.
    engine::RefPtr<SettingsLayer> settings;
};

TEST_F(SettingsLayerTest, OpensFromThePreferencesOnTheSoundPageWithARowForEachOfItsSettings) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(settings->getPage(), Page::SOUND);
    EXPECT_EQ(settings->getWindow()->getHeader()->getString(), common("MoreSettings"));
    // The Controls page is left out because its settings appear as binding buttons; they are
    // counted separately at the end.
    for (Page page : {Page::SOUND, Page::DISPLAY, Page::SEEING, Page::GAME}) {
        if (page != settings->getPage()) stage.tap(settings->getTab(page));
        SCOPED_TRACE(static_cast<int>(page));
        // A set has a row for each member, labelled with the member's text.
        std::vector<std::pair<std::string, bool>> rows;  // the label's key, and whether a slider
        // Builds the expected rows from the settings themselves. A number gives one slider row and
        // a set gives one button row for each member, so the Game page's timer, ghost, speed and
        // set of two assists make five rows out of four settings.
        for (const Setting* shown : SettingsLayer::settingsOf(page)) {
            if (shown->kind != Setting::Kind::SET) rows.emplace_back(shown->labelKey, shown->kind == Setting::Kind::NUMBER);
            if (shown->kind == Setting::Kind::SET) {
                for (const std::string& key : shown->valueKeys) rows.emplace_back(key, false);
            }
        }
        ASSERT_EQ(settings->getControls().size(), rows.size());
        ASSERT_EQ(settings->getLabels().size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].first);
            EXPECT_EQ(settings->getLabels()[i]->getString(), common(rows[i].first));
            EXPECT_FALSE(settings->getLabels()[i]->getString().empty());
            const bool slider = dynamic_cast<SettingSlider*>(settings->getControls()[i]) != nullptr;
            EXPECT_EQ(slider, rows[i].second);
        }
    }
    // rfind with position 0 can match only at the start, so this counts the names that begin with
    // the prefix. A setting that is added to the registry but to no page leaves the sum below too
    // small.
    const auto controls = std::count_if(Settings::getAll().begin(), Settings::getAll().end(),
                                        [](const Setting& s) { return s.name.rfind("controls.", 0) == 0; });
    EXPECT_EQ(SettingsLayer::settingsOf(Page::SOUND).size() + SettingsLayer::settingsOf(Page::DISPLAY).size() +
                  SettingsLayer::settingsOf(Page::SEEING).size() + SettingsLayer::settingsOf(Page::GAME).size() +
                  static_cast<std::size_t>(controls),
              Settings::getAll().size())
        << "every setting is on a page";
}

TEST_F(SettingsLayerTest, UpAndDownMoveTheFocusAndLeftAndRightMoveTheSlidersOneStepAtATime) {
    open();
    press(KeyCode::DOWN_ARROW);  // shows the focus, on the Sound tab
    ASSERT_EQ(settings->getFocus()->getFocused(), settings->getTab(Page::SOUND));
    press(KeyCode::DOWN_ARROW);
    ASSERT_EQ(settings->getFocus()->getFocused(), settings->getControls()[0]);
    // The music starts at 100 and a step is 10: three to the left give 70 and one to the right
    // gives 80.
    press(KeyCode::LEFT_ARROW, 3);
    press(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(value(Settings::MUSIC_VOLUME), "80");
    EXPECT_EQ(stored(Settings::MUSIC_VOLUME), "80") << "flushed at once";
    EXPECT_EQ(value(Settings::EFFECTS_VOLUME), "100");
    EXPECT_EQ(settings->getPage(), Page::SOUND) << "left and right stay on the slider";

    press(KeyCode::DOWN_ARROW);
    // Ten presses already bring 100 down to 0. The two extra ones must neither go below it nor be
    // remembered, which is why a single step to the right then gives 10.
    press(KeyCode::LEFT_ARROW, 12);
    EXPECT_EQ(value(Settings::EFFECTS_VOLUME), "0") << "kept in the range";
    press(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(value(Settings::EFFECTS_VOLUME), "10");
    const auto* effects = static_cast<SettingSlider*>(settings->getControls()[1]);
    EXPECT_EQ(effects->getValueText()->getString(), "10%");
}

TEST_F(SettingsLayerTest, TheGamePageSwitchesTheTrialSlowsTheGameAndSwitchesEachAssistByKeysAlone) {
    open();
    press(KeyCode::DOWN_ARROW);  // shows the focus, on the Sound tab
    // The tabs follow the order of Page, with Sound first and Game last, so PAGE_COUNT - 1 steps
    // cross the whole row.
    press(KeyCode::RIGHT_ARROW, SettingsLayer::PAGE_COUNT - 1);
    ASSERT_EQ(settings->getFocus()->getFocused(), settings->getTab(Page::GAME));
    press(KeyCode::ENTER);
    ASSERT_EQ(settings->getPage(), Page::GAME);
    ASSERT_EQ(settings->getControls().size(), 5u) << "timer, ghost, speed and the two assists";
    EXPECT_EQ(label(settings->getControls()[0]), common("SettingOff"));
    EXPECT_EQ(label(settings->getControls()[1]), common("SettingOn"));

    // Enter left the focus on the tab, so one step down reaches the first row, the timer.
    press(KeyCode::DOWN_ARROW);
    press(KeyCode::ENTER);
    EXPECT_EQ(value(Settings::TRIAL_TIMER), Settings::ON);
    EXPECT_EQ(stored(Settings::TRIAL_TIMER), Settings::ON) << "flushed at once";
    EXPECT_EQ(label(settings->getControls()[0]), common("SettingOn"));
    press(KeyCode::DOWN_ARROW);
    // An arrow works as a switch on a two-way row: the ghost starts on, and one press to the right
    // turns it off.
    press(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(value(Settings::TRIAL_GHOST), Settings::OFF);
    EXPECT_EQ(stored(Settings::TRIAL_GHOST), Settings::OFF);
    EXPECT_EQ(value(Settings::TRIAL_TIMER), Settings::ON) << "only the focused row changes";

    press(KeyCode::DOWN_ARROW);
    press(KeyCode::LEFT_ARROW, 7);
    EXPECT_EQ(value(Settings::GAME_SPEED), "50") << "no slower than half";
    EXPECT_EQ(label(settings->getControls()[3]), common("SettingOff"));
    press(KeyCode::DOWN_ARROW);
    press(KeyCode::ENTER);
    // The assists share one setting, stored as names joined by commas. A row adds or removes its
    // own name and leaves the other: first more-lives, then more-lives,safe-hits, and safe-hits
    // once the first row is switched off again.
    EXPECT_EQ(stored(Settings::ASSISTS), "more-lives");
    EXPECT_EQ(label(settings->getControls()[3]), common("SettingOn"));
    press(KeyCode::DOWN_ARROW);
    press(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(stored(Settings::ASSISTS), "more-lives,safe-hits");
    press(KeyCode::UP_ARROW);
    press(KeyCode::LEFT_ARROW);
    EXPECT_EQ(stored(Settings::ASSISTS), "safe-hits") << "each row switches its own assist";
    EXPECT_EQ(label(settings->getControls()[3]), common("SettingOff"));
    EXPECT_EQ(label(settings->getControls()[4]), common("SettingOn"));
}

TEST_F(SettingsLayerTest, ATapOrADragOnASliderSetsTheValueUnderIt) {
    open();
    auto* music = static_cast<SettingSlider*>(settings->getControls()[0]);
    // Turns a share of the track's length into a point in the scene, at half the slider's height.
    // Shares below 0 or above 1 lie beyond the ends of the track.
    const auto along = [music](float share) {
        return music->convertToWorldSpace(engine::Vec2(SettingSlider::TRACK_LENGTH * share, SettingSlider::HEIGHT / 2));
    };
    auto& touches = engine::Director::getInstance().getEventDispatcher();
    // All the touches carry the id 0, which makes them one drag. The value follows while the
    // finger is still down and is rounded to a step: 0.02 gives 0 and 0.52 gives 50, while 1.4 is
    // cut to 100.
    touches.dispatchTouch(engine::TouchPhase::BEGAN, 0, along(0.02f));
    EXPECT_EQ(value(Settings::MUSIC_VOLUME), "0");
    touches.dispatchTouch(engine::TouchPhase::MOVED, 0, along(0.52f));
    EXPECT_EQ(value(Settings::MUSIC_VOLUME), "50");
    touches.dispatchTouch(engine::TouchPhase::MOVED, 0, along(1.4f));
    touches.dispatchTouch(engine::TouchPhase::ENDED, 0, along(1.4f));
    EXPECT_EQ(value(Settings::MUSIC_VOLUME), "100") << "a drag past the end stops at it";
    EXPECT_EQ(music->getValue(), 100);
}

TEST_F(SettingsLayerTest, TheDisplayPageStepsItsChoicesByClickAndByKeys) {
    open();
    stage.tap(settings->getTab(Page::DISPLAY));
    ASSERT_EQ(settings->getPage(), Page::DISPLAY);
    // The same pointer is read again after the tap, because this row changes its label in place.
    // The language row is different: its change rebuilds the screen, so the test for it fetches
    // the controls again.
    engine::Widget* window = settings->getControls()[0];
    EXPECT_EQ(label(window), common("SettingWindowed"));
    stage.tap(window);
    EXPECT_EQ(value(Settings::WINDOW), Settings::FULLSCREEN);
    EXPECT_EQ(stored(Settings::WINDOW), Settings::FULLSCREEN);
    EXPECT_EQ(label(window), common("SettingFullscreen"));

    press(KeyCode::DOWN_ARROW);  // shows the focus, on the Display tab
    // Counted from the tab, the first press reaches row 0 and the fourth reaches row 3, the touch
    // buttons.
    press(KeyCode::DOWN_ARROW, 4);
    struct Step {
        KeyCode key;
        const char* mode;
    };
    // The choices form a ring. Three steps to the right pass on and off and arrive at the mode for
    // touch, and a step to the left goes back over the same seam to off.
    const Step steps[] = {{KeyCode::RIGHT_ARROW, Settings::TOUCH_BUTTONS_ON},
                          {KeyCode::RIGHT_ARROW, Settings::TOUCH_BUTTONS_OFF},
                          {KeyCode::RIGHT_ARROW, Settings::TOUCH_BUTTONS_FOR_TOUCH},
                          {KeyCode::LEFT_ARROW, Settings::TOUCH_BUTTONS_OFF}};
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(value(Settings::TOUCH_BUTTONS), step.mode);
    }
    EXPECT_EQ(label(settings->getControls()[3]), common("SettingTouchButtonsOff"));
}

TEST_F(SettingsLayerTest, TheWindowSizeStepsOnlyThroughSizesThatFitTheScreen) {
    struct Case {
        engine::Size screen;
        std::vector<std::string> sizes;
    };
    // Each list is one trip round the ring from 960x540 and ends there again. On 1920 by 1050 the
    // step after 1600x900 skips 1920x1080, since 1080 is more than 1050, while on 1920 by 1080 an
    // exact fit is allowed. On 800 by 600 no size fits, and the value stays at 960x540. A default
    // Size leaves the list unfiltered.
    const Case cases[] = {
        {engine::Size(1920, 1050), {"1280x720", "1600x900", "960x540"}},
        {engine::Size(1920, 1080), {"1280x720", "1600x900", "1920x1080", "960x540"}},
        {engine::Size(1366, 728), {"1280x720", "960x540"}},
        {engine::Size(800, 600), {"960x540"}},
        {engine::Size(), {"1280x720", "1600x900", "1920x1080", "2560x1440", "3840x2160", "960x540"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes.size());
        // Gives every run the same starting point, since the setting outlives the screen that is
        // removed at the end of a run.
        ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Settings::WINDOW_SIZE), "960x540").ok());
        engine::Director::getInstance().setScreenSize(c.screen);
        open();
        stage.tap(settings->getTab(Page::DISPLAY));
        engine::Widget* size = settings->getControls()[1];
        for (const std::string& expected : c.sizes) {
            stage.tap(size);
            EXPECT_EQ(value(Settings::WINDOW_SIZE), expected);
            // The text's key ends in the width alone: 1280x720 looks up SettingWindowSize1280.
            EXPECT_EQ(label(size), common("SettingWindowSize" + expected.substr(0, expected.find('x'))));
        }
        preferences->removeFromParent();
    }
    // The director is shared, so a size left behind here would limit the choices in later tests.
    engine::Director::getInstance().setScreenSize(engine::Size());
}

TEST_F(SettingsLayerTest, TheFrameRateStepsBothWaysAndIsKept) {
    open();
    stage.tap(settings->getTab(Page::DISPLAY));
    engine::Widget* rate = settings->getControls()[2];
    EXPECT_EQ(label(rate), common("SettingFrameRateVsync"));
    press(KeyCode::DOWN_ARROW);  // shows the focus, on the Display tab
    // One press for each of rows 0, 1 and 2; the frame rate is row 2.
    press(KeyCode::DOWN_ARROW, 3);
    // Goes up to 60, back down to the vsync entry it started from, and then one further to the
    // left, which wraps round to the unlimited entry at the other end.
    const std::pair<KeyCode, const char*> steps[] = {{KeyCode::RIGHT_ARROW, "30"},
                                                     {KeyCode::RIGHT_ARROW, "60"},
                                                     {KeyCode::LEFT_ARROW, "30"},
                                                     {KeyCode::LEFT_ARROW, Settings::FRAME_RATE_VSYNC},
                                                     {KeyCode::LEFT_ARROW, Settings::FRAME_RATE_UNLIMITED}};
    for (const auto& [key, expected] : steps) {
        press(key);
        EXPECT_EQ(value(Settings::FRAME_RATE), expected);
    }
    EXPECT_EQ(stored(Settings::FRAME_RATE), Settings::FRAME_RATE_UNLIMITED);
    EXPECT_EQ(label(rate), common("SettingFrameRateUnlimited"));
}

TEST_F(SettingsLayerTest, AnotherLanguageRebuildsTheTextsOfTheScreenAndOfThePreferencesBelow) {
    open();
    stage.tap(settings->getTab(Page::DISPLAY));
    engine::Widget* language = settings->getControls()[4];
    EXPECT_EQ(label(language), "English");
    // One tap steps from English to Russian. The screen is rebuilt with the new texts, so the
    // pointer taken before the tap must not be used after it.
    stage.tap(language);
    EXPECT_EQ(value(Settings::LANGUAGE), "ru");
    EXPECT_EQ(engine::Language::getCurrentCode(), "ru");
    const std::string header = settings->getWindow()->getHeader()->getString();
    EXPECT_EQ(header, common("MoreSettings"));
    // Comparing with common() alone would also pass if the texts had stayed English. The literal
    // shows that they really changed.
    EXPECT_NE(header, "More settings") << "in Russian now";
    EXPECT_EQ(label(settings->getTab(Page::SOUND)), common("SettingsPageSound"));
    EXPECT_EQ(settings->getLabels()[4]->getString(), common("SettingLanguage"));
    // A language is shown under its own name, so this literal holds whichever texts are loaded.
    EXPECT_EQ(label(settings->getControls()[4]), "Русский");
    EXPECT_EQ(settings->getPage(), Page::DISPLAY) << "the same page, rebuilt";
    EXPECT_EQ(label(preferences->getCreditsButton()), common("Credits"));
    EXPECT_EQ(preferences->getWindow()->getHeader()->getString(), common("Preferences"));
}

TEST_F(SettingsLayerTest, ClosesWithItsButtonAndWithEscapeLeavingThePreferencesOpen) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "OK");
        open();
        if (byKey) {
            // The settings lie inside the preferences, and one Escape has to close just the upper
            // screen. The checks below fail if the key reaches the preferences as well.
            press(KeyCode::ESCAPE);
        } else {
            stage.tap(settings->getCloseButton());
        }
        stage.frames(0.35f);
        // The screen has left its parent by now; the fixture's reference keeps it alive for this
        // question.
        EXPECT_EQ(settings->getParent(), nullptr);
        EXPECT_EQ(preferences->getParent(), stage.scene);
        EXPECT_FALSE(preferences->isHiding());
        // Clears the stage, so that the second round opens its screens with no old ones beneath
        // them.
        preferences->removeFromParent();
    }
}

TEST(SettingsLayerShapes, PutsLabelsBesideTheirControlsOnAWideWindowAndAboveThemOnATallOne) {
    struct Case {
        engine::Size surface;
        bool wide;
    };
    // The square surface marks the border: equal sides count as tall.
    const Case cases[] = {{{1920, 1080}, true}, {{1080, 1080}, false}, {{1080, 1920}, false}};
    test::loadGameTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.surface.width << "x" << c.surface.height);
        test::RunningScene stage(c.surface);
        SettingsLayer* settings = SettingsLayer::create();
        stage.scene->addChild(settings);
        stage.frames(0.3f);
        EXPECT_EQ(settings->isWideLayout(), c.wide);
        // Without rows the loop below would check nothing and still pass.
        ASSERT_FALSE(settings->getControls().empty());
        const engine::Rect window = settings->getWindow()->getBoundingBox();
        for (std::size_t i = 0; i < settings->getControls().size(); ++i) {
            const engine::Vec2 label = settings->getLabels()[i]->getPosition();
            const engine::Vec2 control = settings->getControls()[i]->getPosition();
            // Both comparisons are tested against the flag in both directions. A wide layout needs
            // the label to the left and not higher than its control; a tall one needs it higher
            // and not to the left.
            EXPECT_EQ(label.x < control.x, c.wide);
            EXPECT_EQ(label.y > control.y, !c.wide);
        }
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        EXPECT_LE(window.getMaxX(), visible.width) << "all of the window on screen";
        EXPECT_GE(window.getMinY(), 0);
        EXPECT_LE(window.getMaxY(), visible.height);
    }
}

TEST(SettingsLayerShapes, KeepsEveryTabRowAndButtonApartAndWalksTheTabsInOrderOnEveryShape) {
    const engine::Size surfaces[] = {{1920, 1080}, {1280, 720}, {1080, 1080}, {1080, 1920}};
    test::loadGameTexts();
    for (const engine::Size& surface : surfaces) {
        SCOPED_TRACE(::testing::Message() << surface.width << "x" << surface.height);
        test::RunningScene stage(surface);
        SettingsLayer* settings = SettingsLayer::create();
        stage.scene->addChild(settings);
        stage.frames(0.3f);
        // The numbers are cast to Page, so its values must run from 0 to PAGE_COUNT - 1 without
        // gaps.
        for (int p = 0; p < SettingsLayer::PAGE_COUNT; ++p) {
            const Page page = static_cast<Page>(p);
            SCOPED_TRACE(p);
            settings->showPage(page);
            // Gathers what the page shows into one list, so that a single pairwise check covers
            // tabs, rows, labels and buttons alike. The reset and binding buttons join it on the
            // Controls page.
            std::vector<const engine::Node*> parts = {settings->getCloseButton()};
            if (page == Page::CONTROLS) {
                parts.push_back(settings->getResetButton());
                parts.insert(parts.end(), settings->getBindingButtons().begin(), settings->getBindingButtons().end());
            }
            for (int i = 0; i < SettingsLayer::PAGE_COUNT; ++i) parts.push_back(settings->getTab(static_cast<Page>(i)));
            parts.insert(parts.end(), settings->getControls().begin(), settings->getControls().end());
            parts.insert(parts.end(), settings->getLabels().begin(), settings->getLabels().end());
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // Starting at i + 1 compares each pair once and no part with itself.
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    EXPECT_FALSE(parts[i]->getBoundingBox().intersectsRect(parts[j]->getBoundingBox()))
                        << "parts " << i << " and " << j << " overlap";
                }
            }
        }
        settings->showPage(Page::SOUND);
        stage.frames(0.1f);
        // Does the work of the fixture's press(), which a plain TEST cannot reach.
        auto key = [](KeyCode code) {
            engine::Director::getInstance().getEventDispatcher().dispatchKey(code, true);
            engine::Director::getInstance().getEventDispatcher().dispatchKey(code, false);
        };
        // The first key shows the focus; it stays shown from the shape before.
        if (!settings->getFocus()->isFocusShown()) key(KeyCode::DOWN_ARROW);
        ASSERT_EQ(settings->getFocus()->getFocused(), settings->getTab(Page::SOUND));
        for (int i = 1; i < SettingsLayer::PAGE_COUNT; ++i) {
            key(KeyCode::RIGHT_ARROW);
            EXPECT_EQ(settings->getFocus()->getFocused(), settings->getTab(static_cast<Page>(i))) << "right to tab " << i;
        }
        // The tab row has ends, unlike the choices on the Display page, which wrap round. Another
        // step to the right stays on Game, and a step to the left then leads to Controls.
        key(KeyCode::RIGHT_ARROW);
        EXPECT_EQ(settings->getFocus()->getFocused(), settings->getTab(Page::GAME)) << "the last tab stays";
        key(KeyCode::LEFT_ARROW);
        EXPECT_EQ(settings->getFocus()->getFocused(), settings->getTab(Page::CONTROLS));
    }
}

TEST(SettingsLayerShapes, EveryTabShowsItsWholeLabelAtTheTabsOwnSizeInEveryLanguage) {
    const engine::Size surfaces[] = {{640, 360}, {1080, 1920}};
    test::loadGameTexts();
    for (const char* language : {"en", "ru", "de", "fr", "es"}) {
        // Language and texts change before the screen is created, so it is built with the labels
        // under test.
        engine::Language::setOverride(language);
        EXPECT_TRUE(Loc::I18N::getInstance().reloadAll(language).empty()) << "texts missing";
        for (const engine::Size& surface : surfaces) {
            SCOPED_TRACE(::testing::Message() << language << " " << surface.width << "x" << surface.height);
            test::RunningScene stage(surface);
            SettingsLayer* settings = SettingsLayer::create();
            stage.scene->addChild(settings);
            stage.frames(0.3f);
            const float windowWidth = settings->getWindow()->getContentSize().width;
            for (int i = 0; i < SettingsLayer::PAGE_COUNT; ++i) {
                const CommonButton* tab = settings->getTab(static_cast<Page>(i));
                ASSERT_NE(tab->getLabel(), nullptr);
                SCOPED_TRACE(tab->getLabel()->getString());
                // The size a label has when nothing shrinks it: the tab's height times the label's
                // share of it times the tab's own coefficient. A text too long for its tab would
                // be drawn with a smaller font and miss this value.
                const float fullSize = tab->getContentSize().height * CommonButton::LABEL_HEIGHT_SHARE * tab->getLabelCoeff();
                EXPECT_NEAR(tab->getLabel()->getFontSize(), fullSize, 0.01f) << "drawn smaller to fit";
                const engine::Rect box = tab->getBoundingBox();
                EXPECT_GE(box.getMinX(), 0);
                // The tab's box is measured in the window's coordinates, hence the range from 0 to
                // the window's width.
                EXPECT_LE(box.getMaxX(), windowWidth);
                for (int j = i + 1; j < SettingsLayer::PAGE_COUNT; ++j) {
                    EXPECT_FALSE(box.intersectsRect(settings->getTab(static_cast<Page>(j))->getBoundingBox()))
                        << "tabs " << i << " and " << j << " overlap";
                }
            }
        }
    }
    // The loop ends with Spanish loaded. The texts are shared, so English is put back for the
    // tests that follow.
    engine::Language::setOverride("en");
    static_cast<void>(Loc::I18N::getInstance().reloadAll("en"));
    engine::Language::setOverride("");
}

TEST(SettingsLayerShapes, TakesTheOtherLayoutWhenTheWindowTurnsUpright) {
    test::loadGameTexts();
    test::RunningScene stage;
    SettingsLayer* settings = SettingsLayer::create();
    stage.scene->addChild(settings);
    stage.frames(0.3f);
    ASSERT_TRUE(settings->isWideLayout());
    // No frame runs between this call and the checks, so the layout has to change as part of the
    // resize itself.
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    EXPECT_FALSE(settings->isWideLayout());
    // The layer's size is read after the turn: the window must be centred in the new shape, not
    // left at its old place.
    EXPECT_EQ(settings->getWindow()->getPosition(),
              engine::Vec2(settings->getContentSize().width / 2, settings->getContentSize().height / 2));
}

}  // namespace
}  // namespace Tavrino

namespace Tavrino {
namespace {

// Looks at direct children and returns the first dialog found, or null when none is open.
BindDialog* bindDialogOf(SettingsLayer* settings) {
    for (engine::Node* child : settings->getChildren()) {
        if (auto* found = dynamic_cast<BindDialog*>(child)) return found;
    }
    return nullptr;
}

TEST_F(SettingsLayerTest, RebindsAKeyOnTheControlsPageWithKeysAloneAndSwapsAClash) {
    open();
    settings->showPage(Page::CONTROLS);
    stage.frames(0.1f);
    // The jump's second key: the tab, then down to the first row, across and down to the jump.
    press(KeyCode::DOWN_ARROW);  // shows the focus
    // The binding buttons are stored row by row with BUTTON_SLOT + 1 in each, so row r, slot s is
    // at r * (BUTTON_SLOT + 1) + s. Counted from 0, this is slot 1 of row 2, the jump.
    engine::Widget* jumpSecond = settings->getBindingButtons()[2 * (Bindings::BUTTON_SLOT + 1) + 1];
    settings->getFocus()->focus(jumpSecond);
    press(KeyCode::ENTER);
    BindDialog* dialog = bindDialogOf(settings.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Press a key for Jump…\nEscape cancels");
    press(KeyCode::Q);  // the perk's only key, into a taken slot: offered as a swap
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Q is already Use perk. Swap them?");
    press(KeyCode::ENTER);  // the Swap answer has the focus
    stage.frames(0.5f);
    // Jump gives up the key in its second slot, Space, and takes Q; the perk gets Space in return,
    // so neither action loses a key.
    EXPECT_EQ(value("controls.jump"), "Up,Q");
    EXPECT_EQ(value("controls.perk"), "Space");
    // Fetched again by index and not through the earlier pointer, which may belong to a button
    // from before the change.
    EXPECT_EQ(label(settings->getBindingButtons()[2 * (Bindings::BUTTON_SLOT + 1) + 1]), "Q");
}

TEST_F(SettingsLayerTest, CancelsTheBindDialogWithEscapeAndRefusesEmptyingAnAction) {
    open();
    settings->showPage(Page::CONTROLS);
    // Empties the second slot, so jump has nothing to offer in exchange. Taking Q would then leave
    // the perk without a key, and the dialog refuses where the test above was offered a swap.
    ASSERT_TRUE(Bindings::game().clearKey(Bindings::Action::JUMP, 1).ok());
    BindDialog* dialog = BindDialog::create(Bindings::Action::JUMP, 1, nullptr);
    settings->addChild(dialog, 100);
    dialog->take(KeyCode::Q);
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Q is the only key of Use perk: it stays there.");
    EXPECT_EQ(value("controls.perk"), "Q");
    BindDialog* second = BindDialog::create(Bindings::Action::JUMP, 1, nullptr);
    settings->addChild(second, 100);
    press(KeyCode::ESCAPE);
    EXPECT_FALSE(second->isListening());
    // Up alone shows that the cleared slot is still empty: neither the refused key nor the
    // cancelled dialog wrote to it.
    EXPECT_EQ(value("controls.jump"), "Up");
}

}  // namespace
}  // namespace Tavrino
