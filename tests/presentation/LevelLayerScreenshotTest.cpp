// A small level drawn through the level layer with the real tiles, scenery, skin and objects,
// compared with its reference picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "../support/ReferenceImage.h"
#include "engine/base/Director.h"
#include "presentation/DefaultZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "tests/presentation/support/DrawnLevel.h"
#include "tests/support/FixtureText.h"
#include "tests/support/OffscreenWindow.h"

namespace Tavrino {
namespace {

using testing::DrawnLevel;
using testing::LevelStage;
using testing::OffscreenWindow;

/// The level a moment after the start, and again while the ball loses a life, in a window
/// of the given size.
void drawLevelIn(int width, int height) {
    OffscreenWindow window(width, height);
    ASSERT_TRUE(window.isOpen()) << SDL_GetError();
    ZaziSkinHolder skins;
    DefaultZaziSkin skin;
    skins.setDefaultSkin(&skin);
    ZaziSkinHolder::Override useSkins(skins);
    LevelStage stage(static_cast<float>(width), static_cast<float>(height));
    DrawnLevel drawn(stage, ::test::fixtureText("levels/sand-walk.json"));
    const std::string size = std::to_string(width) + "x" + std::to_string(height);

    // The ball resting on the floor.
    LevelStage::runFrames(30);
    const std::string start = "level-layer-start-" + size + ".png";
    ASSERT_TRUE(window.save(testing::temporaryImagePath(start))) << SDL_GetError();
    testing::expectMatchesReference(testing::temporaryImagePath(start), start);

    // Losing a life: the ball in flames with its sad face, rising in front of the tiles.
    drawn.game->getProcessor()->stateChanged(9, 0, 1, nullptr);
    drawn.game->getProcessor()->stateChanged(1, 0, 1, nullptr);
    LevelStage::runFrames(12);
    const std::string lost = "level-layer-life-lost-" + size + ".png";
    ASSERT_TRUE(window.save(testing::temporaryImagePath(lost))) << SDL_GetError();
    testing::expectMatchesReference(testing::temporaryImagePath(lost), lost);
}

/// The ball rolled right through a room for `frames` frames, drawn in a window of the given
/// size and compared with `reference`.
void drawRollingBall(int width, int height, int frames, const std::string& reference) {
    OffscreenWindow window(width, height);
    ASSERT_TRUE(window.isOpen()) << SDL_GetError();
    ZaziSkinHolder skins;
    DefaultZaziSkin skin;
    skins.setDefaultSkin(&skin);
    ZaziSkinHolder::Override useSkins(skins);
    LevelStage stage(static_cast<float>(width), static_cast<float>(height));
    DrawnLevel drawn(stage, ::test::fixtureText("levels/ring-then-exit.json"));
    // Drawing the run-up in a big software window is slow and shows nothing: only the last
    // frame is drawn.
    drawn.layer->setVisible(false);
    LevelStage::runFrames(20);
    drawn.layer->keyPressed(BallHandler::RIGHT);
    LevelStage::runFrames(frames - 1);
    drawn.layer->setVisible(true);
    LevelStage::runFrames(1);
    ASSERT_TRUE(window.save(testing::temporaryImagePath(reference))) << SDL_GetError();
    testing::expectMatchesReference(testing::temporaryImagePath(reference), reference);
}

TEST(LevelLayerScreenshot, DrawsTheBallPassingARingInAWideWindow) {
    // The ball inside the ring: the ring's front half over the ball, its back half behind.
    drawRollingBall(1920, 1080, 43, "level-layer-ring-1920x1080.png");
}

TEST(LevelLayerScreenshot, DrawsTheOpenExitInATallWindow) {
    // Every ring passed, the exit open and glowing just ahead of the ball.
    drawRollingBall(1080, 1920, 88, "level-layer-open-exit-1080x1920.png");
}

TEST(LevelLayerScreenshot, DrawsASmallLevelAsThePlayerSeesIt) {
    for (auto [width, height] : {std::pair(960, 540), std::pair(540, 960)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        drawLevelIn(width, height);
    }
}

}  // namespace
}  // namespace Tavrino
