/*
 * Turns the arguments of tavrino-sim into a SimCommandLine and holds the help text. One pass over
 * the arguments fills in options and file names, and the checks after it decide which of them may
 * go together. The helpers that read an option's value also move the loop's index past it. A
 * failure comes back as a one-line message, and no file is opened here, so a name that does not
 * exist still parses.
 */
#include "tools/tavrino-sim/SimCommandLine.h"

#include <limits>
#include <optional>

#include "engine/core/Arguments.h"
#include "engine/core/Result.h"

namespace Tavrino {

// A raw string, so it is printed with the line breaks and spaces it has here. It repeats rules
// that live in code, such as the option names and the pairs that parse refuses, and has to change
// with them. The 36000 steps are ten minutes at 60 steps a second, the same as the default in
// HeadlessRun::Options.
const char* const SimCommandLine::HELP = R"(Usage: tavrino-sim LEVEL.json [REPLAY] [options]
       tavrino-sim --pack DIR --id N [options]
       tavrino-sim --check RUN --pack DIR | LEVEL.json
       tavrino-sim --share FILE [options]

Plays one level without a window or sound and prints one JSON line with the result.
With --check, checks a run file instead and prints one line saying it holds.

  LEVEL.json      a level file; it gets a fresh catalogue entry (no stored result,
                  no bubble count for the stars from a pack)
  REPLAY          as --replay: a player's level and its proof (NAME.json NAME.proof)
  --pack DIR      a pack folder holding packspec.json and the level files
  --id N          the level of the pack to play
  --replay FILE   the player's input (below); without it the ball gets no input
  --check RUN     a run file (the game's records screen exports them): the pack's
                  level it names (the id may be left out) or the level file must be
                  the one it was won on (the same content hash), its replay must win
                  it, and in exactly the time it claims
  --share FILE    a shared level (.tavrino-level): plays its proof on its level and
                  refuses the file unless the proof wins
  --max-steps N   stop after N simulation steps of 1/60 s (default 36000)
  --data-dir DIR  the folder of the game's store; without it a fresh temporary
                  folder is used and removed, never the player's store
  --trace         one line per step and per rules' signal on stderr
  --help          this text

Replay file: '#' starts a comment; the first line is "level HASH", the 16 hex
digits of the level's content hash (members in any order, any spacing and any
spelling of the same number give the same hash); then, each at most once,
"speed PERCENT" (the game speed, 100 when absent) and "assists NAME..." (or
"assists none", the default); then one line per change of input, "STEP CONTROL
STATE": the simulation steps done before the change, the control (left, right
or jump) and 1 pressed or 0 released, steps never going back. The assists change
the rules and are played: more-lives (twice the lives at the start), safe-hits
(a hit returns the ball to its checkpoint and costs no life). The speed changes
nothing here. A replay recorded for another level, or naming an assist the game
does not have, is refused.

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
  speed        the game speed the replay was played at, in percent
  assists      the assists the replay was played with, as a list of names
  hash         a hash of the final state; the same level and replay give the same
               hash on every run of the same build

Run file: "run PACK ID" (the pack's internal name and the level's id), "kind
unassisted" or "kind assisted", "time STEPS" (the steps it claims to win in), in
any order, then the replay.

Exit status: 0 the run completed (or the run file holds), 1 a bad level, replay
or run file, or a shared level that is refused (one line naming the file and the
fault), 2 bad arguments.
)";

namespace {

using engine::fail;
using engine::Result;

/// The argument after the option at `i`, which moves on to it.
Result<std::string> valueOf(const std::vector<std::string>& arguments, std::size_t& i) {
    // The next argument is taken whatever it looks like, so a value may begin with a dash.
    if (i + 1 >= arguments.size()) return fail(arguments[i] + " needs a value");
    return arguments[++i];
}

/// The file after the option at `i` into `file`, which a second such option would silently
/// replace: "more than one WHAT" instead.
Result<> onlyFile(const std::vector<std::string>& arguments, std::size_t& i, std::string& file, const char* what) {
    // The value is read before the check for a second file, so that the message can name the file
    // that was one too many. A replay given by position fills the same field: "a.json b.proof
    // --replay c.proof" fails with "more than one replay: c.proof".
    Result<std::string> value = valueOf(arguments, i);
    if (!value) return fail(value.error());
    if (!file.empty()) return fail(std::string("more than one ") + what + ": " + *value);
    file = *value;
    return {};
}

// Takes the value still wrapped in its Result, so a caller can pass valueOf straight in and a
// missing value keeps its own message. `least` is both the lower bound and part of the message:
// "--max-steps 0" is told that it needs at least 1.
Result<int> wholeNumber(const std::string& option, const Result<std::string>& text, int least) {
    if (!text) return fail(text.error());
    std::optional<int> value = engine::parseWhole(*text, least, std::numeric_limits<int>::max());
    if (!value) {
        return fail(option + " needs a whole number of at least " + std::to_string(least) + ", not \"" + *text + "\"");
    }
    return *value;
}

}  // namespace

Result<SimCommandLine> SimCommandLine::parse(const std::vector<std::string>& arguments) {
    SimCommandLine line;
    // Counts by index because the helpers move `i` on to an option's value, and the loop's own
    // step then passes over it.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Bound before a helper moves `i`, so it still names the option, not its value, when a
        // message is built.
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Does not return yet: a faulty option elsewhere on the line is still reported in
            // place of the help.
            line.showHelp = true;
        } else if (argument == "--pack") {
            Result<std::string> folder = valueOf(arguments, i);
            if (!folder) return fail(folder.error());
            // A second --pack replaces the first without a message, as do a second --id,
            // --max-steps and --data-dir. The options that go through onlyFile refuse a repeat.
            line.packFolder = *folder;
        } else if (argument == "--id") {
            // Ids may be 0, while a step limit below must be at least 1.
            Result<int> id = wholeNumber(argument, valueOf(arguments, i), 0);
            if (!id) return fail(id.error());
            line.levelId = *id;
        } else if (argument == "--replay") {
            if (Result<> file = onlyFile(arguments, i, line.replayFile, "replay"); !file) return fail(file.error());
        } else if (argument == "--check") {
            if (Result<> file = onlyFile(arguments, i, line.checkFile, "run file"); !file) return fail(file.error());
        } else if (argument == "--share") {
            if (Result<> file = onlyFile(arguments, i, line.shareFile, "shared level"); !file) return fail(file.error());
        } else if (argument == "--max-steps") {
            Result<int> steps = wholeNumber(argument, valueOf(arguments, i), 1);
            if (!steps) return fail(steps.error());
            line.maxSteps = *steps;
        } else if (argument == "--data-dir") {
            Result<std::string> folder = valueOf(arguments, i);
            if (!folder) return fail(folder.error());
            // An empty value, as from an unset shell variable in quotes, is refused here and not
            // taken for the option left out.
            if (folder->empty()) return fail("--data-dir needs a folder");
            line.dataDirectory = *folder;
        } else if (argument == "--trace") {
            line.trace = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            // Tested before the file names, so a mistyped option is not taken for a level. A lone
            // "-" is too short to count as an option and goes on as a file name; a file whose name
            // starts with a dash can be given as "./-name".
            return fail("unknown option " + argument);
        } else if (line.levelFile.empty()) {
            // Files without an option are told apart by order alone: the first is the level, the
            // second its replay.
            line.levelFile = argument;
        } else if (line.replayFile.empty()) {
            line.replayFile = argument;
        } else {
            // Reached by a third file, and also by a second one when --replay has already filled
            // the replay: "a.json --replay b c" stops at c.
            return fail("more than one level file: " + argument);
        }
    }
    // Help skips the checks below, so --help works without a level.
    if (line.showHelp) return line;
    // Either half of the pair counts, so that --id alone is told that the two go together and not
    // that no level was given.
    bool fromPack = !line.packFolder.empty() || line.levelId;
    if (!line.shareFile.empty()) {
        // Names just the options that would bring in another level or input. The step limit, data
        // folder and trace are not tested and may go with --share.
        if (fromPack || !line.levelFile.empty() || !line.replayFile.empty() || !line.checkFile.empty()) {
            return fail("a shared level brings its own level and proof: --share goes alone");
        }
        return line;
    }
    if (fromPack && !line.levelFile.empty()) return fail("a level file or --pack with --id, not both");
    // A replay given by position counts as well, since it fills the same field.
    if (!line.checkFile.empty() && !line.replayFile.empty()) return fail("--check plays its own replay, not --replay");
    // A run file names its level.
    const bool idFromRun = !line.checkFile.empty() && !line.packFolder.empty();
    // With --check the pack's folder is enough: "--check r --pack d" passes, and so does adding
    // --id. "--check r --id 3" fails because there is no folder to look in, and "--pack d" alone
    // fails because nothing says which level.
    if (fromPack && (line.packFolder.empty() || (!line.levelId && !idFromRun))) return fail("--pack and --id go together");
    // Also catches --check given on its own. Past this point the level comes from exactly one
    // place, a file or a pack.
    if (!fromPack && line.levelFile.empty()) return fail("no level given");
    return line;
}

}  // namespace Tavrino
