#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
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
#include "tests/host/ScratchFolder.h"

namespace Tavrino {
namespace {

/// The languages the game ships texts for; English is the default file.
const char* const LANGUAGES[] = {"en", "ru", "de", "fr", "es"};
/// What fits on one line of a store row or an achievement row.
constexpr std::size_t LONGEST_NAME = 20;

std::size_t countLetters(const std::string& utf8) {
    std::size_t letters = 0;
    for (unsigned char byte : utf8) letters += (byte & 0xC0) != 0x80;
    return letters;
}

std::set<std::string> keysOf(const engine::ValueMap& texts) {
    std::set<std::string> keys;
    for (const auto& entry : texts) keys.insert(entry.first);
    return keys;
}

/// The keys the game looks up: each achievement's and each store good's name and description,
/// from the content the start-up registers (on holders of the test's own).
struct GameTextKeys {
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
        }
        for (Perk* perk : perks.getPerks()) {
            Good::GoodInfo good = Good::GoodInfo::forPerk(*perk);
            goodNames.push_back(good.getNameKey());
            goodDescriptions.push_back(good.getDescriptionKey());
        }
    }
    std::vector<std::string> achievementNames, achievementDescriptions, goodNames, goodDescriptions;
};

TEST(TextBundles, EveryLanguageNamesAndDescribesEveryAchievementAndGood) {
    const GameTextKeys keys;
    ASSERT_EQ(keys.achievementNames.size(), 21u);
    ASSERT_EQ(keys.goodNames, std::vector<std::string>{"Magnifier_name"});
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
                ASSERT_TRUE(texts.has(key, true)) << key;
                const std::string name = texts.get(key);
                EXPECT_FALSE(name.empty()) << key;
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

TEST(TextBundles, LanguageFilesHoldExactlyTheKeysOfTheDefaultFile) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* bundle : {"data/i18n/achievements", "data/i18n/goods"}) {
        const std::set<std::string> defaultKeys = keysOf(files.getValueMapFromFile(std::string(bundle) + ".plist"));
        ASSERT_FALSE(defaultKeys.empty()) << bundle << ": " << files.getLastError();
        for (const char* language : LANGUAGES) {
            const std::string path = std::string(bundle) + "_" + language + ".plist";
            if (std::string(language) == "en") {
                EXPECT_FALSE(files.isFileExist(path)) << "English is the default file";
                continue;
            }
            EXPECT_EQ(keysOf(files.getValueMapFromFile(path)), defaultKeys) << path << files.getLastError();
        }
    }
}

/// An asset tree of the test's own holding only the goods bundle.
class TextBundlesWithoutFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(assets.path().empty());
        std::filesystem::create_directories(assets.path() / "data/i18n");
        std::ofstream(assets / "data/i18n/goods.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>Magnifier_name</key><string>Magnifier</string></dict></plist>\n";
        previousRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets.path().string());
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setAssetRoot(previousRoot);
        engine::Log::setVerbose(false);
    }

    testing::ScratchFolder assets;
    std::string previousRoot;
};

TEST_F(TextBundlesWithoutFilesTest, AMissingDefaultFileLeavesItsBundleEmptyAndTheRestLoaded) {
    Loc::I18N texts;
    engine::Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    ASSERT_NO_THROW(loadTextBundles(texts, "ru"));
    const std::string diagnostics = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(texts[1].get("Magnifier_name"), "Magnifier");
    for (int id : {0, 2, 3, 4}) {
        SCOPED_TRACE(id);
        ASSERT_NO_THROW(texts.get(id)) << "a missing bundle still has its id";
        EXPECT_EQ(texts[id].get("Achievements"), "");
        EXPECT_NE(diagnostics.find(TEXT_BUNDLES[id]), std::string::npos) << diagnostics;
    }
    EXPECT_EQ(diagnostics.find(TEXT_BUNDLES[1]), std::string::npos) << "the goods bundle is there";
}

}  // namespace
}  // namespace Tavrino
