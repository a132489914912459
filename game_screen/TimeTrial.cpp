/*
 * Times one game in steps and races it against the stored best run of the same kind. At the start
 * init reads that run, sets it aside when its replay does not parse or names another level hash,
 * and builds the ghost if the switches and the loader allow it. From then on update moves the
 * ghost to the game's step count, notes new checkpoints and feeds the timer. At a win keepIfBest
 * packs steps, checkpoints, skin and replay into a new run. Setting a run aside clears best and
 * ghost together, which is why later code tests them first.
 */
#include "game_screen/TimeTrial.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/platform/WallClock.h"
#include "game_screen/GhostRun.h"
#include "game_screen/RunTimer.h"
#include "presentation/GhostBall.h"
#include "progress/MakersMark.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"
#include "services/TrialSwitches.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

namespace {

const GameProcessor::State* stateOf(const GameInstance& game) {
    // The cast gives null for a game run by another kind of processor; update then returns at
    // once, and no ghost, timer or checkpoint moves.
    const auto* rules = dynamic_cast<const DefaultGameProcessor*>(game.getProcessor());
    return rules ? &rules->getState() : nullptr;
}

/// The skin of the catalogue with that name; null when there is none.
ZaziSkin* skinNamed(const std::string& name) {
    for (ZaziSkin* skin : ZaziSkinHolder::getInstance().getSkins()) {
        if (skin && skin->getName() == name) return skin;
    }
    return nullptr;
}

}  // namespace

TimeTrial* TimeTrial::create(GameInstance& game, LevelData& level, const LevelLoader& loadGhostLevel,
                             engine::Node* levelContent, bool alwaysRaced) {
    return engine::createNode<TimeTrial>(game, level, loadGhostLevel, levelContent, alwaysRaced);
}

TimeTrial::~TimeTrial() {
    if (ghostBall) ghostBall->removeFromParent();
}

bool TimeTrial::init(GameInstance& value, LevelData& data, const LevelLoader& loadGhostLevel, engine::Node* content,
                     bool alwaysRaced) {
    // The best runs are looked up by the level's info, which later methods dereference without a
    // test, so a level without one gets no trial.
    if (!engine::Node::init() || !data.getLevelInfo()) return false;
    game = &value;
    level = &data;
    levelContent = content;
    // A game with help races and beats only runs that had help too.
    kind = game->isAssisted() ? BestRuns::Kind::ASSISTED : BestRuns::Kind::UNASSISTED;
    best = BestRuns::get(*level->getLevelInfo(), kind);
    if (best) {
        // The check of the level's hash costs nothing: it is made whether the ghost races or not.
        engine::Result<Replay> replay = Replay::fromText(best->replay);
        if (!replay) {
            setAside("its replay does not read: " + replay.error());
        } else if (replay->getLevelHash() != level->getContentHash()) {
            setAside("the level has changed since it was won");
        }
    }
    const bool raced = alwaysRaced || TrialSwitches::isGhostRaced();
    // A run set aside above has emptied best by now, so no second copy of the level is loaded for
    // it.
    engine::RefPtr<LevelData> ghostLevel(best && loadGhostLevel && content && raced ? loadGhostLevel() : nullptr);
    if (best && ghostLevel) {
        engine::Result<std::unique_ptr<GhostRun>> made = GhostRun::create(*best, *ghostLevel);
        if (made) {
            ghost = std::move(*made);
            ghostBall = GhostBall::create(skinNamed(best->skin));
            showGhost();
        } else {
            setAside(made.error());
        }
    }
    if (TrialSwitches::isTimerShown()) {
        timer = RunTimer::create();
        if (timer) addChild(timer);
    }
    scheduleUpdate();
    return true;
}

void TimeTrial::setAside(const std::string& why) {
    // The reason is logged and the stored run dropped before the local copies go. With best empty,
    // the timer shows no more splits in this game, even if the ghost failed halfway through it.
    engine::Log::diagnostic("RECORDS", fmt::format("level {}: the best run is set aside: {}", level->getLevelInfo()->getId(), why));
    BestRuns::setAside(*level->getLevelInfo(), kind);
    best.reset();
    ghost.reset();
    if (ghostBall) ghostBall->removeFromParent();
    ghostBall = nullptr;
}

void TimeTrial::showGhost() {
    if (!ghost || !ghostBall) return;
    // Taking the ball off the level does not destroy it: ghostBall still holds a reference, so
    // after a restart the same ball can be added again.
    if (ghost->getStanding() != GhostRun::Standing::RACING) {
        ghostBall->removeFromParent();
        return;
    }
    // The level layer empties its content on a restart: the ghost goes back in each time.
    if (!ghostBall->getParent()) levelContent->addChild(ghostBall.get(), GhostBall::GHOST_Z);
    ghostBall->follow(ghost->getBallPosition(), ghost->getBallSize(), level->getMapSize().height);
}

void TimeTrial::restart() {
    if (ghost) ghost->restart();
    showGhost();
    checkpointSteps.clear();
    continued = false;
    exitShown = false;
    // The node tree holds the timer and this pointer does not, so the old one is removed and a
    // fresh one takes its place for the new game.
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
    if (ghost) {
        ghost->followTo(steps);
        if (ghost->getStanding() == GhostRun::Standing::FAILED) {
            setAside("its replay no longer wins as it was recorded");
        } else {
            showGhost();
        }
    }
    if (timer) timer->showTime(steps);
    // A checkpoint is noted at the end of the frame that reached it: at most a frame late.
    while (static_cast<int>(checkpointSteps.size()) < state->checkpoints) {
        const std::size_t index = checkpointSteps.size();
        checkpointSteps.push_back(steps);
        if (timer && best && index < best->checkpointSteps.size()) timer->showSplit(steps, best->checkpointSteps[index]);
    }
    // The flag keeps the final split from being shown again on each later frame of the finished
    // game; restart clears it.
    if (timer && best && !exitShown && state->passed && game->getGameState() == GameProcessor::FINISHED) {
        exitShown = true;
        timer->showSplit(steps, best->steps);
    }
}

bool TimeTrial::keepIfBest() {
    // A level not read from a file has no hash its replay could name.
    if (continued || level->getContentHash() == 0) return false;
    // The winning frame may not have been noted yet, so one more update brings checkpointSteps up
    // to date before they are copied into the run.
    update(0);
    BestRuns::Run run;
    run.steps = game->getSteps();
    run.checkpointSteps = checkpointSteps;
    const ZaziSkin* skin = ZaziSkinHolder::getInstance().getCurrentSkin();
    run.skin = skin ? skin->getName() : std::string();
    run.replay = game->toReplay().toText();
    run.madeAt = engine::WallClock::nowSeconds();
    return BestRuns::keepIfFaster(*level->getLevelInfo(), kind, run);
}

bool TimeTrial::markIfMakersTimeBeaten(std::optional<int> makersSteps) {
    if (continued) return false;
    return MakersMark::markIfBeaten(*level->getLevelInfo(), kind, game->getSteps(), makersSteps);
}

}  // namespace Tavrino
