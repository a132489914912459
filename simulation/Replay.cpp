/*
 * Turns a run's recorded input into text and back, checking everything on the way in. `fromText`
 * takes the lines one at a time: the level first, then the optional speed and assists, then the
 * changes, each held against the step before it. The first fault ends the reading with a message
 * that names its line. `toText` writes the same order, with the control names that `controlNamed`
 * reads.
 */
#include "simulation/Replay.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/ByteOrderMark.h"

namespace Tavrino {

namespace {

// Splitting on whitespace also drops the carriage return that `std::getline` leaves at the end of
// a line with Windows endings.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

engine::Failure failOn(int lineNumber, const std::string& fault) {
    return engine::fail(fmt::format("line {}: {}", lineNumber, fault));
}

// `from_chars` stops quietly at the first character that does not fit, so comparing `stop` with
// `end` is what refuses "12a". A minus sign is accepted for signed numbers, so callers check the
// range themselves.
template <typename Number>
bool parseWhole(std::string_view text, Number& value, int base = 10) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && stop == end;
}

BallHandler::Direction controlNamed(const std::string& name) {
    if (name == "left") return BallHandler::LEFT;
    if (name == "right") return BallHandler::RIGHT;
    if (name == "jump") return BallHandler::TOP;
    return BallHandler::NONE;
}

const char* nameOf(BallHandler::Direction control) {
    switch (control) {
        case BallHandler::LEFT:
            return "left";
        case BallHandler::RIGHT:
            return "right";
        // Stands for TOP. `fromText` and `ReplayRecorder` let only the three inputs through, so no
        // other direction comes from them.
        default:
            return "jump";
    }
}

/// An assist's name is one word of lowercase letters, digits and dashes, so that it reads the
/// same in every replay and never runs into a comment.
bool isAssistName(const std::string& name) {
    // "none" is the word for an empty list, so it cannot be a name as well: "assists none slow" is
    // refused here.
    if (name.empty() || name == "none") return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

}  // namespace

engine::Result<Replay> Replay::fromText(const std::string& text) {
    if (text.size() > MAX_BYTES) return engine::fail(fmt::format("more than {} bytes", MAX_BYTES));
    Replay replay;
    bool hasLevel = false;
    bool hasSpeed = false;
    bool hasAssists = false;
    std::istringstream lines(std::string(engine::withoutByteOrderMark(text)));
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        if (++lineNumber > MAX_LINES) return failOn(lineNumber, fmt::format("more than {} lines", MAX_LINES));
        // The comment goes before the words are counted: "42 jump 1 # hop" still has three, and a
        // line with only a comment has none and is skipped.
        if (auto comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        if (!hasLevel) {
            // The length is tested separately because `parseWhole` would take a shorter number.
            // Sixteen hexadecimal digits fill 64 bits exactly, so the value cannot overflow.
            if (words.size() != 2 || words[0] != "level" || words[1].size() != 16 ||
                !parseWhole(words[1], replay.levelHash, 16)) {
                return failOn(lineNumber, "expected \"level\" and the level's 16-digit hash first");
            }
            hasLevel = true;
            continue;
        }
        // Once a change has been read, a "speed" or "assists" line falls through to the change
        // checks below and fails there.
        if (replay.changes.empty() && words[0] == "speed") {
            if (hasSpeed) return failOn(lineNumber, "a second \"speed\" line");
            if (words.size() != 2 || !parseWhole(words[1], replay.speedPercent) || replay.speedPercent < MIN_SPEED ||
                replay.speedPercent > MAX_SPEED) {
                return failOn(lineNumber, fmt::format("the speed is not a whole percent from {} to {}", MIN_SPEED, MAX_SPEED));
            }
            hasSpeed = true;
            continue;
        }
        if (replay.changes.empty() && words[0] == "assists") {
            if (hasAssists) return failOn(lineNumber, "a second \"assists\" line");
            const bool none = words.size() == 2 && words[1] == "none";
            for (std::size_t i = 1; !none && i < words.size(); ++i) {
                if (!isAssistName(words[i])) {
                    return failOn(lineNumber, "the assists are not \"none\" or names of lowercase letters, digits and dashes");
                }
                replay.assists.push_back(words[i]);
            }
            if (!none && replay.assists.empty()) return failOn(lineNumber, "no assists named (\"none\" for none)");
            hasAssists = true;
            continue;
        }
        if (words.size() != 3) return failOn(lineNumber, "expected \"step control state\"");
        Change change;
        if (!parseWhole(words[0], change.step) || change.step < 0) {
            return failOn(lineNumber, "the step is not a whole number of 0 or more");
        }
        // Equal steps are allowed, since several controls may change between the same two steps:
        // "42 right 0" may be followed by "42 jump 1".
        if (!replay.changes.empty() && change.step < replay.changes.back().step) {
            return failOn(lineNumber, "the step goes back");
        }
        change.control = controlNamed(words[1]);
        if (change.control == BallHandler::NONE) return failOn(lineNumber, "the control is not left, right or jump");
        if (words[2] != "0" && words[2] != "1") {
            return failOn(lineNumber, "the state is not 1 (pressed) or 0 (released)");
        }
        change.pressed = words[2] == "1";
        replay.changes.push_back(change);
    }
    if (!hasLevel) return engine::fail("no \"level\" line");
    return replay;
}

// Checks nothing: with steps out of order or a speed out of bounds, `toText` would write a text
// that `fromText` refuses.
Replay::Replay(std::uint64_t hash, std::vector<Change> recorded, int speed, std::vector<std::string> assistNames)
    : levelHash(hash), changes(std::move(recorded)), speedPercent(speed), assists(std::move(assistNames)) {}

std::string Replay::toText() const {
    // Padding with zeros keeps the hash at the 16 digits the reader demands: 0x2a becomes
    // 000000000000002a.
    std::string text = fmt::format("level {:016x}\nspeed {}\nassists", levelHash, speedPercent);
    if (assists.empty()) text += " none";
    for (const std::string& assist : assists) text += " " + assist;
    text += '\n';
    for (const Change& change : changes) {
        text += fmt::format("{} {} {}\n", change.step, nameOf(change.control), change.pressed ? 1 : 0);
    }
    return text;
}

}  // namespace Tavrino
