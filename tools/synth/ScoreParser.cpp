#include "tools/synth/ScoreParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace Tavrino {

namespace {

/// The first fault of a score, worded as its one line. The parser's many checks stop the read
/// with it, and `ScoreParser::parse` turns it into the failure its caller gets; it never leaves
/// this file.
struct ScoreFault {
    std::string message;
};

/// A note of a pattern before it is placed: pitches as MIDI numbers so that a pattern can be
/// transposed where it is played.
struct PatternNote {
    double startBeat = 0.0;
    double beats = 1.0;
    std::vector<int> chord;  ///< one MIDI note per chord tone; empty for a rest or a stroke
    int glideTo = -1;        ///< MIDI note the (single) pitch glides to, -1 for none
    double velocity = 1.0;
    DrumStroke stroke = DrumStroke::NONE;
    bool isRest = false;
};

struct Pattern {
    std::vector<PatternNote> notes;
    double beats = 0.0;
    bool hasStrokes = false;
    bool hasPitches = false;
};

const std::map<std::string, Timbre, std::less<>> TIMBRES = {
    {"pluck", Timbre::PLUCK}, {"bass", Timbre::BASS},      {"flute", Timbre::FLUTE},
    {"reed", Timbre::REED},   {"drone", Timbre::DRONE},    {"handdrum", Timbre::HAND_DRUM},
    {"bell", Timbre::BELL},   {"blip", Timbre::BLIP},      {"brass", Timbre::BRASS},
    {"burst", Timbre::BURST},
};

const std::map<std::string, DrumStroke, std::less<>> STROKES = {
    {"dum", DrumStroke::DUM}, {"tek", DrumStroke::TEK}, {"ka", DrumStroke::KA}, {"sh", DrumStroke::SHAKE}};

// Bounds that keep a mistyped number from asking for gigabytes of samples.
constexpr int MAX_BARS = 1000;
constexpr double MAX_SECONDS = 600.0;

double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : text_(text) { score_.fileName = fileName; }

    Score run() {
        std::istringstream lines{std::string(text_)};
        std::string line;
        while (std::getline(lines, line)) {
            ++lineNumber_;
            // A comment begins with a '#' that starts a word; inside a word it is a sharp.
            for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
                if (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))) {
                    line.erase(hash);
                    break;
                }
            }
            std::vector<std::string> words = split(line);
            if (words.empty()) continue;
            if (openPattern_) {
                patternLine(words);
            } else {
                directive(words);
            }
        }
        if (openPattern_) fail(patternStartLine_, "pattern '" + openPatternName_ + "' has no 'end'");
        if (score_.notes.empty()) fail(lineNumber_, "the score plays no notes");
        if (lastBeat_ * score_.secondsPerBeat() > MAX_SECONDS) {
            fail(lineNumber_, "the score lasts longer than " + std::to_string(static_cast<int>(MAX_SECONDS)) + " s");
        }
        return std::move(score_);
    }

private:
    [[noreturn]] void fail(int line, const std::string& message) const {
        throw ScoreFault{score_.fileName + ":" + std::to_string(line) + ": " + message};
    }
    [[noreturn]] void fail(const std::string& message) const { fail(lineNumber_, message); }

    static std::vector<std::string> split(const std::string& line) {
        std::istringstream stream(line);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) words.push_back(word);
        return words;
    }

    double number(std::string_view word, const std::string& what) const {
        double value = 0.0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            fail(what + " '" + std::string(word) + "' is not a number");
        }
        return value;
    }

    int wholeNumber(std::string_view word, const std::string& what) const {
        const double value = number(word, what);
        if (value != std::floor(value) || std::abs(value) > 1e6) {
            fail(what + " '" + std::string(word) + "' is not a whole number");
        }
        return static_cast<int>(value);
    }

    void expectCount(const std::vector<std::string>& words, size_t count) const {
        if (words.size() != count) {
            fail("'" + words[0] + "' takes " + std::to_string(count - 1) + " value" + (count == 2 ? "" : "s"));
        }
    }

    void directive(const std::vector<std::string>& words) {
        const std::string& keyword = words[0];
        // Bar lines and loop ends are checked as patterns are read and placed.
        if ((keyword == "meter" || keyword == "loop" || keyword == "once") && !patterns_.empty()) {
            fail("'" + keyword + "' must come before the first pattern");
        }
        if (keyword == "tempo") {
            expectCount(words, 2);
            score_.tempo = number(words[1], "tempo");
            if (score_.tempo < 20.0 || score_.tempo > 400.0) fail("tempo must be 20 … 400 beats per minute");
        } else if (keyword == "meter") {
            expectCount(words, 2);
            score_.beatsPerBar = wholeNumber(words[1], "meter");
            if (score_.beatsPerBar < 1 || score_.beatsPerBar > 16) fail("meter must be 1 … 16 beats per bar");
        } else if (keyword == "loop") {
            expectCount(words, 2);
            score_.loopBars = wholeNumber(words[1], "loop length");
            if (score_.loopBars < 1 || score_.loopBars > MAX_BARS) fail("a loop lasts 1 … " + std::to_string(MAX_BARS) + " bars");
        } else if (keyword == "once") {
            expectCount(words, 1);
            score_.loopBars = 0;
        } else if (keyword == "peak") {
            expectCount(words, 2);
            score_.peakDb = number(words[1], "peak");
            if (score_.peakDb > 0.0 || score_.peakDb < -40.0) fail("peak must be -40 … 0 dBFS");
        } else if (keyword == "reverb") {
            expectCount(words, 2);
            score_.reverb = number(words[1], "reverb");
            if (score_.reverb < 0.0 || score_.reverb > 1.0) fail("reverb must be 0 … 1");
        } else if (keyword == "instrument") {
            instrument(words);
        } else if (keyword == "pattern") {
            expectCount(words, 2);
            if (patterns_.count(words[1])) fail("pattern '" + words[1] + "' is defined twice");
            openPattern_ = true;
            openPatternName_ = words[1];
            patternStartLine_ = lineNumber_;
            current_ = Pattern{};
            lastBeats_ = 1.0;
        } else if (keyword == "at") {
            place(words);
        } else {
            fail("unknown keyword '" + keyword + "'");
        }
    }

    void instrument(const std::vector<std::string>& words) {
        if (words.size() < 3 || words.size() % 2 == 0) fail("write 'instrument <name> <timbre> [gain <g>] [pan <p>]'");
        if (instrumentIndex_.count(words[1])) fail("instrument '" + words[1] + "' is defined twice");
        const auto timbre = TIMBRES.find(words[2]);
        if (timbre == TIMBRES.end()) fail("unknown timbre '" + words[2] + "'");
        Instrument instrument{words[1], timbre->second};
        for (size_t i = 3; i < words.size(); i += 2) {
            if (words[i] == "gain") {
                instrument.gain = number(words[i + 1], "gain");
                if (instrument.gain < 0.0 || instrument.gain > 4.0) fail("gain must be 0 … 4");
            } else if (words[i] == "pan") {
                instrument.pan = number(words[i + 1], "pan");
                if (std::abs(instrument.pan) > 1.0) fail("pan must be -1 … 1");
            } else {
                fail("unknown instrument setting '" + words[i] + "'");
            }
        }
        instrumentIndex_[instrument.name] = static_cast<int>(score_.instruments.size());
        score_.instruments.push_back(instrument);
    }

    void patternLine(const std::vector<std::string>& words) {
        if (words.size() == 1 && words[0] == "end") {
            const double bars = current_.beats / score_.beatsPerBar;
            if (current_.beats <= 0.0 || std::abs(bars - std::round(bars)) > 1e-9) {
                fail("pattern '" + openPatternName_ + "' lasts " + formatBeats(current_.beats) +
                     " beats, not a whole number of " + std::to_string(score_.beatsPerBar) + "-beat bars");
            }
            patterns_[openPatternName_] = std::move(current_);
            openPattern_ = false;
            return;
        }
        for (const std::string& word : words) {
            if (word == "|") {
                const double bars = current_.beats / score_.beatsPerBar;
                if (std::abs(bars - std::round(bars)) > 1e-9) {
                    fail("bar line after " + formatBeats(current_.beats) + " beats, not at the end of a " +
                         std::to_string(score_.beatsPerBar) + "-beat bar");
                }
                continue;
            }
            current_.notes.push_back(note(word));
            current_.beats += current_.notes.back().beats;
        }
    }

    static std::string formatBeats(double beats) {
        std::ostringstream text;
        text << beats;
        return text.str();
    }

    /// `<head>[:<beats>][@<velocity>]`, head being `r`, a stroke, a chord `d4+a4` or a glide `a5~e6`.
    PatternNote note(const std::string& word) {
        PatternNote note;
        note.startBeat = current_.beats;
        std::string_view rest = word;
        const auto at = rest.find('@');
        if (at != std::string_view::npos) {
            note.velocity = number(rest.substr(at + 1), "velocity");
            if (note.velocity < 0.0 || note.velocity > 2.0) fail("velocity must be 0 … 2 in '" + word + "'");
            rest = rest.substr(0, at);
        }
        const auto colon = rest.find(':');
        if (colon != std::string_view::npos) {
            lastBeats_ = number(rest.substr(colon + 1), "duration");
            if (lastBeats_ <= 0.0 || lastBeats_ > 64.0) fail("duration must be above 0 and at most 64 beats in '" + word + "'");
            rest = rest.substr(0, colon);
        }
        note.beats = lastBeats_;
        if (rest == "r") {
            note.isRest = true;
        } else if (const auto stroke = STROKES.find(rest); stroke != STROKES.end()) {
            note.stroke = stroke->second;
            current_.hasStrokes = true;
        } else if (const auto tilde = rest.find('~'); tilde != std::string_view::npos) {
            note.chord.push_back(pitch(rest.substr(0, tilde), word));
            note.glideTo = pitch(rest.substr(tilde + 1), word);
            current_.hasPitches = true;
        } else {
            while (true) {
                const auto plus = rest.find('+');
                note.chord.push_back(pitch(rest.substr(0, plus), word));
                if (plus == std::string_view::npos) break;
                rest = rest.substr(plus + 1);
            }
            current_.hasPitches = true;
        }
        return note;
    }

    /// A pitch name: letter, optional '#' or 'b', octave 0 … 8 (a4 = 440 Hz, MIDI 69).
    int pitch(std::string_view name, const std::string& word) const {
        static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        if (name.size() < 2 || name.size() > 3 || name[0] < 'a' || name[0] > 'g') fail("unknown note '" + word + "'");
        int semitone = SEMITONES[name[0] - 'a'];
        size_t next = 1;
        if (name[next] == '#') {
            ++semitone;
            ++next;
        } else if (name[next] == 'b' && name.size() == 3) {
            --semitone;
            ++next;
        }
        if (next != name.size() - 1 || name[next] < '0' || name[next] > '8') fail("unknown note '" + word + "'");
        return (name[next] - '0' + 1) * 12 + semitone;
    }

    /// `at <bar> <instrument> <pattern>[^<semitones>][*<count>] …`: the patterns one after another.
    void place(const std::vector<std::string>& words) {
        if (words.size() < 4) fail("write 'at <bar> <instrument> <pattern> …'");
        const int bar = wholeNumber(words[1], "bar");
        if (bar < 1 || bar > MAX_BARS) fail("bars count from 1 to " + std::to_string(MAX_BARS));
        const auto instrument = instrumentIndex_.find(words[2]);
        if (instrument == instrumentIndex_.end()) fail("unknown instrument '" + words[2] + "'");
        const bool isDrum = score_.instruments[instrument->second].timbre == Timbre::HAND_DRUM;
        double beat = static_cast<double>(bar - 1) * score_.beatsPerBar;
        for (size_t i = 3; i < words.size(); ++i) {
            std::string name = words[i];
            int repeats = 1;
            int transpose = 0;
            if (const auto times = name.find('*'); times != std::string::npos) {
                repeats = wholeNumber(std::string_view(name).substr(times + 1), "repeat count");
                if (repeats < 1) fail("repeat count must be at least 1 in '" + words[i] + "'");
                name.erase(times);
            }
            if (const auto caret = name.find('^'); caret != std::string::npos) {
                transpose = wholeNumber(std::string_view(name).substr(caret + 1), "transposition");
                name.erase(caret);
            }
            const auto found = patterns_.find(name);
            if (found == patterns_.end()) fail("unknown pattern '" + name + "'");
            const Pattern& pattern = found->second;
            if (isDrum && pattern.hasPitches) fail("drum '" + words[2] + "' cannot play the pitches of pattern '" + name + "'");
            if (!isDrum && pattern.hasStrokes) fail("'" + words[2] + "' cannot play the drum strokes of pattern '" + name + "'");
            if (isDrum && transpose != 0) fail("drum pattern '" + name + "' cannot be transposed");
            for (int r = 0; r < repeats; ++r) {
                for (const PatternNote& note : pattern.notes) addNote(instrument->second, beat, note, transpose, words[i]);
                beat += pattern.beats;
            }
        }
        lastBeat_ = std::max({lastBeat_, beat, static_cast<double>(score_.loopBars) * score_.beatsPerBar});
        if (score_.loops() && beat > static_cast<double>(score_.loopBars) * score_.beatsPerBar + 1e-9) {
            fail("'" + words[2] + "' plays past the end of the " + std::to_string(score_.loopBars) + "-bar loop");
        }
    }

    void addNote(int instrument, double offset, const PatternNote& note, int transpose, const std::string& word) {
        if (note.isRest) return;
        auto hz = [&](int midi) {
            if (midi + transpose < 12 || midi + transpose > 120) fail("'" + word + "' transposes a note out of range");
            return midiToHz(midi + transpose);
        };
        NoteEvent event;
        event.instrument = instrument;
        event.startBeat = offset + note.startBeat;
        event.beats = note.beats;
        event.velocity = note.velocity;
        event.stroke = note.stroke;
        if (note.stroke != DrumStroke::NONE) {
            score_.notes.push_back(event);
            return;
        }
        for (int midi : note.chord) {
            event.fromHz = hz(midi);
            event.toHz = note.glideTo >= 0 ? hz(note.glideTo) : event.fromHz;
            score_.notes.push_back(event);
        }
    }

    std::string_view text_;
    Score score_;
    int lineNumber_ = 0;
    std::map<std::string, int, std::less<>> instrumentIndex_;
    std::map<std::string, Pattern, std::less<>> patterns_;
    bool openPattern_ = false;
    std::string openPatternName_;
    int patternStartLine_ = 0;
    Pattern current_;
    double lastBeats_ = 1.0;
    double lastBeat_ = 0.0;
};

}  // namespace

engine::Result<Score> ScoreParser::parse(std::string_view text, const std::string& fileName) {
    try {
        return Parser(text, fileName).run();
    } catch (const ScoreFault& fault) {
        return engine::fail(fault.message);
    }
}

engine::Result<Score> ScoreParser::parseFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return engine::fail(path + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

}  // namespace Tavrino
