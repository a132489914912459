#include "game_screen/TimeTrial.h"

#include "game_screen/RunTimer.h"
#include "progress/TrialSwitches.h"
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

const GameProcessor::State* stateOf(const GameInstance& game) {
    const auto* rules = dynamic_cast<const DefaultGameProcessor*>(game.getProcessor());
    return rules ? &rules->getState() : nullptr;
}

}  // namespace

TimeTrial* TimeTrial::create(GameInstance& game, LevelData& level) { return engine::createNode<TimeTrial>(game, level); }

bool TimeTrial::init(GameInstance& value, LevelData& data) {
    if (!engine::Node::init() || !data.getLevelInfo()) return false;
    game = &value;
    level = &data;
    best = BestRuns::get(*level->getLevelInfo(), KIND);
    if (TrialSwitches::isTimerShown()) {
        timer = RunTimer::create();
        if (timer) addChild(timer);
    }
    scheduleUpdate();
    return true;
}

void TimeTrial::restart() {
    checkpointSteps.clear();
    continued = false;
    exitShown = false;
    if (timer) {
        timer->removeFromParent();
        timer = RunTimer::create();
        if (timer) addChild(timer);
    }
}

void TimeTrial::update(float) {
    const GameProcessor::State* state = stateOf(*game);
    if (!state) return;
    const int steps = game->getSteps();
    if (timer) timer->showTime(steps);
    // A checkpoint is noted at the end of the frame that reached it: at most a frame late.
    while (static_cast<int>(checkpointSteps.size()) < state->checkpoints) {
        const std::size_t index = checkpointSteps.size();
        checkpointSteps.push_back(steps);
        if (timer && best && index < best->checkpointSteps.size()) timer->showSplit(steps, best->checkpointSteps[index]);
    }
    if (timer && best && !exitShown && state->passed && game->getGameState() == GameProcessor::FINISHED) {
        exitShown = true;
        timer->showSplit(steps, best->steps);
    }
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
