/*
 * Checks the registry that keeps text bundles under integer ids: loading, lookup, repeated loads,
 * unknown ids and missing files. Each test fills its own registry from the fixture tree and reads
 * texts back through the bundle it returns. The language is passed in explicitly except in the
 * last test, which takes it from the process-wide override.
 */
#include "services/I18N.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/Language.h"
#include "tests/services/FixtureAssetRoot.h"

namespace Loc {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

/// A registry of its own per test, so the game's bundles in the shared one stay untouched.
class I18NTest : public ::testing::Test {
protected:
    // The override is set through a static call and would otherwise carry over into later tests.
    void TearDown() override { engine::Language::setOverride(""); }

    FixtureAssetRoot assetRoot_;
    I18N registry_;
};

TEST_F(I18NTest, FindsEachBundleByItsId) {
    registry_.loadBundle(0, "i18n/common", "ru");
    registry_.loadBundle(4, "i18n/credits", "ru");

    EXPECT_EQ(registry_.get(0).get("Yes"), "Да");
    EXPECT_EQ(registry_[4].get("MadeBy"), "Made by");
    EXPECT_EQ(registry_[0].get("MadeBy"), "");
    // Equal addresses show that both forms of access return the stored bundle itself, not a copy.
    EXPECT_EQ(&registry_[0], &registry_.get(0));
}

TEST_F(I18NTest, KeepsTheFirstBundleWhenAnIdIsLoadedAgain) {
    registry_.loadBundle(0, "i18n/common", "ru");
    registry_.loadBundle(0, "i18n/credits", "de");

    // The second load is neither merged in nor swapped in: the Russian text stays and the credits
    // key remains absent.
    EXPECT_EQ(registry_[0].get("Yes"), "Да");
    EXPECT_EQ(registry_[0].get("MadeBy"), "");
}

TEST_F(I18NTest, ThrowsForAnIdThatWasNeverLoaded) {
    registry_.loadBundle(1, "i18n/common", "ru");
    // With only id 1 loaded, these ids lie just below it, just above it and in the negative range.
    for (int id : {0, 2, -1}) {
        SCOPED_TRACE(id);
        EXPECT_THAT([&] { registry_.get(id); },
                    ThrowsMessage<std::invalid_argument>(StrEq("There's no bundle with such id")));
        EXPECT_THAT([&] { registry_[id]; },
                    ThrowsMessage<std::invalid_argument>(StrEq("There's no bundle with such id")));
    }
}

TEST_F(I18NTest, KeepsTheIdUsableWhenTheDefaultFileIsMissing) {
    EXPECT_THAT([&] { registry_.loadBundle(2, "i18n/absent", "ru"); },
                ThrowsMessage<std::invalid_argument>(StrEq("There's no .plist for such path")));
    EXPECT_EQ(registry_.loadBundleOrEmpty(3, "i18n/absent", "ru").error(), "There's no .plist for such path");
    EXPECT_TRUE(registry_.loadBundleOrEmpty(4, "i18n/credits", "ru").ok());

    // Id 2 was loaded with the throwing call and id 3 with the one that returns the error, yet
    // both end up registered with an empty bundle, so later lookups do not throw.
    for (int id : {2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(registry_[id].get("Yes"), "");
        EXPECT_EQ(registry_[id].format("Coins", 250), "");
        EXPECT_TRUE(registry_[id].getArray("LosePhrases").empty());
    }
    EXPECT_EQ(registry_[4].get("MadeBy"), "Made by");
}

TEST_F(I18NTest, LoadsInThePlayersLanguageWhenNoneIsGiven) {
    engine::Language::setOverride("ru");
    registry_.loadBundle(0, "i18n/common");
    EXPECT_TRUE(registry_.loadBundleOrEmpty(1, "i18n/common").ok());

    EXPECT_EQ(registry_[0].get("Yes"), "Да");
    EXPECT_EQ(registry_[1].get("Yes"), "Да");
}

}  // namespace
}  // namespace Loc
