#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to `path` whole or not at all: to a temporary file beside it first, every
/// write, the sync and the close checked, then renamed into place, so that `path` holds either
/// all of it or what it held before, and no temporary file is left behind. The fault in one
/// line, or empty when written.
std::string writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace engine
