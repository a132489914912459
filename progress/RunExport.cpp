/*
 * Writes a kept run to a file named from the run itself, so a caller chooses only the folder, and
 * gives back either the path or a one-line fault.
 */
#include "progress/RunExport.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/WholeFile.h"

namespace Tavrino {

std::string RunExport::fileNameOf(const RunFile& run) {
    return fmt::format("{}-{}-{}.run", run.getPack(), run.getLevelId(), RunFile::kindName(run.isAssisted()));
}

engine::Result<std::string> RunExport::exportsFolder() {
    const std::string& data = engine::KeyValueStore::getInstance().getDataFolder();
    if (data.empty()) return engine::fail("this session keeps no data folder to export into");
    return (std::filesystem::path(data) / FOLDER).string();
}

engine::Result<std::string> RunExport::write(const RunFile& run, const std::string& folder) {
    std::error_code error;
    // A folder that exists already sets no error, so repeated exports go on to the write; the
    // error_code form also reports a failure as a value instead of throwing.
    std::filesystem::create_directories(folder, error);
    if (error) return engine::fail(fmt::format("{}: {}", folder, error.message()));
    const std::string path = (std::filesystem::path(folder) / fileNameOf(run)).string();
    if (engine::Result<> written = engine::writeWholeFile(path, run.toText()); !written) {
        return engine::fail(fmt::format("{}: {}", path, written.error()));
    }
    return path;
}

}  // namespace Tavrino
