#include "tools/tavrino-sim/SimCommandLine.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/Arguments.h"

namespace Tavrino {

const char* const SimCommandLine::HELP = R"(Usage: tavrino-sim LEVEL.json [options]
       tavrino-sim --pack DIR --id N [options]

Plays one level without a window or sound and prints one JSON line with the result.

  LEVEL.json      a level file; it gets a fresh catalogue entry (no stored result,
                  no bubble count for the stars from a pack)
  --pack DIR      a pack folder holding packspec.json and the level files
  --id N          the level of the pack to play
  --replay FILE   the player's input (below); without it the ball gets no input
  --max-steps N   stop after N simulation steps of 1/60 s (default 36000)
  --data-dir DIR  the folder of the game's store; without it a fresh temporary
                  folder is used and removed, never the player's store
  --trace         one line per step and per rules' signal on stderr
  --help          this text

Replay file: '#' starts a comment; the first line is "level HASH", the 16 hex
digits of the level's content hash (members in any order, any spacing and any
spelling of the same number give the same hash); then one line per change of
input, "STEP CONTROL STATE": the simulation steps done before the change, the
control (left, right or jump) and 1 pressed or 0 released, steps never going
back. A replay recorded for another level is refused.

Result line, always these keys in this order:
  level        the level's content hash, as a replay names it
  finished     the game was won or lost within the step limit
  passed       the level was won
  score        the score
  stars        0 to 3; 0 unless the level was won
  lives        lives left
  rings        rings passed
  checkpoints  checkpoints reached
  reward       money for this result as a first win of the level
  steps        simulation steps run
  x            the ball's final centre in level coordinates: x to the right,
  y            y downwards from the level's top edge
  hash         a hash of the final state; the same level and replay give the same
               hash on every run of the same build

Exit status: 0 the run completed, 1 a bad level or replay (one line naming the
file and the fault), 2 bad arguments.
)";

namespace {

int wholeNumber(const std::string& option, const std::string& text, int least) {
    std::optional<int> value = engine::parseWhole(text, least, std::numeric_limits<int>::max());
    if (!value) {
        throw std::invalid_argument(option + " needs a whole number of at least " + std::to_string(least) + ", not \"" +
                                    text + "\"");
    }
    return *value;
}

}  // namespace

SimCommandLine SimCommandLine::parse(const std::vector<std::string>& arguments) {
    SimCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            line.showHelp = true;
        } else if (argument == "--pack") {
            line.packFolder = value();
        } else if (argument == "--id") {
            line.levelId = wholeNumber(argument, value(), 0);
        } else if (argument == "--replay") {
            line.replayFile = value();
        } else if (argument == "--max-steps") {
            line.maxSteps = wholeNumber(argument, value(), 1);
        } else if (argument == "--data-dir") {
            line.dataDirectory = value();
            if (line.dataDirectory.empty()) throw std::invalid_argument("--data-dir needs a folder");
        } else if (argument == "--trace") {
            line.trace = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw std::invalid_argument("unknown option " + argument);
        } else if (line.levelFile.empty()) {
            line.levelFile = argument;
        } else {
            throw std::invalid_argument("more than one level file: " + argument);
        }
    }
    if (line.showHelp) return line;
    bool fromPack = !line.packFolder.empty() || line.levelId;
    if (fromPack && !line.levelFile.empty()) throw std::invalid_argument("a level file or --pack with --id, not both");
    if (fromPack && (line.packFolder.empty() || !line.levelId)) throw std::invalid_argument("--pack and --id go together");
    if (!fromPack && line.levelFile.empty()) throw std::invalid_argument("no level given");
    return line;
}

}  // namespace Tavrino
