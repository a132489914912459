#pragma once

#include <vector>

#include "progress/BestRuns.h"
#include "simulation/RunFile.h"

namespace Tavrino {

class LevelInfo;
class PackInfo;

/// The kept best runs of a pack that still hold, for the records screen: each is played again
/// on the level as it is now. A run whose replay does not read, that was won on the level
/// before it changed, or that no longer wins in its time is set aside (`BestRuns::setAside`)
/// with one diagnostic line; nothing else in the store is touched. A level whose file cannot
/// be read shows no runs and keeps them.
class RunListing {
public:
    struct Record {
        /// The pack's own entry.
        LevelInfo* level = nullptr;
        BestRuns::Kind kind = BestRuns::Kind::UNASSISTED;
        BestRuns::Run run;
        /// The run's replay, read.
        Replay replay;
    };

    /// The runs of every opened level of the pack, by ascending level id, the unassisted run
    /// of a level before its assisted one. A run found to hold is not played again in this
    /// process while it stays the same.
    static std::vector<Record> list(PackInfo& pack);

    /// The record as a run file of the pack.
    static RunFile runFileOf(const PackInfo& pack, const Record& record);
};

}  // namespace Tavrino
