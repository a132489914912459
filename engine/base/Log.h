#pragma once

#include <string_view>

namespace engine {

/// Engine diagnostics on stderr. Silent in normal play; `--verbose` turns them on. Each line
/// starts with its area: "TEXTURE: missing file graphics/ball.png".
class Log {
public:
    static void setVerbose(bool verbose);
    static bool isVerbose();
    /// Prints the line when verbose.
    static void diagnostic(std::string_view area, std::string_view message);
    /// As `diagnostic`, but each distinct line only once per run (missing files, frames).
    static void diagnosticOnce(std::string_view area, std::string_view message);
    /// Always printed: faults the player or the author must hear about even without
    /// `--verbose` (a store moved aside, no audio device).
    static void warning(std::string_view area, std::string_view message);
};

}  // namespace engine
