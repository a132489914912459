#pragma once

#include "engine/platform/Language.h"
#include "progress/ContentRegistration.h"
#include "progress/ZaziSkin.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"
#include "services/I18N.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"
#include "services/TextBundles.h"

namespace Tavrino::test {

/// A screen test: the player's data in a fresh store file of its own, the game's events on a
/// hub of its own with the counters and the 21 achievements, and skin and perk holders of its
/// own with the game's goods, all registered as at start-up; the game's texts in English, and
/// a running scene on a 16:9 surface.
class ProgressScreenTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        static bool textsLoaded = false;
        if (!textsLoaded) loadTextBundles(Loc::I18N::getInstance(), "en");
        textsLoaded = true;
        registerContent();
        // As the game's start-up restores the player's goods.
        ZaziSkinHolder::getInstance().restore();
        PerkHolder::getInstance().restore();
    }

    ZaziSkinHolder skins;
    ZaziSkinHolder::Override useSkins{skins};
    PerkHolder perks;
    PerkHolder::Override usePerks{perks};
    RunningScene stage;
};

}  // namespace Tavrino::test
