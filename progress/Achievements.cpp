/*
 * Holds the conditions of the achievements that are decided by a single event instead of a stored
 * total.
 */
#include "progress/Achievements.h"

namespace Tavrino {

void LoserAchievement::notifyWithGameResult(GameProcessor::State* state) {
    if (!state->passed && state->rings == 0) setGot(true);
}

void NoCheckpointAchievement::notifyWithGameResult(GameProcessor::State* state) {
    if (state->passed && state->checkpoints == 0) setGot(true);
}

void AllBubblesLostAchievement::notify(void*) { setGot(true); }

}  // namespace Tavrino
