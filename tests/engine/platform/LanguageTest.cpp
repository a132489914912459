/*
 * Checks how a two-letter language code is picked from an override and the locale settings. A
 * table covers the choice itself, and a second test goes through the stored override.
 */
#include "engine/platform/Language.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Language, ChoosesTheFirstLanguageNamedByOverrideLcAllLcMessagesAndLang) {
    struct Case {
        const char* override;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // "C", "POSIX" and anything without exactly two letters before the separator count as unset,
    // so the search moves on: "C", "fr_FR", "ru_RU" gives "fr", and the override "english" yields
    // to "ru_RU". With nothing usable left, the answer is "en".
    const Case cases[] = {
        {"", "", "", "", "en"},
        {"", "", "", "ru_RU.UTF-8", "ru"},
        {"", "", "", "en_US", "en"},
        {"", "", "", "pt_BR", "pt"},
        {"", "", "", "de", "de"},
        {"", "", "", "sr_RS@latin", "sr"},
        {"", "", "", "x", "en"},
        {"", "", "", "C", "en"},
        {"", "", "", "C.UTF-8", "en"},
        {"", "", "", "POSIX", "en"},
        {"", "", "", "fil_PH", "en"},
        {"", "", "", "_RU", "en"},
        {"", "", "", "r1_RU", "en"},
        {"", "", "fr_FR", "ru_RU", "fr"},
        {"", "it_IT", "fr_FR", "ru_RU", "it"},
        {"", "C", "fr_FR", "ru_RU", "fr"},
        {"", "POSIX", "", "ru_RU", "ru"},
        {"", "DE_de", "", "", "de"},
        {"uk", "it_IT", "fr_FR", "ru_RU", "uk"},
        {"EN", "", "", "ru_RU.UTF-8", "en"},
        {"english", "", "", "ru_RU", "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("override '") + c.override + "', LC_ALL '" + c.lcAll + "', LC_MESSAGES '" +
                     c.lcMessages + "', LANG '" + c.lang + "'");
        EXPECT_EQ(Language::choose(c.override, c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(Language, PrefersTheOverrideToTheLocale) {
    Language::setOverride("RU");
    EXPECT_EQ(Language::getCurrentCode(), "ru");
    Language::setOverride("");
    // Without an override the code depends on the machine running the test, so only its length can
    // be checked.
    EXPECT_EQ(Language::getCurrentCode().size(), 2u);
}

}  // namespace
}  // namespace engine
