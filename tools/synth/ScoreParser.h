#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "tools/synth/Score.h"

namespace Tavrino {

/// Reads the score format described in tools/synth/README.md. A fault is one line naming the
/// file and the line of the first fault: "menu.score:12: unknown note 'h4'".
class ScoreParser {
public:
    /// Parses `text`; `fileName` only names the score in messages.
    static engine::Result<Score> parse(std::string_view text, const std::string& fileName);

    /// Reads and parses the file at `path`; also fails when it cannot be read.
    static engine::Result<Score> parseFile(const std::string& path);
};

}  // namespace Tavrino
