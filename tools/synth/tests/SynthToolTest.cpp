// The synthesiser as the build runs it: a bad score stops the build with one line that
// names the file and line, and leaves no output behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestFolder.h"

namespace {

struct SynthRun {
    // Stays at -1 when the command could not be started, a value no real exit status has, so it
    // cannot pass for a result of the tool.
    int exitCode = -1;
    std::string output;
};

SynthRun runSynth(const std::string& score, const std::string& wav) {
    // Errors are joined to standard output, so an empty output means that the tool was silent on
    // both. The quotes keep a path with spaces in one argument.
    const std::string command = std::string(TAVRINO_SYNTH) + " '" + score + "' '" + wav + "' 2>&1";
    SynthRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // Comes after the loop has read to the end of the output, so the tool is not cut off while
    // still writing. The status is in wait form, and the exit code has to be taken out of it.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SynthTool : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the tool is started.
        std::ofstream(path) << text;
        return path.string();
    }

    // GoogleTest builds a new fixture for each test, so the tests do not share this object.
    Tavrino::testing::TestFolder folder_{"tavrino-synth"};
};

TEST_F(SynthTool, StopsOnABadScoreWithOneLineNamingFileAndLine) {
    // The unknown note q4 stands on the fifth line, which the expected message names.
    const std::string score = write("bad.score", "tempo 90\nloop 1\ninstrument lead flute\npattern a\n  a4 b4 q4 c5\nend\n");
    const std::string wav = (folder_ / "bad.wav").string();
    const SynthRun run = runSynth(score, wav);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.output, "tavrino-synth: " + score + ":5: unknown note 'q4'\n");
    EXPECT_FALSE(std::filesystem::exists(wav));
}

TEST_F(SynthTool, WritesAStereoWavOfTheLoop) {
    // One bar of four beats at 120 bpm lasts 2 s, which makes 352800 bytes of samples.
    const std::string score = write("good.score", "tempo 120\nloop 1\ninstrument lead flute\npattern a\n  a4:4\nend\nat 1 lead a\n");
    const std::string wav = (folder_ / "good.wav").string();
    const SynthRun run = runSynth(score, wav);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
    // 44-byte header, then 2 s of 16-bit stereo at 44.1 kHz.
    ASSERT_TRUE(std::filesystem::exists(wav));
    EXPECT_EQ(std::filesystem::file_size(wav), 44u + 2u * 44100u * 4u);
}

}  // namespace
