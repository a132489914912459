// Every tool of ours answers the same way: --help prints its usage on stdout with exit status 0,
// a wrong command line one line on stderr with 2, a file it cannot use one line naming the file
// with 1.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run of a tool left behind. A status of -1 means no ordinary exit was seen, and since
// the tests expect only 0, 1 or 2, it fails each of them.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ToolConvention : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown removes the folder
        // after each.
        folder = fs::temp_directory_path() / ("tavrino-tools-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The shell splits the arguments into words, as they are not quoted; the tool's path and the
    // two output files are quoted, so spaces in them do no harm. Each run overwrites "out" and
    // "err", hence both are read back before returning.
    ToolRun run(const std::string& tool, const std::string& arguments) {
        const std::string command = "'" + tool + "' " + arguments + " >'" + (folder / "out").string() + "' 2>'" +
                                    (folder / "err").string() + "'";
        ToolRun result;
        int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = contents(folder / "out");
        result.err = contents(folder / "err");
        return result;
    }

    fs::path folder;
};

struct Tool {
    const char* name;
    const char* path;
    /// A command line naming a file that does not exist, and that file.
    std::string missingFile;
    // What the error line must contain. It can differ from the argument: the linter is given
    // /no/such/pack and has to name /no/such/pack/packspec.json.
    std::string named;
};

// Apart from the missing file, a row's command line has to be well formed, or the tool would
// answer 2 where 1 is expected.
const Tool TOOLS[] = {
    {"tavrino-sim", TAVRINO_SIM, "/no/such/level.json", "/no/such/level.json"},
    {"tavrino-level-compiler", TAVRINO_LEVEL_COMPILER, "/no/such.level out.json", "/no/such.level"},
    {"tavrino-level-linter", TAVRINO_LEVEL_LINTER, "/no/such/pack", "/no/such/pack/packspec.json"},
    {"tavrino-atlas-packer", TAVRINO_ATLAS_PACKER, "--output sheet.plist /no/such/frame.png", "/no/such/frame.png"},
    {"tavrino-contact-sheet", TAVRINO_CONTACT_SHEET, ". sheets /no/such/assets.txt", "/no/such/assets.txt"},
    {"tavrino-synth", TAVRINO_SYNTH, "/no/such/tune.score out.wav", "/no/such/tune.score"},
    {"tavrino-picture-decoder", TAVRINO_PICTURE_DECODER, "/no/such/picture.png out.pixels", "/no/such/picture.png"},
};

/// One line: text ending in its only newline.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST_F(ToolConvention, HelpPrintsTheUsageAndSucceeds) {
    for (const Tool& tool : TOOLS) {
        ToolRun help = run(tool.path, "--help");
        EXPECT_EQ(help.status, 0) << tool.name;
        // Searching backwards from position 0 can match only at the start, so this checks a
        // prefix: later text gives npos, not 0.
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + tool.name, 0), 0u) << tool.name << ": " << help.out;
        EXPECT_EQ(help.err, "") << tool.name;
    }
}

TEST_F(ToolConvention, AWrongCommandLineGivesOneLineAndTwo) {
    for (const Tool& tool : TOOLS) {
        // The empty string runs the tool with no arguments at all.
        for (const char* wrong : {"", "--no-such-option x y z"}) {
            ToolRun misuse = run(tool.path, wrong);
            EXPECT_EQ(misuse.status, 2) << tool.name << " " << wrong << ": " << misuse.err;
            EXPECT_TRUE(oneLine(misuse.err)) << tool.name << " " << wrong << ": " << misuse.err;
        }
    }
}

TEST_F(ToolConvention, AFileItCannotUseGivesOneLineNamingItAndOne) {
    for (const Tool& tool : TOOLS) {
        ToolRun bad = run(tool.path, tool.missingFile);
        EXPECT_EQ(bad.status, 1) << tool.name << ": " << bad.err;
        EXPECT_TRUE(oneLine(bad.err)) << tool.name << ": " << bad.err;
        EXPECT_NE(bad.err.find(tool.named), std::string::npos) << tool.name << ": " << bad.err;
    }
}

// Unlike a missing file, /dev/zero opens and reads without error, so a failed open cannot produce
// the answer expected here. The run has no time limit: a tool that kept reading would hang the
// test instead of failing it.
TEST_F(ToolConvention, TheLevelToolsReadOnlyRegularFiles) {
    // A device never ends: read whole, it would grow without bound.
    struct Case {
        const char* name;
        const char* path;
        const char* arguments;
    };
    const Case cases[] = {
        {"tavrino-sim", TAVRINO_SIM, "/dev/zero"},
        {"tavrino-level-compiler", TAVRINO_LEVEL_COMPILER, "/dev/zero out.json"},
    };
    for (const Case& c : cases) {
        ToolRun bad = run(c.path, c.arguments);
        // The command line itself is valid, so the refusal counts as an unusable file, 1, and not
        // as misuse, 2.
        EXPECT_EQ(bad.status, 1) << c.name << ": " << bad.err;
        EXPECT_TRUE(oneLine(bad.err)) << c.name << ": " << bad.err;
        EXPECT_NE(bad.err.find("/dev/zero"), std::string::npos) << c.name << ": " << bad.err;
    }
}

}  // namespace
