/*
 * Checks how a bundle combines a default text file with an optional language file: lookup,
 * presence, lists, placeholder formatting and failed loads. Most tests run a table of rows against
 * bundles loaded from the fixture tree, once in a language that has its own file and once in one
 * that has not. The last two tests call load and read directly, because there the outcome of
 * loading is itself the subject: one throws, the other returns a failure.
 */
#include "services/I18NBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/services/FixtureAssetRoot.h"

namespace Loc {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

/// "i18n/common" has a Russian file and no German one, so "ru" reads both files and "de"
/// reads the default file alone.
class I18NBundleTest : public ::testing::Test {
protected:
    // Each call builds a new bundle, so a row cannot see texts left behind by an earlier load.
    static I18NBundle loaded(const std::string& languageCode) {
        I18NBundle bundle;
        bundle.load("i18n/common", languageCode);
        return bundle;
    }

    // Constructed before the test body and destroyed after it, so the loads in between resolve
    // their paths against the fixtures.
    FixtureAssetRoot assetRoot_;
};

TEST_F(I18NBundleTest, GetPrefersPlayersLanguageAndFallsBackToDefaultText) {
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // Fallback works key by key: Russian has its own Yes, but Ok comes from the default file.
    // Numbers and booleans are given as text, so a stored 1.5 reads "1.5", while a list such as
    // LosePhrases gives an empty text, just as an absent key does.
    const Case cases[] = {
        {"ru", "Yes", "Да"},
        {"ru", "Ok", "Ok"},
        {"ru", "Absent", ""},
        {"de", "Yes", "Yes"},
        {"de", "Absent", ""},
        {"ru", "Stars", "3"},
        {"ru", "Penalty", "-3"},
        {"ru", "Ratio", "1.5"},
        {"ru", "Sound", "true"},
        {"ru", "LosePhrases", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " " << c.key);
        EXPECT_EQ(loaded(c.language).get(c.key), c.expected);
    }
}

TEST_F(I18NBundleTest, HasWithStrictCountsOnlyTheLanguageFileWhenThereIsOne) {
    struct Case {
        const char* language;
        std::string key;
        bool strict;
        bool expected;
    };
    // Ok is missing from the Russian file, so the strict query says false and the lenient one
    // true. For German the strict query says true, because without a German file the default file
    // is the one that counts.
    const Case cases[] = {
        {"ru", "Yes", true, true},
        {"ru", "Ok", true, false},
        {"ru", "Ok", false, true},
        {"ru", "Absent", false, false},
        {"de", "Ok", true, true},
        {"de", "Absent", true, false},
        // The lose screen's per-skin phrase list, asked for the way the screen builds its key.
        {"ru", fmt::format("{}_{}", "NeonZazi", "LosePhrases"), true, true},
        {"de", fmt::format("{}_{}", "NeonZazi", "LosePhrases"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " " << c.key << " strict " << c.strict);
        EXPECT_EQ(loaded(c.language).has(c.key, c.strict), c.expected);
    }
}

TEST_F(I18NBundleTest, GetArrayFallsBackToDefaultAndIsEmptyForMissingKeys) {
    struct Case {
        const char* language;
        const char* key;
        std::vector<std::string> expected;
    };
    // A list is taken whole from one file and never merged: Russian gives its own two LosePhrases,
    // but the default NotEnoughMoney. Yes exists as a plain text rather than a list, and so gives
    // an empty array like an absent key.
    const Case cases[] = {
        {"ru", "LosePhrases", {"Ой", "Ещё раз"}},
        {"ru", "NotEnoughMoney", {"Not enough coins"}},
        {"de", "LosePhrases", {"Oops", "Try again"}},
        {"de", "NeonZazi_LosePhrases", {}},
        {"ru", "Absent", {}},
        {"ru", "Yes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " " << c.key);
        // Kept in a named variable so that the bundle outlives the loop over its array.
        const I18NBundle bundle = loaded(c.language);
        std::vector<std::string> phrases;
        for (const engine::Value& phrase : bundle.getArray(c.key)) phrases.push_back(phrase.asString());
        EXPECT_EQ(phrases, c.expected);
    }
}

TEST_F(I18NBundleTest, FormatFillsPlaceholdersAndKeepsMalformedTextsAsWritten) {
    const I18NBundle russian = loaded("ru");
    const I18NBundle fallback = loaded("de");
    struct Case {
        const char* what;
        std::string actual;
        std::string expected;
    };
    // The format calls run while this table is built, so an exception from one would end the test
    // before a row is named. A text that cannot be filled comes back whole: "{0} of {5}" with one
    // argument keeps even its {0}. A width of 1000 is refused as well as the huge ones, whether
    // written in the text or passed as an argument.
    const Case cases[] = {
        {"int", russian.format("Coins", 250), "250 монет"},
        {"negative int", fallback.format("Coins", -5), "-5 coins"},
        {"Cyrillic string", russian.format("Greeting", std::string("Зази")), "Привет, Зази!"},
        {"string then int from default", russian.format("AmountKey", std::string("Zoom"), 3), "Zoom x3"},
        {"missing key", russian.format("Absent", 250), ""},
        {"unclosed brace", russian.format("UnclosedBrace", 250), "Score: {"},
        {"too few arguments", russian.format("MissingArgument", 250), "{0} of {5}"},
        {"integer format given a string", russian.format("NumberFormat", std::string("x")), "Level {:d}"},
        {"width beyond memory", russian.format("HugeWidth", 250), "Score: {:2147483647}"},
        {"width of a thousand", russian.format("WideWidth", 250), "Score: {:>1000}"},
        {"precision beyond memory", russian.format("HugePrecision", std::string("Zazi")), "Name: {:.999999999}"},
        {"width from an argument", russian.format("WidthFromArgument", std::string("Zoom"), 2000000000),
         "Score: {:{}}"},
        {"modest width", russian.format("ModestWidth", 250), "Score:    250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(I18NBundleTest, LoadThrowsWhenDefaultFileIsMissingButNotWhenLanguageFileIs) {
    I18NBundle bundle;
    EXPECT_NO_THROW(bundle.load("i18n/credits", "ru"));
    EXPECT_EQ(bundle.get("MadeBy_name"), "Tavrino team");
    EXPECT_THAT([&] { bundle.load("i18n/absent", "ru"); },
                ThrowsMessage<std::invalid_argument>(StrEq("There's no .plist for such path")));
    // The failed load also drops the credits read before it, so a caller that catches the
    // exception holds an empty bundle, not the earlier texts.
    EXPECT_EQ(bundle.get("MadeBy_name"), "");
}

TEST_F(I18NBundleTest, ReadGivesTheMissingDefaultFileAsAFailureInsteadOfAThrow) {
    I18NBundle bundle;
    EXPECT_TRUE(bundle.read("i18n/credits", "ru").ok());
    EXPECT_EQ(bundle.get("MadeBy_name"), "Tavrino team");
    const engine::Result<I18NBundle::Reading> missing = bundle.read("i18n/absent", "ru");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), "There's no .plist for such path");
    // A failed read leaves the bundle as empty as a failed load does; only the way of reporting
    // differs.
    EXPECT_EQ(bundle.get("MadeBy_name"), "");
}

}  // namespace
}  // namespace Loc
