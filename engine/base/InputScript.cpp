/*
 * Turns script text into a frame-ordered event list in one pass, or stops at the first fault. Each
 * line loses its comment, is split into words, and shares the checks of frame and action; the
 * action's kind then picks the branch that checks the word count and operands. An event is stored
 * only after the per-line checks and both count limits have passed. Sorting comes last, so lines
 * may name their frames in any order.
 */
#include "engine/base/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "engine/core/ByteOrderMark.h"

namespace engine {

namespace {

struct KindName {
    const char* name;
    ScriptedInput::Kind kind;
};

constexpr KindName KIND_NAMES[] = {
    {"press", ScriptedInput::Kind::KEY_PRESS},  {"release", ScriptedInput::Kind::KEY_RELEASE},
    {"down", ScriptedInput::Kind::TOUCH_DOWN},  {"move", ScriptedInput::Kind::TOUCH_MOVE},
    {"up", ScriptedInput::Kind::TOUCH_UP},      {"resize", ScriptedInput::Kind::RESIZE},
};

/// Beyond any screen; keeps a typing slip from asking SDL for a window of gigapixels.
constexpr int LARGEST_WINDOW_SIDE = 16384;

// Succeeds only if the number uses up the whole word: "12x" stops at the x and fails. An unsigned
// target also refuses "-1".
template <typename Number>
bool parseNumber(const std::string& word, Number& out) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

}  // namespace

Result<InputScript> InputScript::parse(const std::string& text) {
    if (text.size() > MAX_BYTES) return fail("more than " + std::to_string(MAX_BYTES) + " bytes");
    InputScript script;
    // Counted in a map because events of one frame need not stand on neighbouring lines.
    std::unordered_map<std::uint64_t, std::size_t> eventsOnFrame;
    std::istringstream lines(std::string(withoutByteOrderMark(text)));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line. A line holding only a
        // comment yields no words and is skipped, but still counts in `number`.
        line = line.substr(0, line.find('#'));
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) words.push_back(word);
        if (words.empty()) continue;

        // Hides engine::fail from here on so that each later fault carries its line number; the
        // call inside must stay qualified to reach the outer function.
        auto fail = [&](const std::string& fault) {
            return engine::fail("line " + std::to_string(number) + ": " + fault);
        };
        ScriptedInput event;
        if (!parseNumber(words[0], event.frame) || event.frame == 0) return fail("bad frame number '" + words[0] + "'");
        if (words.size() < 2) return fail("missing action");
        const auto* kind = std::find_if(std::begin(KIND_NAMES), std::end(KIND_NAMES),
                                        [&](const KindName& k) { return words[1] == k.name; });
        if (kind == std::end(KIND_NAMES)) return fail("unknown action '" + words[1] + "'");
        event.kind = kind->kind;

        if (event.kind == ScriptedInput::Kind::KEY_PRESS || event.kind == ScriptedInput::Kind::KEY_RELEASE) {
            if (words.size() != 3) return fail("expected: FRAME " + words[1] + " KEY");
            event.key = keyCodeFromName(words[2].c_str());
            if (event.key == KeyCode::NONE) return fail("unknown key '" + words[2] + "'");
        } else if (event.kind == ScriptedInput::Kind::RESIZE) {
            if (words.size() != 4) return fail("expected: FRAME resize W H");
            if (!parseNumber(words[2], event.width) || !parseNumber(words[3], event.height) || event.width < 1 ||
                event.height < 1 || event.width > LARGEST_WINDOW_SIDE || event.height > LARGEST_WINDOW_SIDE) {
                return fail("bad window size '" + words[2] + " " + words[3] + "'");
            }
        } else {
            if (words.size() != 4 && words.size() != 5) return fail("expected: FRAME " + words[1] + " X Y [ID]");
            // std::from_chars accepts "inf" and "nan" as floats, hence the separate finiteness
            // test.
            if (!parseNumber(words[2], event.x) || !parseNumber(words[3], event.y) || !std::isfinite(event.x) ||
                !std::isfinite(event.y)) {
                return fail("bad touch position");
            }
            // With four words touchId keeps its default of 0.
            if (words.size() == 5 && (!parseNumber(words[4], event.touchId) || event.touchId < 0)) {
                return fail("bad touch id '" + words[4] + "'");
            }
        }
        if (script.events.size() == MAX_EVENTS) return fail("more than " + std::to_string(MAX_EVENTS) + " events");
        // A new frame's count starts at zero, so the 256th event on a frame passes and the 257th
        // fails.
        if (++eventsOnFrame[event.frame] > MAX_EVENTS_PER_FRAME) {
            return fail("more than " + std::to_string(MAX_EVENTS_PER_FRAME) + " events on frame " +
                        std::to_string(event.frame));
        }
        script.events.push_back(event);
    }
    // Must be stable: frames 5, 3, 5 become 3, 5, 5 with the two 5s still in line order, so a
    // press stays ahead of its release.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace engine
