#pragma once

#include <string>

#include "engine/core/Result.h"
#include "simulation/RunFile.h"

namespace Tavrino {

/// A kept run written out as a run file, to watch elsewhere or to have `tavrino-sim --check`
/// check it: into the data folder's exports folder, or a folder the player chose (the sync
/// folder).
class RunExport {
public:
    /// The folder inside the data folder that runs are exported to.
    static constexpr const char* FOLDER = "exports";

    /// PACK-ID-KIND.run: one file for each kept run, which a later export of a faster run of
    /// the same kind replaces.
    static std::string fileNameOf(const RunFile& run);
    /// The data folder's exports folder; fails when this session keeps no data folder (its
    /// store lives in memory).
    static engine::Result<std::string> exportsFolder();
    /// Writes the run whole (or leaves what was there) into `folder`, which is made when
    /// missing; the path written, or the fault naming the file.
    static engine::Result<std::string> write(const RunFile& run, const std::string& folder);
};

}  // namespace Tavrino
