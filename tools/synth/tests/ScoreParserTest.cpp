/*
 * Feeds score text to the parser and compares the notes or the fault message that come back. Most
 * bodies are put after a shared header, so a test spells out just the lines it is about, and the
 * line numbers in the messages count the header too. One test follows a small score through the
 * notation, one runs a table of faults, and the last covers a path that cannot be read.
 */
#include "tools/synth/ScoreParser.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavrino {
namespace {

// Both tests that use this depend on its contents: two bars of 4 beats give the loop 8 beats, and
// the table needs one pitched instrument and one drum. A line added here shifts every line number
// expected in the fault table.
constexpr const char* HEADER = "tempo 120\nmeter 4\nloop 2\ninstrument lead flute gain 0.5 pan -0.5\ninstrument drum handdrum\n";

// Hands back the whole Result, so a caller can take either the value or the error.
engine::Result<Score> parse(const std::string& body) {
    return ScoreParser::parse(std::string(HEADER) + body, "tune.score");
}

TEST(ScoreParser, PlacesPatternsInTimeWithChordsGlidesTranspositionAndRepeats) {
    // Bar one adds up to 1 + 0.5 + 0.5 + 2 = 4 beats, where the bar line stands. In bar two the
    // last rest takes over the glide's 2 beats, which fills the bar.
    const Score score = parse(
        "pattern a\n"
        "  a4:1 c5+e5:0.5 r r:2 | e5~a5:2@0.5 r\n"
        "end\n"
        "pattern beat\n"
        "  dum:2 tek\n"
        "end\n"
        "at 1 lead a^12\n"
        "at 1 drum beat*2\n").value();
    ASSERT_EQ(score.instruments.size(), 2u);
    EXPECT_EQ(score.instruments[0].timbre, Timbre::FLUTE);
    EXPECT_DOUBLE_EQ(score.instruments[0].gain, 0.5);
    EXPECT_DOUBLE_EQ(score.instruments[0].pan, -0.5);
    // Four notes from the lead (a4, the two chord tones and the glide) and two strokes in each of
    // two repeats; rests add none. The lead's notes come first because its line does: the list
    // follows placement, not time, so the drum stroke at index 4 starts before the glide at index
    // 3.
    ASSERT_EQ(score.notes.size(), 8u);
    const NoteEvent& first = score.notes[0];
    EXPECT_DOUBLE_EQ(first.startBeat, 0.0);
    EXPECT_DOUBLE_EQ(first.fromHz, 880.0);  // a4 an octave up
    EXPECT_NEAR(score.notes[1].fromHz, 1046.50, 0.01);  // c6, chord tone one
    EXPECT_NEAR(score.notes[2].fromHz, 1318.51, 0.01);  // e6, chord tone two, same onset
    EXPECT_DOUBLE_EQ(score.notes[2].startBeat, 1.0);
    const NoteEvent& glide = score.notes[3];
    EXPECT_DOUBLE_EQ(glide.startBeat, 4.0);  // the first rest took the previous duration, 0.5 beats
    EXPECT_DOUBLE_EQ(glide.beats, 2.0);
    EXPECT_NEAR(glide.toHz, 1760.0, 1e-9);
    EXPECT_DOUBLE_EQ(glide.velocity, 0.5);
    EXPECT_EQ(score.notes[4].stroke, DrumStroke::DUM);
    EXPECT_EQ(score.notes[5].stroke, DrumStroke::TEK);
    EXPECT_DOUBLE_EQ(score.notes[5].startBeat, 2.0);
    // The second repeat starts at beat 4, and tek comes 2 beats into the pattern.
    EXPECT_DOUBLE_EQ(score.notes[7].startBeat, 6.0);  // the second repeat
}

// The line named depends on the fault: a pattern without an end is reported where it opens (6),
// one of the wrong length at its 'end' (8). In the last case the body's own tempo and loop count,
// not the header's: 1000 bars of 4 beats at 3 s each are 12000 s, far over the limit.
TEST(ScoreParser, NamesFileAndLineOfEachFault) {
    struct Case {
        const char* body;
        const char* message;
    };
    // The header takes lines 1–5, so the body starts on line 6.
    const Case cases[] = {
        {"tempi 90\n", "tune.score:6: unknown keyword 'tempi'"},
        {"tempo fast\n", "tune.score:6: tempo 'fast' is not a number"},
        {"instrument x kazoo\n", "tune.score:6: unknown timbre 'kazoo'"},
        {"pattern a\n  a4 h4 c4 d4\nend\n", "tune.score:7: unknown note 'h4'"},
        {"pattern a\n  a4 b4 c4\nend\n", "tune.score:8: pattern 'a' lasts 3 beats, not a whole number of 4-beat bars"},
        {"pattern a\n  a4:3 | b4 c4 d4 e4\nend\n", "tune.score:7: bar line after 3 beats, not at the end of a 4-beat bar"},
        {"pattern a\n  a4:4\n", "tune.score:6: pattern 'a' has no 'end'"},
        {"pattern a\n  a4:4\nend\nat 1 lead b\n", "tune.score:9: unknown pattern 'b'"},
        {"pattern a\n  a4:4\nend\nat 1 oboe a\n", "tune.score:9: unknown instrument 'oboe'"},
        {"pattern a\n  a4:4\nend\nat 2 lead a*2\n", "tune.score:9: 'lead' plays past the end of the 2-bar loop"},
        {"pattern a\n  a4:4\nend\nat 1 drum a\n", "tune.score:9: drum 'drum' cannot play the pitches of pattern 'a'"},
        {"pattern a\n  a4:4@3\nend\n", "tune.score:7: velocity must be 0 … 2 in 'a4:4@3'"},
        {"pattern a\n  a4:4\nend\n", "tune.score:8: the score plays no notes"},
        {"loop 100000\n", "tune.score:6: a loop lasts 1 … 1000 bars"},
        {"pattern a\n  a4:4\nend\nmeter 3\n", "tune.score:9: 'meter' must come before the first pattern"},
        {"tempo 20\nloop 1000\npattern a\n  a4:4\nend\nat 1 lead a\n", "tune.score:11: the score lasts longer than 600 s"},
    };
    for (const Case& c : cases) {
        // All cases share one check, so the trace is what tells which body failed.
        SCOPED_TRACE(c.body);
        EXPECT_EQ(parse(c.body).error(), c.message);
    }
}

// With no text read there is no line to name, so the message carries the path alone.
TEST(ScoreParser, NamesAnUnreadableFile) {
    EXPECT_EQ(ScoreParser::parseFile("/nonexistent/tune.score").error(), "/nonexistent/tune.score: cannot be read");
}

}  // namespace
}  // namespace Tavrino
