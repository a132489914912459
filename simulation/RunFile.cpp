/*
 * Reads and writes a run: "run", "kind" and "time" lines stating what is claimed, followed by the
 * replay itself from its "level" line on. `fromText` checks the first three and leaves the rest to
 * `Replay::fromText`, then compares the stated kind with what the replay shows. The claimed time
 * is only read here, not tested by playing. `replayIn` also takes a bare replay, using `isRunFile`
 * to tell the two apart.
 */
#include "simulation/RunFile.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Arguments.h"
#include "engine/core/ByteOrderMark.h"

namespace Tavrino {

namespace {

// Taken from `kindName`, so that the words `fromText` accepts are the ones `toText` writes.
const char* const UNASSISTED = RunFile::kindName(false);
const char* const ASSISTED = RunFile::kindName(true);

std::vector<std::string> wordsOf(std::string line) {
    if (auto comment = line.find('#'); comment != std::string::npos) line.erase(comment);
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

engine::Failure failOn(int lineNumber, const std::string& fault) {
    return engine::fail(fmt::format("line {}: {}", lineNumber, fault));
}

}  // namespace

RunFile::RunFile(std::string packName, int id, int steps, Replay run)
    : pack(std::move(packName)), levelId(id), claimedSteps(steps), replay(std::move(run)) {}

// The first line that has a word decides; a text with no words at all is not a run file.
bool RunFile::isRunFile(const std::string& text) {
    std::istringstream lines(std::string(engine::withoutByteOrderMark(text)));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> words = wordsOf(line);
        if (!words.empty()) return words[0] == "run";
    }
    return false;
}

engine::Result<RunFile> RunFile::fromText(const std::string& text) {
    if (text.size() > MAX_BYTES) return engine::fail(fmt::format("more than {} bytes", MAX_BYTES));
    RunFile run;
    bool hasRun = false;
    bool hasTime = false;
    // Empty until a "kind" line is read, which tells a missing line from one that says unassisted.
    std::optional<bool> assisted;
    // The run's own lines stay in the replay's text as blank ones, so that the replay's faults
    // name the lines of this file.
    std::string replayText;
    std::istringstream lines(std::string(engine::withoutByteOrderMark(text)));
    int lineNumber = 0;
    bool inReplay = false;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // From the "level" line on, lines are passed along untouched, so even a later "run" line
        // is for the replay's reader to judge.
        const std::vector<std::string> words = inReplay ? std::vector<std::string>() : wordsOf(line);
        if (inReplay || (!words.empty() && words[0] == "level")) {
            inReplay = true;
            replayText += line + '\n';
            continue;
        }
        replayText += '\n';
        if (words.empty()) continue;
        if (words[0] == "run") {
            // Exactly three words are expected, so a pack's name with a space in it cannot be
            // read. The id may be 0, unlike the time below, which starts at 1.
            std::optional<int> id = words.size() == 3 ? engine::parseWhole(words[2], 0, std::numeric_limits<int>::max())
                                                      : std::nullopt;
            if (hasRun) return failOn(lineNumber, "a second \"run\" line");
            if (!id) return failOn(lineNumber, "expected \"run\", the pack's name and the level's id");
            run.pack = words[1];
            run.levelId = *id;
            hasRun = true;
        } else if (words[0] == "kind") {
            if (assisted) return failOn(lineNumber, "a second \"kind\" line");
            if (words.size() != 2 || (words[1] != UNASSISTED && words[1] != ASSISTED)) {
                return failOn(lineNumber, fmt::format("the kind is not {} or {}", UNASSISTED, ASSISTED));
            }
            assisted = words[1] == ASSISTED;
        } else if (words[0] == "time") {
            std::optional<int> steps = words.size() == 2 ? engine::parseWhole(words[1], 1, std::numeric_limits<int>::max())
                                                         : std::nullopt;
            if (hasTime) return failOn(lineNumber, "a second \"time\" line");
            if (!steps) return failOn(lineNumber, "the time is not a whole number of steps above 0");
            run.claimedSteps = *steps;
            hasTime = true;
        } else {
            return failOn(lineNumber, "expected \"run\", \"kind\", \"time\" or the replay's \"level\" line");
        }
    }
    // A missing "level" line needs no test here: the replay's text is then only blank lines, which
    // `Replay::fromText` refuses.
    if (!hasRun) return engine::fail("no \"run\" line");
    if (!assisted) return engine::fail("no \"kind\" line");
    if (!hasTime) return engine::fail("no \"time\" line");
    engine::Result<Replay> replay = Replay::fromText(replayText);
    if (!replay) return engine::fail(replay.error());
    // The replay decides whether there was help, through its speed and assists. A file of the
    // unassisted kind whose replay names speed 80 is refused.
    if (replay->isAssisted() != *assisted) {
        return engine::fail(fmt::format("the kind is {}, but the replay was played {}", kindName(*assisted),
                                        replay->isAssisted() ? "with help" : "without help"));
    }
    run.replay = std::move(*replay);
    return run;
}

engine::Result<Replay> RunFile::replayIn(const std::string& text) {
    if (!isRunFile(text)) return Replay::fromText(text);
    engine::Result<RunFile> run = fromText(text);
    if (!run) return engine::fail(run.error());
    return run->getReplay();
}

// The replay's text must come last, because the reader takes everything after its "level" line as
// part of it.
std::string RunFile::toText() const {
    return fmt::format("run {} {}\nkind {}\ntime {}\n", pack, levelId, kindName(isAssisted()),
                       claimedSteps) +
           replay.toText();
}

}  // namespace Tavrino
