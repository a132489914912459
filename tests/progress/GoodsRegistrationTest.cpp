/*
 * Runs the start-up registration of skins and perks against holders owned by the test and compares
 * the resulting store order, prices and ownership. The overrides must be in place before
 * registerGoods(), since the goods are expected in these holders. The asset root decides whether a
 * catalogue is found: with the fixtures its skins join the built-in ones, and with an empty folder
 * just the built-in ones remain.
 */
#include "progress/GoodsRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "progress/ContentRegistration.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/services/FixtureAssetRoot.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

struct SkinEntry {
    std::string name;
    int price;
    bool owned;
    bool operator==(const SkinEntry&) const = default;
};

// Lets a failed comparison of two lists print readable entries, such as "SandZazi 1500".
std::ostream& operator<<(std::ostream& out, const SkinEntry& entry) {
    return out << entry.name << " " << entry.price << (entry.owned ? " owned" : "");
}

/// The goods the start-up registers, on holders of the test's own.
class GoodsRegistrationTest : public TemporaryUserData {
protected:
    std::vector<SkinEntry> storeOrder() const {
        std::vector<SkinEntry> entries;
        for (ZaziSkin* skin : skins.getSkins()) {
            entries.push_back({skin->getName(), skin->getPrice(), skin->getOpened()});
        }
        return entries;
    }

    ZaziSkinHolder skins;
    PerkHolder perks;
    ZaziSkinHolder::Override skinsOverride{skins};
    PerkHolder::Override perksOverride{perks};
};

TEST_F(GoodsRegistrationTest, AFreshInstallOwnsTheTwoFreeSkinsAndWearsTheBall) {
    Loc::FixtureAssetRoot fixtures;
    registerGoods();
    // The catalogue's "BallZazi" would take the built-in skin's name and is left out.
    const std::vector<SkinEntry> expected = {
        {"DefaultZaziSkin", 0, true}, {"BallZazi", 0, true},    {"SandZazi", 1500, false},
        {"GiftZazi", 0, true},        {"NeonZazi", 20000, false}, {"HypnoticZazi", 25000, false},
    };
    EXPECT_EQ(storeOrder(), expected);
    // Nothing is stored yet, so the restore shows the starting state: "BallZazi" is worn although
    // "DefaultZaziSkin" stands first, and the magnifier has 3 uses.
    skins.restore();
    perks.restore();
    ASSERT_NE(skins.getCurrentSkin(), nullptr);
    EXPECT_EQ(skins.getCurrentSkin()->getName(), "BallZazi");

    ASSERT_EQ(perks.getPerks().size(), 1u);
    Perk* magnifier = perks.getPerks()[0];
    EXPECT_EQ(perks.getCurrentPerk(), magnifier);
    EXPECT_EQ(magnifier->getName(), "Magnifier");
    EXPECT_EQ(magnifier->getPrice(), 5000);
    EXPECT_EQ(magnifier->getAmount(), 3);
}

TEST_F(GoodsRegistrationTest, WithoutACatalogueTheBuiltInSkinsRemain) {
    const testing::TestFolder empty("tavrino-no-catalogue");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the old root is kept and put back right after
    // the registration, before any check.
    const std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot(empty.path().string());
    registerGoods();
    files.setAssetRoot(previousRoot);

    const std::vector<SkinEntry> expected = {
        {"DefaultZaziSkin", 0, true},
        {"BallZazi", 0, true},
        {"NeonZazi", 20000, false},
        {"HypnoticZazi", 25000, false},
    };
    EXPECT_EQ(storeOrder(), expected);
}

TEST_F(GoodsRegistrationTest, TheStartUpRegistrationAddsTheGoodsAfterTheAchievements) {
    Loc::FixtureAssetRoot fixtures;
    registerContent();
    // These totals cover the whole start-up content, so adding an achievement, skin or perk means
    // changing the number here.
    EXPECT_EQ(hub.getAchievements().size(), 25u);
    EXPECT_EQ(skins.getSkins().size(), 6u);
    EXPECT_EQ(perks.getPerks().size(), 1u);
}

}  // namespace
}  // namespace Tavrino
