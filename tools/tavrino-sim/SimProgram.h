#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tavrino {

/// The whole `tavrino-sim` command: reads the level and the replay, plays the game and writes
/// the result line to out, faults to err. Returns the exit status (0 done, 1 bad level or
/// replay, 2 bad arguments).
int runSimulator(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace Tavrino
