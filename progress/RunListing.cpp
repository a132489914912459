/*
 * Goes through the opened levels of a pack, takes the kept run of each kind from BestRuns and
 * lists those that still win when played on the level's present data. Playing a run again is the
 * slow step, so the runs that held are remembered until the process ends. The order matters: the
 * replay is read first, then the level, and the check needs both.
 */
#include "progress/RunListing.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/RefPtr.h"
#include "progress/PackInfo.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "simulation/RunCheck.h"

namespace Tavrino {

namespace {

/// A run that held on a level, as the level's hash, the run's time and its replay.
using HeldRun = std::tuple<std::uint64_t, int, std::string>;

/// The runs that held in this process: each is played once, not every time the screen opens.
std::set<HeldRun>& heldRuns() {
    static std::set<HeldRun> held;
    return held;
}

void setAside(LevelInfo& level, BestRuns::Kind kind, const std::string& why) {
    engine::Log::diagnostic("RECORDS", fmt::format("level {}: the {} best run is set aside: {}", level.getId(),
                                                   RunFile::kindName(kind == BestRuns::Kind::ASSISTED), why));
    BestRuns::setAside(level, kind);
}

}  // namespace

std::vector<RunListing::Record> RunListing::list(PackInfo& pack) {
    std::vector<Record> records;
    for (auto& [id, level] : pack.getLevels()) {
        if (!level.getOpened()) continue;
        for (BestRuns::Kind kind : {BestRuns::Kind::UNASSISTED, BestRuns::Kind::ASSISTED}) {
            std::optional<BestRuns::Run> run = BestRuns::get(level, kind);
            if (!run) continue;
            engine::Result<Replay> replay = Replay::fromText(run->replay);
            if (!replay) {
                setAside(level, kind, "its replay does not read: " + replay.error());
                continue;
            }
            engine::Result<LevelData*> read = pack.readLevel(level);
            if (!read) {
                engine::Log::diagnostic("RECORDS", fmt::format("level {}: its runs are not shown: {}", id, read.error()));
                // Leaves the loop over the kinds, not just this pass: the other run needs the same
                // file, so going on would only repeat the line. Neither run is set aside.
                break;
            }
            const engine::RefPtr<LevelData> data(*read);
            // The check is skipped only when all three parts match. A level whose content hash has
            // changed gets its run played again, and the same replay stored with 901 steps instead
            // of 900 is a new key too.
            HeldRun key{data->getContentHash(), run->steps, run->replay};
            if (!heldRuns().count(key)) {
                if (engine::Result<> held = RunCheck::check(*data, *replay, run->steps); !held) {
                    setAside(level, kind, held.error());
                    continue;
                }
                heldRuns().insert(std::move(key));
            }
            records.push_back({&level, kind, std::move(*run), std::move(*replay)});
        }
    }
    return records;
}

RunFile RunListing::runFileOf(const PackInfo& pack, const Record& record) {
    return RunFile(pack.getInternalName(), record.level->getId(), record.run.steps, record.replay);
}

}  // namespace Tavrino
