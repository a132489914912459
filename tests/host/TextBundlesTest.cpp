/*
 * Checks the translated texts against what the game asks of them, and then what loading does when
 * text files are missing or damaged. The expected keys come from three places: the content
 * registered at start-up, tables kept by hand here, and the default files themselves. The language
 * tests load one bundle at a time and use the strict lookup, because a plain lookup may be
 * answered by the English text. The fixture tests instead load all bundles through loadTextBundles
 * from a small asset tree, which means switching the asset root of the shared FileUtils and
 * putting it back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "presentation/HypnoticZazi.h"
#include "presentation/NeonZazi.h"
#include "progress/Achievement.h"
#include "progress/ContentRegistration.h"
#include "progress/Good.h"
#include "progress/HistoryListener.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "services/I18N.h"
#include "services/I18NBundle.h"
#include "services/TextBundles.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

/// The languages the game ships texts for; English is the default file.
const char* const LANGUAGES[] = {"en", "ru", "de", "fr", "es"};
/// What fits on one line of a store row or an achievement row.
constexpr std::size_t LONGEST_NAME = 20;

// Counts the bytes that start a UTF-8 character by leaving out continuation bytes, whose top two
// bits are 10. "é" is the bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so
// the result is 1. A combining mark counts as a letter of its own.
std::size_t countLetters(const std::string& utf8) {
    std::size_t letters = 0;
    for (unsigned char byte : utf8) letters += (byte & 0xC0) != 0x80;
    return letters;
}

// Collects the keys in a sorted set, so two files compare equal whatever order their entries are
// in, and a mismatch prints in a stable order.
std::set<std::string> keysOf(const engine::ValueMap& texts) {
    std::set<std::string> keys;
    for (const auto& entry : texts) keys.insert(entry.first);
    return keys;
}

/// The keys the game looks up: each achievement's and each store good's name and description,
/// from the content the start-up registers (on holders of the test's own).
struct GameTextKeys {
    // The holders must be overridden before registerContent runs, so that the content lands in
    // them. Each override is declared after its holder and is therefore destroyed before it. The
    // vectors keep strings built here, so they stay valid once the holders are gone.
    GameTextKeys() {
        HistoryListener hub;
        HistoryListener::Override hubOverride(hub);
        PerkHolder perks;
        PerkHolder::Override perksOverride(perks);
        ZaziSkinHolder skins;
        ZaziSkinHolder::Override skinsOverride(skins);
        registerContent();
        for (Achievement* achievement : hub.getAchievements()) {
            achievementNames.push_back(achievement->getName() + "_name");
            achievementDescriptions.push_back(achievement->getName() + "_desc");
            // The second value of the progress info is the target. It is kept beside the
            // description key because the description is the text that has to state it.
            if (achievement->isIncremental())
                counted.push_back({achievement->getName() + "_desc", achievement->getProgressInfo().second});
        }
        for (Perk* perk : perks.getPerks()) {
            Good::GoodInfo good = Good::GoodInfo::forPerk(*perk);
            goodNames.push_back(good.getNameKey());
            goodDescriptions.push_back(good.getDescriptionKey());
        }
    }
    // Names and descriptions are filled in the same pass, so equal indexes belong to the same
    // achievement or good.
    std::vector<std::string> achievementNames, achievementDescriptions, goodNames, goodDescriptions;
    /// The description key of each achievement that counts towards a target, with the target.
    std::vector<std::pair<std::string, int>> counted;
};

/// The numbers a text writes, each read with its thousands separators ("10,000", "10.000",
/// "10 000", also with a no-break space) left out.
std::vector<long> numbersIn(std::string text) {
    // No-break spaces take two or three bytes in UTF-8, while the loop below looks at single
    // bytes. Turning them into plain spaces first lets one separator test cover them all. The
    // search can resume at the same position because the replacement no longer matches.
    for (const std::string noBreakSpace : {"\u00A0", "\u202F"}) {
        for (std::size_t at = text.find(noBreakSpace); at != std::string::npos; at = text.find(noBreakSpace, at)) {
            text.replace(at, noBreakSpace.size(), " ");
        }
    }
    std::vector<long> numbers;
    std::string digits;
    // Ends the number being read. The check for empty digits matters because this runs at nearly
    // every character that is not a digit, and std::stol throws on an empty string.
    auto flush = [&] {
        if (!digits.empty()) numbers.push_back(std::stol(digits));
        digits.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            continue;
        }
        // A separator between digits, followed by a group of three, belongs to the number.
        const bool separator = c == ',' || c == '.' || c == ' ';
        // In "10,000" the comma is at index 2 and the last digit at 5, inside the size of 6, so
        // the comma is skipped and the result is 10000. In "3, 4" a space follows the comma, so 3
        // ends there and 4 is read by itself. Two numbers such as "5 100" would be joined to 5100.
        const bool groupFollows = i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                                  std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
                                  std::isdigit(static_cast<unsigned char>(text[i + 3]));
        if (!(separator && !digits.empty() && groupFollows)) flush();
    }
    // A text that ends in a digit has no following character to end its last number.
    flush();
    return numbers;
}

TEST(TextBundles, EveryLanguageNamesAndDescribesEveryAchievementAndGood) {
    const GameTextKeys keys;
    // These two expectations pin the registered content. Adding an achievement or a good means
    // changing them along with the texts in all the languages.
    ASSERT_EQ(keys.achievementNames.size(), 25u);
    ASSERT_EQ(keys.goodNames, std::vector<std::string>{"Magnifier_name"});
    // The vectors are held by reference, so the keys object has to outlive the table.
    struct Bundle {
        const char* path;
        const std::vector<std::string>& names;
        const std::vector<std::string>& descriptions;
    };
    const Bundle bundles[] = {
        {"data/i18n/achievements", keys.achievementNames, keys.achievementDescriptions},
        {"data/i18n/goods", keys.goodNames, keys.goodDescriptions},
    };
    for (const Bundle& bundle : bundles) {
        for (const char* language : LANGUAGES) {
            SCOPED_TRACE(std::string(bundle.path) + " " + language);
            Loc::I18NBundle texts;
            ASSERT_NO_THROW(texts.load(bundle.path, language));
            // Strict: a language file must not lean on the English texts.
            for (const std::string& key : bundle.names) {
                // An assertion rather than an expectation, since the checks below need the text. A
                // missing key ends the whole test, and the languages after it are not reached in
                // that run.
                ASSERT_TRUE(texts.has(key, true)) << key;
                const std::string name = texts.get(key);
                EXPECT_FALSE(name.empty()) << key;
                // The limit is in letters, not bytes: a Russian name of 20 Cyrillic letters takes
                // 40 bytes and still fits.
                EXPECT_LE(countLetters(name), LONGEST_NAME) << key << ": " << name;
                EXPECT_EQ(name.find('\n'), std::string::npos) << key;
            }
            for (const std::string& key : bundle.descriptions) {
                ASSERT_TRUE(texts.has(key, true)) << key;
                EXPECT_FALSE(texts.get(key).empty()) << key;
            }
        }
    }
}

TEST(TextBundles, EveryLanguageDescribesACountingAchievementWithTheTargetItCountsTo) {
    const GameTextKeys keys;
    // Without a counting achievement the loops below would check nothing and the test would pass.
    ASSERT_FALSE(keys.counted.empty());
    for (const char* language : LANGUAGES) {
        Loc::I18NBundle texts;
        ASSERT_NO_THROW(texts.load("data/i18n/achievements", language));
        for (const auto& [key, target] : keys.counted) {
            // A target of one is said in words ("your first key").
            if (target == 1) continue;
            SCOPED_TRACE(std::string(language) + " " + key);
            const std::string description = texts.get(key);
            // The description may hold other numbers as well; it is enough that one of them equals
            // the target. Reading numbers instead of searching for digits lets each language group
            // thousands in its own way, and keeps a target of 10 from being found inside 100.
            const std::vector<long> numbers = numbersIn(description);
            EXPECT_NE(std::find(numbers.begin(), numbers.end(), target), numbers.end())
                << description << " should say " << target;
        }
    }
}

/// A key of the common bundle with the arguments the game formats it with, as a formatting
/// of sample values: empty for a text shown as it is.
struct CommonKey {
    const char* key;
    // How many "{}" the text must contain, which has to agree with the number of arguments the
    // formatting function passes.
    std::size_t placeholders;
    // A plain function pointer, so the lambdas in the table must not capture anything; they get
    // the bundle as their argument.
    std::string (*formatted)(const Loc::I18NBundle&);
};

// The test expects this empty result for rows with no placeholders, which ties the two columns of
// the table together.
std::string asIs(const Loc::I18NBundle&) { return ""; }

// Each formatting function passes 9876 in one of its arguments, either as a number or inside a
// string, because the test looks for those digits in the result. A new row with placeholders has
// to do the same, or its check fails.
const CommonKey COMMON_KEYS[] = {
    // Dialogs and secondary screens.
    {"Yes", 0, asIs}, {"No", 0, asIs}, {"Ok", 0, asIs}, {"QuitConfirmation", 0, asIs},
    // Pause and win screens.
    {"Continue", 0, asIs}, {"HintNavigate", 0, asIs}, {"Preferences", 0, asIs}, {"Replay", 0, asIs}, {"Menu", 0, asIs},
    {"RestartConfirmation", 0, asIs}, {"ReturnToMenuConfirmation", 0, asIs},
    {"LevelNum", 1, [](const Loc::I18NBundle& b) { return b.format("LevelNum", 9876); }},
    {"LevelTitle", 2,
     [](const Loc::I18NBundle& b) { return b.format("LevelTitle", std::string("Level 9876"), std::string("Ring Road")); }},
    {"NewHighScore", 0, asIs},
    {"HighScoreFormat", 1, [](const Loc::I18NBundle& b) { return b.format("HighScoreFormat", 9876); }},
    {"ZaziWager", 1, [](const Loc::I18NBundle& b) { return b.format("ZaziWager", 9876); }},
    {"Congratulations", 0, asIs},
    // Lose screen and video offer.
    {"Skip", 0, asIs},
    {"UseKeyConfirmation", 1, [](const Loc::I18NBundle& b) { return b.format("UseKeyConfirmation", 9876); }},
    {"SecondChance", 0, asIs}, {"SecondChanceSuggestion", 0, asIs}, {"NoThanks", 0, asIs},
    // Store.
    {"ZaziStoreName", 0, asIs}, {"Choose", 0, asIs}, {"Buy", 0, asIs},
    {"AmountKey", 2, [](const Loc::I18NBundle& b) { return b.format("AmountKey", std::string("Lupe"), 9876); }},
    {"ZaziFormat", 1, [](const Loc::I18NBundle& b) { return b.format("ZaziFormat", 9876); }},
    {"BuyZaziConfirmation", 1,
     [](const Loc::I18NBundle& b) { return b.format("BuyZaziConfirmation", std::string("9876 zz")); }},
    {"BuyPerkConfirmation", 1,
     [](const Loc::I18NBundle& b) { return b.format("BuyPerkConfirmation", std::string("9876 zz")); }},
    // Achievements.
    {"Achievements", 0, asIs}, {"Reward", 0, asIs}, {"AchievementGot", 0, asIs},
    // Main menu.
    {"Loading", 0, asIs}, {"SynchronizationInProgress", 0, asIs},
    // Preferences and synchronisation.
    {"Credits", 0, asIs}, {"ButtonSizeNormal", 0, asIs}, {"ButtonSizeBig", 0, asIs}, {"ButtonSizeSmall", 0, asIs},
    {"ButtonModeClassic", 0, asIs}, {"ButtonModeLeftHanded", 0, asIs}, {"Synchronization", 0, asIs}, {"Restore", 0, asIs},
    {"Save", 0, asIs}, {"RestoreConfirmation", 0, asIs}, {"SaveConfirmation", 0, asIs},
};

/// Words that are the same in English and in the language.
bool isSharedWord(const std::string& language, const std::string& text) {
    // The whole text must match, and for that language alone: "Menu" is accepted in French but
    // would be reported as left in English in German. Texts made of placeholders and punctuation,
    // such as "{}: {}", have nothing to translate.
    const std::pair<const char*, const char*> shared[] = {{"es", "No"},       {"fr", "Menu"},     {"de", "OK"},
                                                          {"de", "Level {}"}, {"ru", "{}: {}"},   {"de", "{}: {}"},
                                                          {"es", "{}: {}"}};
    for (const auto& [lang, word] : shared) {
        if (language == lang && text == word) return true;
    }
    return false;
}

// Counts the exact pair "{}" and resumes two characters after each match. For "{}: {}" the matches
// are at 0 and 4, which gives 2. A form with something between the braces is not counted.
std::size_t countPlaceholders(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2)) ++count;
    return count;
}

TEST(TextBundles, EveryLanguageHasEveryCommonTextWithTheArgumentsTheGamePasses) {
    // Kept apart from the bundle under test so that each translation can be compared with its
    // English text.
    Loc::I18NBundle english;
    ASSERT_NO_THROW(english.load("data/i18n/common", "en"));
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        Loc::I18NBundle texts;
        ASSERT_NO_THROW(texts.load("data/i18n/common", language));
        for (const CommonKey& key : COMMON_KEYS) {
            SCOPED_TRACE(key.key);
            ASSERT_TRUE(texts.has(key.key, true));
            const std::string text = texts.get(key.key);
            EXPECT_FALSE(text.empty());
            if (std::string(language) != "en" && !isSharedWord(language, text)) {
                EXPECT_NE(text, english.get(key.key)) << "left in English";
            }
            const std::string formatted = key.formatted(texts);
            if (key.placeholders == 0) {
                // A text shown as it is would show a stray brace to the player, so even a single
                // one is rejected.
                EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
                EXPECT_EQ(formatted, "");
                continue;
            }
            // Every argument shows, and no placeholder is left over.
            EXPECT_NE(formatted.find("9876"), std::string::npos) << formatted;
            EXPECT_EQ(formatted.find_first_of("{}"), std::string::npos) << formatted;
            // Counted in the unformatted text because formatting uses the placeholders up. This
            // catches a dropped argument that the checks above can miss: a LevelTitle with one
            // "{}" could still show "Level 9876" while losing the level's name.
            EXPECT_EQ(countPlaceholders(text), key.placeholders) << text;
        }
    }
}

TEST(TextBundles, EveryLanguageGivesEachButtonItsOwnWord) {
    // Buttons a player may meet on one screen or one after the other: each says one thing.
    const char* const buttons[] = {"Yes",     "No",   "Ok",     "Continue", "Preferences", "Replay",  "Menu",
                                   "Skip",    "NoThanks", "Choose", "InUse", "Buy",        "Restore", "Save",
                                   "Credits", "Achievements"};
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        Loc::I18NBundle texts;
        ASSERT_NO_THROW(texts.load("data/i18n/common", language));
        // Maps each word to the first key that uses it. On a repeated word emplace adds nothing
        // and returns the existing entry, so the message can name both keys. The comparison is
        // exact, so words that differ in case count as different.
        std::map<std::string, std::string> meaningOf;
        for (const char* key : buttons) {
            const auto [word, added] = meaningOf.emplace(texts.get(key), key);
            EXPECT_TRUE(added) << key << " and " << word->second << " both read \"" << word->first << "\"";
        }
        // Where one text names another's button or place, it uses that word and no other.
        EXPECT_NE(texts.get("KeysInfo").find(texts.get("Skip")), std::string::npos) << texts.get("KeysInfo");
        EXPECT_EQ(texts.get("ZaziStoreName").find(texts.get("Restore")), std::string::npos) << "the store is no restore";
    }
}

TEST(TextBundles, EveryLanguageHasSeveralPhrasesForEachMoment) {
    // The last two keys are built from the skins' NAME constants, so renaming a skin also changes
    // the key its phrases must be stored under.
    const std::string phrases[] = {"WinPhrases", "LosePhrases", "NotEnoughMoney", "TapTheScreen",
                                   std::string(NeonZazi::NAME) + "_LosePhrases",
                                   std::string(HypnoticZazi::NAME) + "_LosePhrases"};
    Loc::I18NBundle english;
    ASSERT_NO_THROW(english.load("data/i18n/arrays", "en"));
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        Loc::I18NBundle texts;
        ASSERT_NO_THROW(texts.load("data/i18n/arrays", language));
        for (const std::string& key : phrases) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(texts.has(key, true));
            const engine::ValueVector& list = texts.getArray(key);
            EXPECT_GE(list.size(), 3u);
            const engine::ValueVector& inEnglish = english.getArray(key);
            for (std::size_t i = 0; i < list.size(); ++i) {
                EXPECT_FALSE(list[i].asString().empty());
                // Phrases are compared by position, and a language may have more of them than
                // English. With four phrases against three, the fourth has no counterpart and is
                // checked just for being non-empty.
                if (std::string(language) != "en" && i < inEnglish.size()) {
                    EXPECT_NE(list[i].asString(), inEnglish[i].asString()) << "left in English";
                }
            }
        }
    }
}

TEST(TextBundles, EveryLanguageHasEveryCreditsSectionWithItsLines) {
    struct Section {
        const char* key;
        // Appended to the section's key, so "MadeBy" with "_name" reads "MadeBy_name". The suffix
        // also tells the type: "_list" is read as an array, the others as one text. Null marks a
        // section that is a heading without lines.
        const char* lines;  ///< the derived key the section reads its lines from
    };
    const Section sections[] = {{"Title", nullptr},        {"MadeBy", "_name"},         {"LevelDesigners", "_list"},
                                {"Artist", "_name"},       {"Composer", "_name"},       {"BetaTestTeam", "_list"},
                                {"FreeSoftware", "_data"}, {"Fin", nullptr}};
    Loc::I18NBundle english;
    ASSERT_NO_THROW(english.load("data/i18n/credits", "en"));
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        Loc::I18NBundle texts;
        ASSERT_NO_THROW(texts.load("data/i18n/credits", language));
        for (const Section& section : sections) {
            SCOPED_TRACE(section.key);
            ASSERT_TRUE(texts.has(section.key, true));
            EXPECT_FALSE(texts.get(section.key).empty());
            if (std::string(language) != "en") {
                // Headings have to be translated, while the lines under them are not compared with
                // English.
                EXPECT_NE(texts.get(section.key), english.get(section.key));
            }
            if (!section.lines) continue;
            const std::string lines = std::string(section.key) + section.lines;
            ASSERT_TRUE(texts.has(lines, true)) << lines;
            if (std::string(section.lines) == "_list") {
                EXPECT_FALSE(texts.getArray(lines).empty());
            } else {
                EXPECT_FALSE(texts.get(lines).empty());
            }
        }
        // The credits are the game's licence notice too: every program and font with its licence.
        const std::string notice = texts.get("FreeSoftware_data");
        for (const char* part : {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "FreeType", "libpng", "zlib", "mpg123",
                                 "Box2D", "libspng", "SQLite", "RapidJSON", "libplist", "fmt", "librsvg", "LAME", "Lato",
                                 "Łukasz Dziedzic", "GoogleTest", "Google Benchmark", "MIT", "LGPL 2.1", "LGPL 2.0",
                                 "BSD 2-clause", "BSD 3-clause", "BSD-2-Clause", "BSD-3-Clause", "Apache 2.0",
                                 "SIL Open Font License 1.1"}) {
            const std::string name = part;
            // German writes the BSD licences as compounds.
            const bool german = std::string(language) == "de";
            // The list holds both spellings of the BSD licences, and this skips the one the
            // language does not use. In English "BSD-2-Clause" gives false != true and is skipped,
            // while "BSD 2-clause" is checked; its lower-case "clause" does not match the search.
            // In German the two swap roles.
            if (name.rfind("BSD", 0) == 0 && german != (name.find("Clause") != std::string::npos)) continue;
            EXPECT_NE(notice.find(part), std::string::npos) << part;
        }
    }
}

// Compares key sets in both directions: a missing key would fall back to English, and an extra key
// has no default text behind it.
TEST(TextBundles, LanguageFilesHoldExactlyTheKeysOfTheDefaultFile) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* bundle : TEXT_BUNDLES) {
        const engine::Result<engine::ValueMap> defaultTexts = files.getValueMapFromFile(std::string(bundle) + ".plist");
        // Must stop the test here, because the result is dereferenced on the next line.
        ASSERT_TRUE(defaultTexts) << defaultTexts.error();
        const std::set<std::string> defaultKeys = keysOf(*defaultTexts);
        ASSERT_FALSE(defaultKeys.empty()) << bundle;
        for (const char* language : LANGUAGES) {
            const std::string path = std::string(bundle) + "_" + language + ".plist";
            if (std::string(language) == "en") {
                EXPECT_FALSE(files.isFileExist(path)) << "English is the default file";
                continue;
            }
            const engine::Result<engine::ValueMap> texts = files.getValueMapFromFile(path);
            // A file that cannot be read becomes an empty map. As the default keys were just shown
            // not to be empty, that fails the comparison, and the message carries the read error.
            EXPECT_EQ(keysOf(texts.valueOr({})), defaultKeys) << path << texts.error();
        }
    }
}

/// An asset tree of the test's own holding only the goods bundle.
class TextBundlesWithoutFilesTest : public ::testing::Test {
protected:
    // FileUtils is one instance shared by the whole process, so its root is saved before it is
    // changed. The temporary stream closes at the end of its statement, so the file is complete
    // before anything reads it.
    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "data/i18n");
        std::ofstream(assets / "data/i18n/goods.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>Magnifier_name</key><string>Magnifier</string></dict></plist>\n";
        previousRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets.path().string());
    }
    // Runs even when a test body stops at a failed assertion, so later tests get the real assets
    // back. The folder is a member and is removed after this, when the root no longer points to
    // it.
    void TearDown() override {
        engine::FileUtils::getInstance().setAssetRoot(previousRoot);
        engine::Log::setVerbose(false);
    }

    testing::TestFolder assets;
    std::string previousRoot;
};

TEST_F(TextBundlesWithoutFilesTest, AMissingDefaultFileLeavesItsBundleEmptyAndTheRestLoaded) {
    Loc::I18N texts;
    // Switched on before the load so that its diagnostics are there to capture; TearDown switches
    // it off.
    engine::Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    ASSERT_NO_THROW(loadTextBundles(texts, "ru"));
    const std::string diagnostics = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(texts[1].get("Magnifier_name"), "Magnifier");
    // All the ids except 1, the goods bundle that SetUp writes. A bundle's id is its index in
    // TEXT_BUNDLES, so reordering that table changes what these numbers mean.
    for (int id : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(id);
        ASSERT_NO_THROW(texts.get(id)) << "a missing bundle still has its id";
        EXPECT_EQ(texts[id].get("Achievements"), "");
        EXPECT_NE(diagnostics.find(TEXT_BUNDLES[id]), std::string::npos) << diagnostics;
    }
    EXPECT_EQ(diagnostics.find(TEXT_BUNDLES[1]), std::string::npos) << "the goods bundle is there";
}

TEST_F(TextBundlesWithoutFilesTest, AnUnreadableLanguageFileIsNamedOnceAndTheDefaultTextsShow) {
    // The default file has to be readable here, so that the Russian file is the one at fault and
    // "Yes" has a text to fall back on.
    std::ofstream(assets / "data/i18n/common.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Yes</key><string>Yes</string></dict></plist>";
    struct Case {
        const char* name;
        std::string bytes;
        std::string fault;
    };
    std::string nested = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < 200000; ++i) nested += "<array>";
    for (int i = 0; i < 200000; ++i) nested += "</array>";
    nested += "</plist>";
    // Each fault is matched word for word against the diagnostic, so changing a message or a limit
    // in the reader means changing it here. Strings with NUL or repeated bytes are built with an
    // explicit length, and the last case is one byte over MAX_SIZE.
    const Case cases[] = {
        {"200000 nested arrays", nested, "nested deeper than 64 levels"},
        {"NUL bytes", std::string(100000, '\0'), "not a property list"},
        {"an entity bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]><plist><dict>"
         "<key>Yes</key><string>&b;</string></dict></plist>",
         "declares XML entities, which a property list never needs"},
        {"a damaged binary list", "bplist00" + std::string(64, '\xff'), "damaged binary property list"},
        {"over the size cap", std::string(engine::PropertyList::MAX_SIZE + 1, ' '), "too large (more than 4 MiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Truncating replaces the previous case's file, and binary mode writes the bytes
        // unchanged. The stream is closed before the load below.
        std::ofstream(assets / "data/i18n/common_ru.plist", std::ios::binary | std::ios::trunc) << c.bytes;
        Loc::I18N texts;
        ::testing::internal::CaptureStderr();
        loadTextBundles(texts, "ru");
        const std::string said = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(texts[Loc::I18N::COMMON].get("Yes"), "Yes");
        const std::string line = "tavrino: data/i18n/common_ru.plist: " + c.fault + "; using the default language's texts\n";
        EXPECT_NE(said.find(line), std::string::npos) << said;
        // The first and last occurrence coincide when there is exactly one. The check above has
        // already shown that there is at least one.
        EXPECT_EQ(said.find("common_ru.plist"), said.rfind("common_ru.plist")) << "named once";
    }
}

}  // namespace
}  // namespace Tavrino
