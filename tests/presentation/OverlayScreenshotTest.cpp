// The pause, win, lose and second-chance screens drawn over a level, compared with their
// reference pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../support/ReferenceImage.h"
#include "presentation/DefaultZaziSkin.h"
#include "presentation/LoseLayer.h"
#include "presentation/PauseLayer.h"
#include "presentation/WatchVideoLayer.h"
#include "presentation/WinLayer.h"
#include "progress/ContentRegistration.h"
#include "engine/core/RefPtr.h"
#include "progress/PackInfo.h"
#include "simulation/LevelInfo.h"
#include "progress/ZaziSkinHolder.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "tests/presentation/support/DrawnLevel.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/FixtureText.h"
#include "services/TextBundles.h"

namespace Tavrino {
namespace {

using testing::DrawnLevel;
using testing::LevelStage;
using testing::OffscreenWindow;

/// The phrase the screen would pick at random, fixed to the array's first one so the picture
/// is the same in every run.
std::string firstPhrase(const std::string& key) {
    const engine::ValueVector& phrases = Loc::I18N::getInstance().get(Loc::I18N::ARRAYS).getArray(key);
    return phrases.empty() ? std::string() : phrases.front().asString();
}

/// Draws the overlay that `open` adds over a level in a 960 × 540 window, `seconds` after it
/// was opened, and compares the picture with `reference`.
void drawOverlay(const std::string& reference, float seconds, const std::function<void(engine::Node&, LevelData&)>& open) {
    OffscreenWindow window(960, 540);
    ASSERT_TRUE(window.isOpen()) << SDL_GetError();
    loadTextBundles(Loc::I18N::getInstance(), "en");
    ZaziSkinHolder skins;
    DefaultZaziSkin skin;
    skins.setDefaultSkin(&skin);
    ZaziSkinHolder::Override useSkins(skins);
    LevelStage stage(960, 540);
    DrawnLevel drawn(stage, ::test::fixtureText("levels/sand-walk.json"));
    // A level of a pack, so the pause screen numbers it; its name is in no language's texts.
    engine::RefPtr<PackInfo> pack(PackInfo::create());
    LevelInfo entry;
    entry.setId(1);
    entry.setLevelName("Sand Walk");
    pack->addLevel(entry);
    drawn.level->setLevelInfo(pack->getLevel(1));
    LevelStage::runFrames(10);
    drawn.layer->pause();
    open(*stage.getScene(), *drawn.level);
    LevelStage::runFrames(static_cast<int>(seconds * 60));
    ASSERT_TRUE(window.save(testing::temporaryImagePath(reference))) << SDL_GetError();
    testing::expectMatchesReference(testing::temporaryImagePath(reference), reference);
}

GameProcessor::State result(int stars, int score) {
    GameProcessor::State state;
    state.passed = stars > 0;
    state.stars = stars;
    state.score = score;
    return state;
}

TEST(OverlayScreenshot, DrawsThePauseScreen) {
    drawOverlay("overlay-pause-960x540.png", 0.5f, [](engine::Node& scene, LevelData& level) {
        PauseLayer* pause = PauseLayer::create();
        pause->setLevelData(&level);
        scene.addChild(pause);
    });
}

TEST(OverlayScreenshot, DrawsAThreeStarWinWithItsRewardANoStarOneAndAPlayedWinThatBeatTheMakersTime) {
    struct Case {
        const char* reference;
        int stars;
        int score;
        /// The game's time, or null for a win without one.
        const char* time;
        const char* makersTime;
        bool makersBeaten;
    };
    const Case cases[] = {
        {"overlay-win-3-stars-960x540.png", 3, 7000, nullptr, nullptr, false},
        {"overlay-win-0-stars-960x540.png", 0, 0, nullptr, nullptr, false},
        {"overlay-win-makers-beaten-960x540.png", 3, 7000, "23.81", "24.50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // Long enough for the stars, the count and the money earned.
        drawOverlay(c.reference, 2.3f, [&c](engine::Node& scene, LevelData& level) {
            WinLayer* win = WinLayer::create();
            win->getWindow()->setHeader(firstPhrase("WinPhrases"));
            if (c.time) win->setTimes(c.time, std::string(c.makersTime), c.makersBeaten);
            GameProcessor::State previous;
            previous.score = -1;
            win->setPreviousState(previous);
            win->setState(result(c.stars, c.score));
            win->setLevelData(&level);
            win->setReward(c.stars > 0 ? 3000 : 0);
            scene.addChild(win);
        });
    }
}

TEST(OverlayScreenshot, DrawsTheLoseScreen) {
    drawOverlay("overlay-lose-960x540.png", 0.5f, [](engine::Node& scene, LevelData&) {
        LoseLayer* lose = LoseLayer::create();
        lose->getWindow()->setHeader(firstPhrase(LoseLayer::PHRASES));
        scene.addChild(lose);
    });
}

TEST(OverlayScreenshot, DrawsTheSecondChanceWithItsRingHalfEmpty) {
    drawOverlay("overlay-second-chance-960x540.png", WatchVideoLayer::DECISION_SECONDS / 2,
                [](engine::Node& scene, LevelData&) { scene.addChild(WatchVideoLayer::create()); });
}

}  // namespace
}  // namespace Tavrino
