/*
 * Makes a test's scratch folder while the member is being initialised, so a failure leaves the
 * constructor as an exception, and lists a folder's entries by bare file name.
 */
#include "tests/support/TestFolder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Tavrino::testing {

namespace {

engine::ScratchFolder madeOrThrown(std::string_view prefix) {
    engine::Result<engine::ScratchFolder> made = engine::ScratchFolder::make(prefix);
    if (!made) throw std::runtime_error(made.error());
    return std::move(*made);
}

}  // namespace

TestFolder::TestFolder(std::string_view prefix) : folder_(madeOrThrown(prefix)) {}

std::vector<std::string> TestFolder::namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so tests can compare the list directly only once
    // it is sorted.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Tavrino::testing
