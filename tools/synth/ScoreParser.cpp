/*
 * Turns the text of a score into a `Score`: instruments, render settings and a flat list of notes
 * in beats and hertz. `Parser` reads line by line. Outside a pattern a line is a directive;
 * between `pattern` and `end` it is a row of notes gathered in `current_`. A closed pattern adds
 * nothing to the score until an `at` line places it, which is when transposition, repeats and
 * pitch range are worked out. Instruments and patterns must therefore stand above the `at` lines
 * that use them. The first fault ends the parse and comes back as the error, with file name and
 * line number.
 */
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

/// A note of a pattern before it is placed: pitches as MIDI numbers so that a pattern can be
/// transposed where it is played.
struct PatternNote {
    // Counted from the start of the pattern; `addNote` adds the beat at which the pattern is
    // placed.
    double startBeat = 0.0;
    double beats = 1.0;
    std::vector<int> chord;  ///< one MIDI note per chord tone; empty for a rest or a stroke
    // -1 cannot be mistaken for a pitch, since the lowest that `pitch` returns is 11, for `cb0`.
    int glideTo = -1;        ///< MIDI note the (single) pitch glides to, -1 for none
    double velocity = 1.0;
    DrumStroke stroke = DrumStroke::NONE;
    bool isRest = false;
};

// The two flags record what kinds of note were read, so that `place` can match a pattern to an
// instrument without going through its notes. Rests set neither, so a pattern of rests alone suits
// a drum as well as a pitched instrument.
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

// `std::less<>` lets `find` take the `string_view` that `note` cuts out of a word, without
// building a `std::string` first.
const std::map<std::string, DrumStroke, std::less<>> STROKES = {
    {"dum", DrumStroke::DUM}, {"tek", DrumStroke::TEK}, {"ka", DrumStroke::KA}, {"sh", DrumStroke::SHAKE}};

// Bounds that keep a mistyped number from asking for gigabytes of samples.
constexpr int MAX_BARS = 1000;
constexpr double MAX_SECONDS = 600.0;

// Equal temperament from a4 = MIDI 69 = 440 Hz: twelve steps up double the frequency, so 81 gives
// 880 Hz and 57 gives 220 Hz.
double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

using engine::fail;
using engine::Result;

// Holds the state of one parse, and `run` is to be called once: it moves the finished score out,
// and line counter, patterns and instrument names are not reset.
class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : text_(text) { score_.fileName = fileName; }

    Result<Score> run() {
        std::istringstream lines{std::string(text_)};
        std::string line;
        while (std::getline(lines, line)) {
            ++lineNumber_;
            // A comment begins with a '#' that starts a word; inside a word it is a sharp.
            for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
                // In `f#4 # lead` the first '#' follows a letter and stays as a sharp; the second
                // follows a space, so the line is cut there.
                if (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))) {
                    line.erase(hash);
                    break;
                }
            }
            std::vector<std::string> words = split(line);
            // Lines that are blank or hold only a comment are skipped after they were counted, so
            // reported line numbers match the text.
            if (words.empty()) continue;
            // While a pattern is open its lines go to `patternLine` alone, so a directive written
            // before `end` is read as a note and refused.
            if (Result<> read = openPattern_ ? patternLine(words) : directive(words); !read) return fail(read.error());
        }
        // Reported at the line that opened the pattern, as the end of the text would not show
        // which one was left open.
        if (openPattern_) return fault(patternStartLine_, "pattern '" + openPatternName_ + "' has no 'end'");
        // Rests add no events, so a score that places only rests fails here too.
        if (score_.notes.empty()) return fault(lineNumber_, "the score plays no notes");
        // Checked only after the last line because `tempo` may stand anywhere, even below the `at`
        // lines, and the last one given sets the length of the whole piece. At 100 beats per
        // minute a beat lasts 0.6 s, so 600 s allow 1000 beats.
        if (lastBeat_ * score_.secondsPerBeat() > MAX_SECONDS) {
            return fault(lineNumber_, "the score lasts longer than " + std::to_string(static_cast<int>(MAX_SECONDS)) + " s");
        }
        return std::move(score_);
    }

private:
    engine::Failure fault(int line, const std::string& message) const {
        return fail(score_.fileName + ":" + std::to_string(line) + ": " + message);
    }
    engine::Failure fault(const std::string& message) const { return fault(lineNumber_, message); }

    static std::vector<std::string> split(const std::string& line) {
        std::istringstream stream(line);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) words.push_back(word);
        return words;
    }

    // The whole word must be a number: the `end` test refuses `1.5x`, and `isfinite` refuses `inf`
    // and `nan`, which `from_chars` accepts. An empty word fails as well, and so does a leading
    // plus sign.
    Result<double> number(std::string_view word, const std::string& what) const {
        double value = 0.0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            return fault(what + " '" + std::string(word) + "' is not a number");
        }
        return value;
    }

    Result<int> wholeNumber(std::string_view word, const std::string& what) const {
        const Result<double> value = number(word, what);
        if (!value) return fail(value.error());
        // Judged by value, not spelling, so `4.0` and `1e2` pass. The limit of a million comes
        // before the cast because converting a double that does not fit an `int` is undefined.
        if (*value != std::floor(*value) || std::abs(*value) > 1e6) {
            return fault(what + " '" + std::string(word) + "' is not a whole number");
        }
        return static_cast<int>(*value);
    }

    /// `word` as a number from `low` to `high`; `outside` is the fault when it lies beyond them.
    Result<double> numberWithin(std::string_view word, const std::string& what, double low, double high,
                                const std::string& outside) const {
        Result<double> value = number(word, what);
        // A word that is no number keeps its own fault from `number`; `outside` is used only for a
        // value that was read.
        if (value && (*value < low || *value > high)) return fault(outside);
        return value;
    }

    Result<int> wholeNumberWithin(std::string_view word, const std::string& what, int low, int high,
                                  const std::string& outside) const {
        Result<int> value = wholeNumber(word, what);
        if (value && (*value < low || *value > high)) return fault(outside);
        return value;
    }

    // `count` includes the keyword itself, so a directive with one value passes 2, and `once`
    // passes 1.
    Result<> expectCount(const std::vector<std::string>& words, size_t count) const {
        if (words.size() != count) {
            return fault("'" + words[0] + "' takes " + std::to_string(count - 1) + " value" + (count == 2 ? "" : "s"));
        }
        return {};
    }

    Result<> directive(const std::vector<std::string>& words) {
        const std::string& keyword = words[0];
        // Bar lines and loop ends are checked as patterns are read and placed.
        if ((keyword == "meter" || keyword == "loop" || keyword == "once") && !patterns_.empty()) {
            // Stored patterns were measured in the old meter: one of 4 beats fills a bar of 4 but
            // not a bar of 3. The test sees closed patterns only, which suffices because no
            // directive is read while one is open.
            return fault("'" + keyword + "' must come before the first pattern");
        }
        // `instrument` and `at` take a varying number of words, so they check their own counts
        // instead of using `expectCount`.
        if (keyword == "instrument") return instrument(words);
        if (keyword == "at") return place(words);
        if (keyword == "tempo") {
            if (Result<> count = expectCount(words, 2); !count) return count;
            Result<double> tempo = numberWithin(words[1], "tempo", 20.0, 400.0, "tempo must be 20 … 400 beats per minute");
            if (!tempo) return fail(tempo.error());
            score_.tempo = *tempo;
        } else if (keyword == "meter") {
            if (Result<> count = expectCount(words, 2); !count) return count;
            Result<int> meter = wholeNumberWithin(words[1], "meter", 1, 16, "meter must be 1 … 16 beats per bar");
            if (!meter) return fail(meter.error());
            score_.beatsPerBar = *meter;
        } else if (keyword == "loop") {
            if (Result<> count = expectCount(words, 2); !count) return count;
            Result<int> bars = wholeNumberWithin(words[1], "loop length", 1, MAX_BARS,
                                                 "a loop lasts 1 … " + std::to_string(MAX_BARS) + " bars");
            if (!bars) return fail(bars.error());
            score_.loopBars = *bars;
        } else if (keyword == "once") {
            if (Result<> count = expectCount(words, 1); !count) return count;
            // Cancels an earlier `loop`, since 0 bars means a one-shot sound.
            score_.loopBars = 0;
        } else if (keyword == "peak") {
            if (Result<> count = expectCount(words, 2); !count) return count;
            Result<double> peak = numberWithin(words[1], "peak", -40.0, 0.0, "peak must be -40 … 0 dBFS");
            if (!peak) return fail(peak.error());
            score_.peakDb = *peak;
        } else if (keyword == "reverb") {
            if (Result<> count = expectCount(words, 2); !count) return count;
            Result<double> reverb = numberWithin(words[1], "reverb", 0.0, 1.0, "reverb must be 0 … 1");
            if (!reverb) return fail(reverb.error());
            score_.reverb = *reverb;
        } else if (keyword == "pattern") {
            if (Result<> count = expectCount(words, 2); !count) return count;
            if (patterns_.count(words[1])) return fault("pattern '" + words[1] + "' is defined twice");
            openPattern_ = true;
            openPatternName_ = words[1];
            patternStartLine_ = lineNumber_;
            current_ = Pattern{};
            // Note lengths carry over from note to note, but not from one pattern to the next: a
            // first note without a length lasts one beat.
            lastBeats_ = 1.0;
        } else {
            return fault("unknown keyword '" + keyword + "'");
        }
        return {};
    }

    Result<> instrument(const std::vector<std::string>& words) {
        // Keyword, name and timbre make three words and each setting adds two, so a valid line has
        // an odd count. That guarantees that `words[i + 1]` exists in the loop below.
        if (words.size() < 3 || words.size() % 2 == 0) return fault("write 'instrument <name> <timbre> [gain <g>] [pan <p>]'");
        if (instrumentIndex_.count(words[1])) return fault("instrument '" + words[1] + "' is defined twice");
        const auto timbre = TIMBRES.find(words[2]);
        if (timbre == TIMBRES.end()) return fault("unknown timbre '" + words[2] + "'");
        Instrument instrument{words[1], timbre->second};
        for (size_t i = 3; i < words.size(); i += 2) {
            if (words[i] == "gain") {
                Result<double> gain = numberWithin(words[i + 1], "gain", 0.0, 4.0, "gain must be 0 … 4");
                if (!gain) return fail(gain.error());
                instrument.gain = *gain;
            } else if (words[i] == "pan") {
                Result<double> pan = numberWithin(words[i + 1], "pan", -1.0, 1.0, "pan must be -1 … 1");
                if (!pan) return fail(pan.error());
                instrument.pan = *pan;
            } else {
                return fault("unknown instrument setting '" + words[i] + "'");
            }
        }
        // The size before `push_back` is the index the new instrument gets. Instruments are only
        // ever appended, so indices already stored in notes stay valid.
        instrumentIndex_[instrument.name] = static_cast<int>(score_.instruments.size());
        score_.instruments.push_back(instrument);
        return {};
    }

    // Reads one line of the open pattern. `end` closes it only when it is the sole word on its
    // line; beside other words it is read as a note and refused.
    Result<> patternLine(const std::vector<std::string>& words) {
        if (words.size() == 1 && words[0] == "end") {
            const double bars = current_.beats / score_.beatsPerBar;
            // The tolerance absorbs rounding in the sum: ten notes of 0.1 beats add up to slightly
            // less than 1. An empty pattern needs its own test, as 0 beats would count as a whole
            // number of bars. Stored patterns thus fill whole bars, and the next one in an `at`
            // line starts on a bar line.
            if (current_.beats <= 0.0 || std::abs(bars - std::round(bars)) > 1e-9) {
                return fault("pattern '" + openPatternName_ + "' lasts " + formatBeats(current_.beats) +
                             " beats, not a whole number of " + std::to_string(score_.beatsPerBar) + "-beat bars");
            }
            // `current_` is left moved-from here; the next `pattern` directive assigns it afresh
            // before it is used again.
            patterns_[openPatternName_] = std::move(current_);
            openPattern_ = false;
            return {};
        }
        for (const std::string& word : words) {
            if (word == "|") {
                // A bar line only checks the position and takes no time. It is optional, and one
                // at the very start passes because 0 beats lie on a bar.
                const double bars = current_.beats / score_.beatsPerBar;
                if (std::abs(bars - std::round(bars)) > 1e-9) {
                    return fault("bar line after " + formatBeats(current_.beats) + " beats, not at the end of a " +
                                 std::to_string(score_.beatsPerBar) + "-beat bar");
                }
                continue;
            }
            Result<PatternNote> read = note(word);
            if (!read) return fail(read.error());
            current_.notes.push_back(*read);
            // Added after `note` has taken the old sum as the start of this note. A chord is one
            // `PatternNote`, so its length counts once.
            current_.beats += read->beats;
        }
        return {};
    }

    // A stream drops trailing zeros, so a message says 3.5 where `std::to_string` would give
    // 3.500000.
    static std::string formatBeats(double beats) {
        std::ostringstream text;
        text << beats;
        return text.str();
    }

    /// `<head>[:<beats>][@<velocity>]`, head being `r`, a stroke, a chord `d4+a4` or a glide `a5~e6`.
    Result<PatternNote> note(const std::string& word) {
        PatternNote note;
        note.startBeat = current_.beats;
        std::string_view rest = word;
        const auto at = rest.find('@');
        if (at != std::string_view::npos) {
            Result<double> velocity =
                numberWithin(rest.substr(at + 1), "velocity", 0.0, 2.0, "velocity must be 0 … 2 in '" + word + "'");
            if (!velocity) return fail(velocity.error());
            note.velocity = *velocity;
            rest = rest.substr(0, at);
        }
        const auto colon = rest.find(':');
        if (colon != std::string_view::npos) {
            Result<double> beats = number(rest.substr(colon + 1), "duration");
            if (!beats) return fail(beats.error());
            // The length is kept for the following notes, rests and strokes that give none:
            // `c4:0.5 d4 e4:2` lasts 0.5, 0.5 and 2 beats. Velocity is not kept and returns to 1
            // with each note.
            lastBeats_ = *beats;
            if (lastBeats_ <= 0.0 || lastBeats_ > 64.0) return fault("duration must be above 0 and at most 64 beats in '" + word + "'");
            rest = rest.substr(0, colon);
        }
        note.beats = lastBeats_;
        if (rest == "r") {
            note.isRest = true;
        } else if (const auto stroke = STROKES.find(rest); stroke != STROKES.end()) {
            note.stroke = stroke->second;
            current_.hasStrokes = true;
        } else if (const auto tilde = rest.find('~'); tilde != std::string_view::npos) {
            // Each side must be a single pitch name, so a chord cannot glide: `a5+c6~e6` fails on
            // `a5+c6`.
            Result<int> from = pitch(rest.substr(0, tilde), word);
            if (!from) return fail(from.error());
            Result<int> to = pitch(rest.substr(tilde + 1), word);
            if (!to) return fail(to.error());
            note.chord.push_back(*from);
            note.glideTo = *to;
            current_.hasPitches = true;
        } else {
            // A lone pitch is a chord of one tone: without a '+', `substr` takes the whole rest
            // and the loop ends after one round. `d4+a4` yields 62 and 69. A trailing '+' leaves
            // an empty name, which `pitch` refuses.
            while (true) {
                const auto plus = rest.find('+');
                Result<int> tone = pitch(rest.substr(0, plus), word);
                if (!tone) return fail(tone.error());
                note.chord.push_back(*tone);
                if (plus == std::string_view::npos) break;
                rest = rest.substr(plus + 1);
            }
            current_.hasPitches = true;
        }
        return note;
    }

    /// A pitch name: letter, optional '#' or 'b', octave 0 … 8 (a4 = 440 Hz, MIDI 69).
    Result<int> pitch(std::string_view name, const std::string& word) const {
        static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        if (name.size() < 2 || name.size() > 3 || name[0] < 'a' || name[0] > 'g') return fault("unknown note '" + word + "'");
        int semitone = SEMITONES[name[0] - 'a'];
        size_t next = 1;
        if (name[next] == '#') {
            ++semitone;
            // Stepping past the sharp may put `next` at the end of a two-letter name such as `a#`;
            // the length test below then fails before the character is read.
            ++next;
        } else if (name[next] == 'b' && name.size() == 3) {
            --semitone;
            ++next;
        }
        if (next != name.size() - 1 || name[next] < '0' || name[next] > '8') return fault("unknown note '" + word + "'");
        // The octave digit belongs to the letter, before the sharp or flat is applied: a4 is 5 *
        // 12 + 9 = 69, while `cb4` is 60 - 1 = 59, the same pitch as `b3`.
        return (name[next] - '0' + 1) * 12 + semitone;
    }

    /// `at <bar> <instrument> <pattern>[^<semitones>][*<count>] …`: the patterns one after another.
    Result<> place(const std::vector<std::string>& words) {
        if (words.size() < 4) return fault("write 'at <bar> <instrument> <pattern> …'");
        const Result<int> bar =
            wholeNumberWithin(words[1], "bar", 1, MAX_BARS, "bars count from 1 to " + std::to_string(MAX_BARS));
        if (!bar) return fail(bar.error());
        const auto instrument = instrumentIndex_.find(words[2]);
        if (instrument == instrumentIndex_.end()) return fault("unknown instrument '" + words[2] + "'");
        const bool isDrum = score_.instruments[instrument->second].timbre == Timbre::HAND_DRUM;
        // Bars count from 1 and beats from 0, so bar 3 in a meter of 4 starts at beat 8. Each `at`
        // line starts from its own bar, which lets several lines sound together.
        double beat = static_cast<double>(*bar - 1) * score_.beatsPerBar;
        for (size_t i = 3; i < words.size(); ++i) {
            std::string name = words[i];
            int repeats = 1;
            int transpose = 0;
            // The repeat count is cut off before the transposition, so the order in the word is
            // fixed: `riff^-5*2` plays `riff` twice, five semitones lower, while `riff*2^-5` fails
            // because `2^-5` is not a number.
            if (const auto times = name.find('*'); times != std::string::npos) {
                Result<int> count = wholeNumber(std::string_view(name).substr(times + 1), "repeat count");
                if (!count) return fail(count.error());
                repeats = *count;
                if (repeats < 1) return fault("repeat count must be at least 1 in '" + words[i] + "'");
                name.erase(times);
            }
            if (const auto caret = name.find('^'); caret != std::string::npos) {
                Result<int> semitones = wholeNumber(std::string_view(name).substr(caret + 1), "transposition");
                if (!semitones) return fail(semitones.error());
                transpose = *semitones;
                name.erase(caret);
            }
            const auto found = patterns_.find(name);
            if (found == patterns_.end()) return fault("unknown pattern '" + name + "'");
            const Pattern& pattern = found->second;
            // A pattern that mixes strokes and pitches is refused by one of these two tests
            // whatever the instrument.
            if (isDrum && pattern.hasPitches) return fault("drum '" + words[2] + "' cannot play the pitches of pattern '" + name + "'");
            if (!isDrum && pattern.hasStrokes) return fault("'" + words[2] + "' cannot play the drum strokes of pattern '" + name + "'");
            if (isDrum && transpose != 0) return fault("drum pattern '" + name + "' cannot be transposed");
            for (int r = 0; r < repeats; ++r) {
                for (const PatternNote& note : pattern.notes) {
                    if (Result<> added = addNote(instrument->second, beat, note, transpose, words[i]); !added) return added;
                }
                // Advances by the full length of the pattern, including rests at its end, so
                // repeats keep time.
                beat += pattern.beats;
            }
        }
        // The length is that of the patterns, not of the last sounding note, and for a loop at
        // least the whole loop. `run` holds it against the time limit.
        lastBeat_ = std::max({lastBeat_, beat, static_cast<double>(score_.loopBars) * score_.beatsPerBar});
        // Tested once the whole line is placed. Some notes are already in the score by then, but
        // the fault ends the parse and the score is not returned.
        if (score_.loops() && beat > static_cast<double>(score_.loopBars) * score_.beatsPerBar + 1e-9) {
            return fault("'" + words[2] + "' plays past the end of the " + std::to_string(score_.loopBars) + "-bar loop");
        }
        return {};
    }

    // Turns one pattern note into events of the score: none for a rest, one for a stroke, one per
    // tone for a chord. `offset` is the beat at which this repeat of the pattern starts.
    Result<> addNote(int instrument, double offset, const PatternNote& note, int transpose, const std::string& word) {
        if (note.isRest) return {};
        auto hz = [&](int midi) -> Result<double> {
            // Range is checked where a note is played, as only then is the transposition known.
            // The limits 12 and 120 are `c0` and `b#8`, so `cb0`, which `pitch` reads as 11, needs
            // a transposition upwards to pass.
            if (midi + transpose < 12 || midi + transpose > 120) return fault("'" + word + "' transposes a note out of range");
            return midiToHz(midi + transpose);
        };
        NoteEvent event;
        event.instrument = instrument;
        event.startBeat = offset + note.startBeat;
        event.beats = note.beats;
        event.velocity = note.velocity;
        event.stroke = note.stroke;
        if (note.stroke != DrumStroke::NONE) {
            // Both frequencies keep their default of 0, which marks a stroke as having no pitch.
            score_.notes.push_back(event);
            return {};
        }
        // The same `event` serves every tone; both frequencies are set anew in each round, so
        // nothing is left over from the tone before.
        for (int midi : note.chord) {
            Result<double> from = hz(midi);
            if (!from) return fail(from.error());
            event.fromHz = *from;
            if (note.glideTo >= 0) {
                // The target is transposed like the onset, so the interval of the glide stays the
                // same.
                Result<double> to = hz(note.glideTo);
                if (!to) return fail(to.error());
                event.toHz = *to;
            } else {
                event.toHz = event.fromHz;
            }
            score_.notes.push_back(event);
        }
        return {};
    }

    // Only a view: the caller's text must stay alive until `run` has copied it into its stream.
    std::string_view text_;
    Score score_;
    // Raised before a line is read, so the first line is 1.
    int lineNumber_ = 0;
    std::map<std::string, int, std::less<>> instrumentIndex_;
    std::map<std::string, Pattern, std::less<>> patterns_;
    bool openPattern_ = false;
    std::string openPatternName_;
    int patternStartLine_ = 0;
    Pattern current_;
    // Length in beats of the latest note, for notes that give none. Not to be confused with
    // `lastBeat_`, the position where the piece ends.
    double lastBeats_ = 1.0;
    double lastBeat_ = 0.0;
};

}  // namespace

engine::Result<Score> ScoreParser::parse(std::string_view text, const std::string& fileName) {
    // A new `Parser` for each call, so nothing carries over from one score to the next.
    return Parser(text, fileName).run();
}

engine::Result<Score> ScoreParser::parseFile(const std::string& path) {
    // Read in binary mode, a carriage return at the end of a line stays in the text, but `split`
    // treats it as white space.
    std::ifstream file(path, std::ios::binary);
    if (!file) return engine::fail(path + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    // The path serves as the file name, so it stands at the front of fault messages and in
    // `Score::fileName`.
    return parse(text.str(), path);
}

}  // namespace Tavrino
