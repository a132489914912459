/*
 * Sets the got flag straight from a game's result: the default progress is itself read from that
 * flag, so `checkProgress` could never set it first.
 */
#include "progress/Achievements.h"

namespace Tavrino {

void LoserAchievement::notifyWithGameResult(GameProcessor::State* state) {
    if (!state->passed && state->rings == 0) setGot(true);
}

void NoCheckpointAchievement::notifyWithGameResult(GameProcessor::State* state) {
    if (state->passed && state->checkpoints == 0) setGot(true);
}

void AllBubblesLostAchievement::notifyWithGameResult(GameProcessor::State* state) {
    // Read before the mark is cleared; a win uses the mark up too.
    const bool lostAfterTheMark = !state->passed && allCaught_.marked;
    allCaught_.marked = false;
    if (lostAfterTheMark) setGot(true);
}

void AllBubblesLostAchievement::setGot(bool value) {
    GameResultBasedAchievement::setGot(value);
    allCaught_.marked = false;
}

}  // namespace Tavrino
