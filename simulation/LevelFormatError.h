#pragma once

#include <stdexcept>
#include <string>

namespace Tavrino {

/// A level file the game cannot play: not JSON, a member missing or of the wrong kind, a grid
/// that does not fit its size, a block id levels do not use. The message names the fault, and
/// the file when the level was read from one ("levels/12.json: blocks row 7 has 31 blocks,
/// more than the width 30"). An invalid-argument error, like the factory's for an unknown
/// object name, so that one handler catches every rejected level.
class LevelFormatError : public std::invalid_argument {
public:
    explicit LevelFormatError(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace Tavrino
