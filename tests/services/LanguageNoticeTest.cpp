/*
 * Checks that a listener hears of language changes and of nothing else, until it is stopped,
 * destroyed or replaced. The tests change settings through the shared Settings instance and count
 * the calls that reach their callbacks.
 */
#include "services/LanguageNotice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Language.h"
#include "services/Setting.h"
#include "services/Settings.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class LanguageNoticeTest : public TemporaryUserData {
protected:
    // Both the run values and the language override live outside the fixture, so they are reset
    // here before the base class finishes.
    void TearDown() override {
        Settings::getInstance().clearRunValues();
        engine::Language::setOverride("");
        TemporaryUserData::TearDown();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with its failure
    // already recorded.
    static void set(const char* name, const char* value) {
        ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(name), value).ok());
    }
};

TEST_F(LanguageNoticeTest, TellsOfEachLanguageChangeAndOfNoOtherSetting) {
    LanguageNotice notice;
    int told = 0;
    std::string spoken;
    // The language is read inside the callback, so the test also catches a notice sent before the
    // new language applies.
    notice.listen([&] {
        ++told;
        spoken = engine::Language::getCurrentCode();
    });
    set(Settings::LANGUAGE, "de");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(spoken, "de") << "told once the language is in force";
    set(Settings::MUSIC_VOLUME, "50");
    set(Settings::WINDOW, Settings::FULLSCREEN);
    EXPECT_EQ(told, 1);
    set(Settings::LANGUAGE, "fr");
    EXPECT_EQ(told, 2);
}

TEST_F(LanguageNoticeTest, TellsNothingOnceStoppedOrGone) {
    int told = 0;
    LanguageNotice stopped;
    stopped.listen([&] { ++told; });
    stopped.stop();
    EXPECT_FALSE(stopped.isListening());
    // Held by pointer so that it can be destroyed while still listening, without a call to stop.
    auto gone = std::make_unique<LanguageNotice>();
    gone->listen([&] { ++told; });
    EXPECT_TRUE(gone->isListening());
    gone.reset();
    set(Settings::LANGUAGE, "es");
    EXPECT_EQ(told, 0);
}

TEST_F(LanguageNoticeTest, ListeningAgainReplacesWhatItHeardBefore) {
    LanguageNotice notice;
    int first = 0, second = 0;
    notice.listen([&] { ++first; });
    notice.listen([&] { ++second; });
    set(Settings::LANGUAGE, "ru");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace Tavrino
