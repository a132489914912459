/*
 * Decides whether a replay text proves that a level can be won. `confirm` checks the text's
 * length, parses it, compares the level hash, then looks at speed and assists; the simulation runs
 * only when all of these have passed, and its result goes back to the caller. The first check that
 * fails ends it with one line.
 */
#include "simulation/ClearCheck.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "simulation/LevelData.h"
#include "simulation/LevelHash.h"

namespace Tavrino {

engine::Result<> ClearCheck::matches(const Replay& replay, const LevelData& level, const std::string& levelName) {
    if (replay.getLevelHash() != level.getContentHash()) {
        return engine::fail(fmt::format("recorded for the level {}, not for {} ({})", LevelHash::toHex(replay.getLevelHash()),
                                        levelName, LevelHash::toHex(level.getContentHash())));
    }
    return {};
}

engine::Result<HeadlessRun::Result> ClearCheck::confirm(LevelData& level, std::string_view proofText,
                                                        const std::string& levelName) {
    // Measured before parsing, so an oversized text is neither copied into a string nor parsed.
    if (proofText.size() > Replay::MAX_BYTES) {
        return engine::fail(fmt::format("the proof is too large ({} bytes, more than {})", proofText.size(), Replay::MAX_BYTES));
    }
    engine::Result<Replay> proof = Replay::fromText(std::string(proofText));
    if (!proof) return engine::fail("the proof is not a replay: " + proof.error());
    if (engine::Result<> usable = matches(*proof, level, levelName); !usable) {
        // The line from `matches` starts with "recorded for", so the two join into "the proof was
        // recorded for the level ...".
        return engine::fail("the proof was " + usable.error());
    }
    // A level is beaten by a win without help, as the records count one.
    if (proof->getSpeedPercent() != Replay::NORMAL_SPEED) {
        return engine::fail(fmt::format("the proof was played at {} % speed; a level is beaten at full speed",
                                        proof->getSpeedPercent()));
    }
    if (!proof->getAssists().empty()) {
        return engine::fail(fmt::format("the proof was played with assists ({}); a level is beaten without help",
                                        fmt::join(proof->getAssists(), ", ")));
    }
    HeadlessRun::Result run = HeadlessRun::play(level, &*proof, HeadlessRun::Options{});
    if (!run.state.passed) {
        return engine::fail(run.finished ? "the proof loses the level" : "the proof does not reach the exit");
    }
    return run;
}

}  // namespace Tavrino
