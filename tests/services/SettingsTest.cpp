/*
 * Checks the Settings model as a whole: its table of settings, its defaults, and how a value is
 * looked up, stored, replaced for the run and announced to listeners. A read gives the run's value
 * first, then the stored one if its setting takes it, then the default. The fixture supplies a
 * temporary user data store and a fixed language, and restart() with a new model shows what really
 * reached the store. The tests of the table and of assignments need no store and run without the
 * fixture.
 */
#include "services/Settings.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Language.h"
#include "progress/UserDataHandler.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

// Dereferences the result of the search unchecked, so the name must be in the table. The reference
// is to the table's own entry, not a copy.
const Setting& setting(const char* name) { return *Settings::find(name); }

/// A model of the test's own over a fresh store, speaking English unless a test says otherwise.
class SettingsTest : public TemporaryUserData {
protected:
    // The default language follows the system's, so without the override the language cases would
    // depend on the machine that runs them.
    void SetUp() override {
        TemporaryUserData::SetUp();
        engine::Language::setOverride("en");
    }
    // The override is set through a static call and outlives the fixture, so a language chosen by
    // one test would otherwise carry over into the next.
    void TearDown() override {
        engine::Language::setOverride("");
        TemporaryUserData::TearDown();
    }
    // Writes straight to the store and past the check in setValue, which is the only way here to
    // plant a value that the setting refuses.
    static void store(const char* name, const std::string& text) {
        UserDataHandler::getInstance().setString(UserDataHandler::formatSetting(name), text);
    }

    // Separate from Settings::getInstance() and new for each test. It is built before SetUp runs,
    // and the tests count on it seeing text that is stored later.
    Settings settings;
};

TEST_F(SettingsTest, GivesEachSettingItsDefaultWhenNothingIsStored) {
    struct Case {
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {Settings::MUSIC_VOLUME, "100"},
        {Settings::EFFECTS_VOLUME, "100"},
        {Settings::WINDOW, Settings::WINDOWED},
        {Settings::WINDOW_SIZE, "960x540"},
        {Settings::FRAME_RATE, Settings::FRAME_RATE_VSYNC},
        {Settings::TOUCH_BUTTONS, Settings::TOUCH_BUTTONS_FOR_TOUCH},
        {Settings::LANGUAGE, "en"},
        {Settings::REDUCED_MOTION, Settings::OFF},
        {Settings::HIGH_CONTRAST, Settings::OFF},
        {Settings::TEXT_SIZE, "100"},
        {Settings::TRIAL_TIMER, Settings::OFF},
        {Settings::TRIAL_GHOST, Settings::ON},
        {Settings::GAME_SPEED, "100"},
        {Settings::ASSISTS, "none"},
    };
    // The controls' defaults are the bindings' own cases.
    const auto others = std::count_if(Settings::getAll().begin(), Settings::getAll().end(),
                                      [](const Setting& s) { return s.name.rfind("controls.", 0) != 0; });
    // A search with rfind from position 0 can match only at the start of the name, so the count
    // leaves out just the controls' settings. A setting added to the table without a row here
    // fails at this line.
    ASSERT_EQ(static_cast<std::size_t>(others), std::size(cases)) << "every setting has a case";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings.getValue(c.name), c.value);
        // A refused stored value falls back to the default, so the default must itself pass the
        // check.
        EXPECT_TRUE(setting(c.name).check(Settings::getDefault(setting(c.name))).ok()) << "a default it takes";
    }
}

TEST_F(SettingsTest, SpeaksTheSystemsLanguageByDefaultWhenTheGameHasIt) {
    struct Case {
        const char* system;
        const char* language;
    };
    // Nothing is stored, and one model answers differently as the override changes, so the default
    // has to be worked out at the read and not kept. Italian and Japanese are not among the game's
    // languages and fall back to English.
    const Case cases[] = {{"ru", "ru"}, {"de", "de"}, {"es", "es"}, {"it", "en"}, {"ja", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        engine::Language::setOverride(c.system);
        EXPECT_EQ(settings.getValue(Settings::LANGUAGE), c.language);
    }
}

TEST_F(SettingsTest, StoresAChosenValueDurablyAtOnceAndReadsItAfterARestart) {
    ASSERT_TRUE(settings.setValue(setting(Settings::MUSIC_VOLUME), "030").ok());
    // The key is spelled out instead of built with formatSetting, so a change to the key's form
    // fails here; under a new key, values already saved would no longer be found.
    EXPECT_EQ(flushedView().getStringForKey("setting_sound.music-volume", ""), "30") << "flushed, in one written form";
    restart();
    // A second model has nothing in memory from the first, so the value can only have come from
    // the store.
    Settings after;
    EXPECT_EQ(after.getValue(Settings::MUSIC_VOLUME), "30");
    EXPECT_EQ(after.getNumber(Settings::MUSIC_VOLUME), 30);
}

TEST_F(SettingsTest, RefusesAValueItDoesNotTakeAndKeepsTheOldOne) {
    // Fullscreen is not the default, so the last check can tell a kept value from one that was
    // reset.
    ASSERT_TRUE(settings.setValue(setting(Settings::WINDOW), Settings::FULLSCREEN).ok());
    int heard = 0;
    // Added after the accepted change above, so the count stays at zero unless a refused value is
    // announced.
    settings.addListener([&](const Setting&) { ++heard; });
    for (const char* value : {"full", "", "FULLSCREEN"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(settings.setValue(setting(Settings::WINDOW), value).error(), "must be one of windowed|fullscreen");
        EXPECT_FALSE(settings.setForRun(setting(Settings::WINDOW), value).ok());
    }
    EXPECT_EQ(settings.getValue(Settings::WINDOW), Settings::FULLSCREEN);
    EXPECT_EQ(heard, 0);
}

TEST_F(SettingsTest, ReadsADamagedOrOutOfRangeStoredValueAsTheDefaultAndSaysSoOnceUnderVerbose) {
    struct Case {
        const char* name;
        const char* stored;
        const char* read;
    };
    // Covers text that is no number, numbers outside the range, one off the step (45) and words
    // that are not on the list. The row with "40" is the valid one and must be read as it stands.
    const Case cases[] = {
        {Settings::MUSIC_VOLUME, "loud", "100"},      {Settings::MUSIC_VOLUME, "150", "100"},
        {Settings::MUSIC_VOLUME, "-10", "100"},       {Settings::EFFECTS_VOLUME, "45", "100"},
        {Settings::EFFECTS_VOLUME, "40", "40"},       {Settings::WINDOW, "maximised", Settings::WINDOWED},
        {Settings::TOUCH_BUTTONS, "sometimes", "touch"}, {Settings::LANGUAGE, "xx", "en"},
        {Settings::REDUCED_MOTION, "yes", "off"},     {Settings::HIGH_CONTRAST, "1", "off"},
    };
    engine::Log::setVerbose(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " stored as '" + c.stored + "'");
        store(c.name, c.stored);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(settings.getValue(c.name), c.read);
        // The second read must give the same value without a second message. Music volume appears
        // in three rows with different bad texts and each expects its own message, so a report for
        // one text must not silence the next.
        EXPECT_EQ(settings.getValue(c.name), c.read);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // When the value read is the stored one, nothing was replaced and nothing may be said.
        if (std::string(c.read) == c.stored) {
            EXPECT_EQ(said, "");
        } else {
            // For the first row the whole output is "SETTINGS: stored sound.music-volume 'loud'
            // must be 0 to 100 in steps of 10; using 100". The middle part is the error from
            // check, so the two wordings stay in step.
            EXPECT_EQ(said, "SETTINGS: stored " + std::string(c.name) + " '" + c.stored + "' " +
                                setting(c.name).check(c.stored).error() + "; using " + c.read + "\n")
                << "once, however often it is read";
        }
    }
    engine::Log::setVerbose(false);
}

TEST_F(SettingsTest, KeepsAValueForTheRunOverTheStoredOneWithoutStoringIt) {
    ASSERT_TRUE(settings.setValue(setting(Settings::EFFECTS_VOLUME), "20").ok());
    ASSERT_TRUE(settings.setForRun(setting(Settings::EFFECTS_VOLUME), "60").ok());
    EXPECT_EQ(settings.getNumber(Settings::EFFECTS_VOLUME), 60);
    // The store still holds 20 while the model answers 60.
    EXPECT_EQ(flushedView().getStringForKey("setting_sound.effects-volume", ""), "20");

    // Storing a value also drops the one held for the run; otherwise the 60 would go on hiding the
    // new 50.
    ASSERT_TRUE(settings.setValue(setting(Settings::EFFECTS_VOLUME), "50").ok());
    EXPECT_EQ(settings.getNumber(Settings::EFFECTS_VOLUME), 50) << "the player's choice wins over the run's";
    ASSERT_TRUE(settings.setForRun(setting(Settings::EFFECTS_VOLUME), "90").ok());
    // Takes away the 90 and uncovers the last stored value, 50, not the earlier 20.
    settings.clearRunValues();
    EXPECT_EQ(settings.getNumber(Settings::EFFECTS_VOLUME), 50);
}

TEST_F(SettingsTest, TellsEveryListenerOfEachChangeUntilItIsRemoved) {
    std::vector<std::string> heard;
    const int first = settings.addListener([&](const Setting& changed) { heard.push_back("1 " + changed.name); });
    // Reads the setting back from inside the callback, so the new value must be in place before
    // the listeners are told.
    settings.addListener([&](const Setting& changed) {
        heard.push_back("2 " + changed.name + "=" + settings.getValue(changed));
    });
    ASSERT_TRUE(settings.setValue(setting(Settings::MUSIC_VOLUME), "10").ok());
    settings.removeListener(first);
    // A value for the run is announced just like a stored one. Only the second listener is left to
    // hear it, which gives three entries in all.
    ASSERT_TRUE(settings.setForRun(setting(Settings::WINDOW), Settings::FULLSCREEN).ok());
    EXPECT_EQ(heard, (std::vector<std::string>{"1 sound.music-volume", "2 sound.music-volume=10",
                                               "2 display.window=fullscreen"}));
}

// Parsing only finds the setting and checks the value; it returns the table entry with the written
// form and leaves applying it to the caller.
TEST(SettingsAssignment, ReadsNameEqualsValueAsTheCommandLineGivesIt) {
    struct Case {
        const char* assignment;
        const char* name;   ///< null when refused
        const char* value;  ///< or the failure
    };
    // The split is at the first equals sign: "sound.music-volume=40=50" has the value "40=50",
    // which the number refuses. Split at the last one, it would report an unknown setting instead.
    // "=40" does have the sign, so it fails as an unknown empty name and not as a malformed
    // assignment.
    const Case cases[] = {
        {"sound.music-volume=40", "sound.music-volume", "40"},
        {"sound.effects-volume=00", "sound.effects-volume", "0"},
        {"display.touch-buttons=off", "display.touch-buttons", "off"},
        {"display.language=ru", "display.language", "ru"},
        {"display.window=windowed", "display.window", "windowed"},
        {"seeing.reduced-motion=on", "seeing.reduced-motion", "on"},
        {"seeing.high-contrast=off", "seeing.high-contrast", "off"},
        {"seeing.high-contrast=1", nullptr, "seeing.high-contrast must be one of off|on"},
        {"display.window", nullptr, "not NAME=VALUE"},
        {"=40", nullptr, "unknown setting ''"},
        {"sound.music=40", nullptr, "unknown setting 'sound.music'"},
        {"sound.music-volume=", nullptr, "sound.music-volume must be 0 to 100 in steps of 10"},
        {"sound.music-volume=40=50", nullptr, "sound.music-volume must be 0 to 100 in steps of 10"},
        {"display.language=it", nullptr, "display.language must be one of en|ru|de|fr|es"},
        {"game.speed=60", "game.speed", "60"},
        {"game.speed=40", nullptr, "game.speed must be 50 to 100 in steps of 10"},
        {"game.speed=110", nullptr, "game.speed must be 50 to 100 in steps of 10"},
        {"game.speed=65", nullptr, "game.speed must be 50 to 100 in steps of 10"},
        {"game.assists=safe-hits,more-lives", "game.assists", "more-lives,safe-hits"},
        {"game.assists=none", "game.assists", "none"},
        {"game.assists=wide-ledges", nullptr,
         "game.assists must be none or any of more-lives,safe-hits joined by commas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        auto parsed = Settings::parseAssignment(c.assignment);
        // Stops before the pair is read, since a failed parse has none.
        ASSERT_EQ(parsed.ok(), c.name != nullptr) << parsed.error();
        if (!c.name) {
            EXPECT_EQ(parsed.error(), c.value);
            continue;
        }
        EXPECT_EQ(parsed->first->name, c.name);
        EXPECT_EQ(parsed->second, c.value);
    }
}

TEST(SettingsTable, NamesEverySettingOnceInLowerCaseWithTextKeysForItsValues) {
    for (const Setting& each : Settings::getAll()) {
        SCOPED_TRACE(each.name);
        // Compares addresses, not names: if two entries shared a name, the search would return the
        // same one for both and the other would fail here.
        EXPECT_EQ(Settings::find(each.name), &each) << "found, and only once";
        EXPECT_EQ(each.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz.-"), std::string::npos);
        EXPECT_NE(each.name.find('.'), std::string::npos) << "a page, then the setting";
        EXPECT_FALSE(each.labelKey.empty());
        // A number has a single text key for its whole range, while a choice or a set needs one
        // for each listed value.
        EXPECT_EQ(each.valueKeys.size(), each.kind == Setting::Kind::NUMBER ? 1u : each.values.size());
    }
}

TEST_F(SettingsTest, ReadsWindowSizesAndFrameRatesAsNumbers) {
    struct Case {
        const char* value;
        std::pair<int, int> size;
        int framesPerSecond;
    };
    // Each reader gives zero for text that is not its own kind: "1280x720" is 0 frames per second,
    // not 1280, and "120" has no size. Vsync and unlimited both read as 0, so that number alone
    // cannot tell them apart.
    const Case cases[] = {
        {"1280x720", {1280, 720}, 0},
        {"3840x2160", {3840, 2160}, 0},
        {"120", {0, 0}, 120},
        {"30", {0, 0}, 30},
        {Settings::FRAME_RATE_VSYNC, {0, 0}, 0},
        {Settings::FRAME_RATE_UNLIMITED, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Settings::windowSizeOf(c.value), c.size);
        EXPECT_EQ(Settings::framesPerSecondOf(c.value), c.framesPerSecond);
    }
}

TEST_F(SettingsTest, OffersEveryValueButWindowSizesTooBigForTheScreen) {
    const Setting& size = setting(Settings::WINDOW_SIZE);
    const Setting& rate = setting(Settings::FRAME_RATE);
    // Many frame rates are larger numbers than this screen's sides, yet all are offered, as the
    // screen limits window sizes only.
    EXPECT_EQ(Settings::offeredValues(rate, engine::Size(800, 600)), rate.values);
    EXPECT_EQ(Settings::offeredValues(size, engine::Size()), size.values) << "an unknown screen takes every size";
    // 1600x900 matches the screen exactly and is still offered, so the limit is inclusive.
    EXPECT_EQ(Settings::offeredValues(size, engine::Size(1600, 900)),
              (std::vector<std::string>{"960x540", "1280x720", "1600x900"}));
    // 960x540 is too large here in both directions but stays, so the list of sizes is not left
    // empty.
    EXPECT_EQ(Settings::offeredValues(size, engine::Size(640, 480)), (std::vector<std::string>{"960x540"}))
        << "the smallest is always there";
}

}  // namespace
}  // namespace Tavrino
