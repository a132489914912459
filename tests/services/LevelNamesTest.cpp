/*
 * Checks the level names and pause titles that players see, in five languages. The first two tests
 * read the base pack and the text files under data, so they guard that content as well as the
 * code; the last one builds a small pack by hand to reach the fallbacks. A name is looked up in
 * the names bundle by the level's own name, and the title then adds the level's number using the
 * common bundle.
 */
#include "services/LevelNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/PackInfo.h"
#include "services/I18NBundle.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {
namespace {

const char* const LANGUAGES[] = {"en", "ru", "de", "fr", "es"};
constexpr const char* BASE_PACK = "data/levels/brastelin.standard";
constexpr const char* LEVEL_NAMES = "data/i18n/levels";

// Never returns null: if the pack cannot be read, the failure is recorded and an empty pack is
// returned, which the callers' own assertions then reject.
engine::RefPtr<PackInfo> basePack() {
    JSONPackInfoParser parser;
    engine::Result<JSONPackInfoParser::Reading> read = parser.fromFile(BASE_PACK);
    EXPECT_TRUE(read) << read.error();
    return engine::RefPtr<PackInfo>(read ? read->pack : PackInfo::create());
}

TEST(LevelNames, EveryLevelOfTheBasePackHasItsOwnNameInEveryLanguage) {
    engine::RefPtr<PackInfo> pack = basePack();
    // Adding a level to the base pack means changing this count and giving the level a name in
    // each language file.
    ASSERT_EQ(pack->getLevels().size(), 30u);
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        Loc::I18NBundle names;
        ASSERT_NO_THROW(names.load(LEVEL_NAMES, language));
        // Started afresh for each language, since two languages may well share a name but two
        // levels within one may not.
        std::set<std::string> shown;
        for (const auto& [id, level] : pack->getLevels()) {
            SCOPED_TRACE(level.getLevelName());
            // Strict: a language file must not lean on the pack's English names.
            EXPECT_TRUE(names.has(level.getLevelName(), true));
            const std::string name = LevelNames::nameOf(level, names);
            EXPECT_FALSE(name.empty());
            // Braces would point to an unfilled placeholder, and a line break would not suit a
            // one-line title.
            EXPECT_EQ(name.find_first_of("{}\n"), std::string::npos) << name;
            EXPECT_TRUE(shown.insert(name).second) << "two levels named " << name;
        }
    }
}

TEST(LevelNames, ThePauseTitleNumbersTheLevelInEachLanguagesOwnWay) {
    engine::RefPtr<PackInfo> pack = basePack();
    struct Case {
        const char* language;
        int id;
        const char* title;
    };
    // The wording and the punctuation both come from the language: French puts a no-break space
    // before the colon, so its title for level 30 differs from the others in more than its words.
    const Case cases[] = {
        {"en", 2, "Level 2: Ring Road"},
        {"ru", 2, "Уровень 2: Кольцевая дорога"},
        {"de", 1, "Level 1: Ins Rollen kommen"},
        {"fr", 30, "Niveau 30\u00a0: La porte du pharaon"},
        {"es", 13, "Nivel 13: Al revés"},
        {"ru", 30, "Уровень 30: Врата фараона"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.id));
        Loc::I18NBundle common, names;
        ASSERT_NO_THROW(common.load("data/i18n/common", c.language));
        ASSERT_NO_THROW(names.load(LEVEL_NAMES, c.language));
        const LevelInfo* level = pack->getLevel(c.id);
        // Stops the test here, because the next line dereferences the pointer.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(LevelNames::titleOf(*level, common, names), c.title);
    }
}

TEST(LevelNames, ALevelWithoutATranslationShowsThePacksNameAndOneInNoPackGoesUnnumbered) {
    Loc::I18NBundle common, names;
    ASSERT_NO_THROW(common.load("data/i18n/common", "ru"));
    ASSERT_NO_THROW(names.load(LEVEL_NAMES, "ru"));
    engine::RefPtr<PackInfo> pack(PackInfo::create());
    // Numbered by place in the pack, not by id: ids may leave gaps.
    for (int id : {5, 40}) {
        LevelInfo level;
        level.setId(id);
        level.setLevelName(id == 5 ? "Ring Road" : "Brand New Level");
        pack->addLevel(level);
    }
    // Id 5 was added first and id 40 second, so they are numbered 1 and 2. "Brand New Level" has
    // no Russian entry and appears as the pack wrote it, while the word for level is still
    // translated.
    EXPECT_EQ(LevelNames::titleOf(*pack->getLevel(5), common, names), "Уровень 1: Кольцевая дорога");
    EXPECT_EQ(LevelNames::titleOf(*pack->getLevel(40), common, names), "Уровень 2: Brand New Level");
    EXPECT_EQ(LevelNames::numberOf(*pack->getLevel(40)), 2);

    LevelInfo loose;
    loose.setLevelName("Ring Road");
    // Zero means that the level belongs to no pack; the title then leaves out the number and is
    // just the translated name.
    EXPECT_EQ(LevelNames::numberOf(loose), 0);
    EXPECT_EQ(LevelNames::titleOf(loose, common, names), "Кольцевая дорога");
}

}  // namespace
}  // namespace Tavrino
