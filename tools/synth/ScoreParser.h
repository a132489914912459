#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/synth/Score.h"

namespace Tavrino {

/// A fault in a score, already worded as one line: "menu.score:12: unknown note 'h4'".
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the score format described in tools/synth/README.md.
class ScoreParser {
public:
    /// Parses `text`; `fileName` only names the score in messages. Throws `ScoreError` naming
    /// the file and line of the first fault.
    static Score parse(std::string_view text, const std::string& fileName);

    /// Reads and parses the file at `path`; throws `ScoreError` when it cannot be read.
    static Score parseFile(const std::string& path);
};

}  // namespace Tavrino
