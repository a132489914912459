/*
 * Gathers one game's control changes in step order; `toReplay` copies them, so recording can go on
 * afterwards.
 */
#include "simulation/ReplayRecorder.h"

#include <cassert>
#include <utility>

namespace Tavrino {

void ReplayRecorder::record(int step, BallHandler::Direction control, bool pressed) {
    if (control != BallHandler::LEFT && control != BallHandler::RIGHT && control != BallHandler::TOP) return;
    assert(changes.empty() || step >= changes.back().step);
    // Only the latest change is compared: right 1, jump 1, right 1 keeps all three.
    if (!changes.empty() && changes.back().control == control && changes.back().pressed == pressed) return;
    changes.push_back({step, control, pressed});
}

Replay ReplayRecorder::toReplay(std::uint64_t levelHash, int speedPercent, std::vector<std::string> assists) const {
    return Replay(levelHash, changes, speedPercent, std::move(assists));
}

}  // namespace Tavrino
