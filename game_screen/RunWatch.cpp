/*
 * Hooks a recorded replay to the game screen: the feed becomes a child of the scene, and a handler
 * on the screen connects it to games as they start.
 */
#include "game_screen/RunWatch.h"

#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/InputsOverlay.h"
#include "game_screen/ReplayFeed.h"
#include "simulation/LevelData.h"

namespace Tavrino {

ReplayFeed* RunWatch::attach(engine::Scene& scene, GameGraphLayer& screen, LevelData& level, const Replay& replay,
                             Kind kind) {
    ReplayFeed* feed = ReplayFeed::create(replay);
    if (!feed) return nullptr;
    scene.addChild(feed);
    LevelData* replayed = &level;
    screen.setGameStartedHandler([feed, replayed](GameGraphLayer& shown, GameInstance& game, LevelData& started) {
        // The level is recognised by its address, so a game on another LevelData object detaches
        // the feed with null, even if the content is equal.
        feed->attach(&started == replayed ? &game : nullptr);
        if (&started == replayed) ReplayFeed::hideButtonsOf(shown);
    });
    if (kind == Kind::WATCHED) {
        screen.setKeepsProgress(false);
        // Under the pause and win screens, over the level and the display.
        if (InputsOverlay* inputs = InputsOverlay::create(*feed)) screen.addChild(inputs, GameGraphLayer::OVERLAY_Z - 1);
    }
    return feed;
}

}  // namespace Tavrino
