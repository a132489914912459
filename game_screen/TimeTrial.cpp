#include "game_screen/TimeTrial.h"

#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

namespace {

/// Today every game is played at the game's own speed without assists.
constexpr BestRuns::Kind KIND = BestRuns::Kind::UNASSISTED;

int checkpointsOf(const GameInstance& game) {
    const auto* rules = dynamic_cast<const DefaultGameProcessor*>(game.getProcessor());
    return rules ? rules->getState().checkpoints : 0;
}

}  // namespace

TimeTrial* TimeTrial::create(GameInstance& game, LevelData& level) { return engine::createNode<TimeTrial>(game, level); }

bool TimeTrial::init(GameInstance& value, LevelData& data) {
    if (!engine::Node::init() || !data.getLevelInfo()) return false;
    game = &value;
    level = &data;
    best = BestRuns::get(*level->getLevelInfo(), KIND);
    scheduleUpdate();
    return true;
}

void TimeTrial::restart() {
    checkpointSteps.clear();
    continued = false;
}

void TimeTrial::update(float) {
    // A checkpoint is noted at the end of the frame that reached it: at most a frame late.
    while (static_cast<int>(checkpointSteps.size()) < checkpointsOf(*game)) checkpointSteps.push_back(game->getSteps());
}

bool TimeTrial::keepIfBest() {
    // A level not read from a file has no hash its replay could name.
    if (continued || level->getContentHash() == 0) return false;
    update(0);
    BestRuns::Run run;
    run.steps = game->getSteps();
    run.checkpointSteps = checkpointSteps;
    const ZaziSkin* skin = ZaziSkinHolder::getInstance().getCurrentSkin();
    run.skin = skin ? skin->getName() : std::string();
    run.replay = game->getRecorder().toReplay(level->getContentHash()).toText();
    return BestRuns::keepIfFaster(*level->getLevelInfo(), KIND, run);
}

}  // namespace Tavrino
