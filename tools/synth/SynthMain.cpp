// tavrino-synth: renders one score of the game's music or sounds to a WAV file (usage in HELP
// below). A fault in the score stops it with one line naming the file and line, and no output file.
#include "engine/core/Arguments.h"
#include "tools/synth/ScoreParser.h"
#include "tools/synth/ScoreRenderer.h"
#include "tools/synth/WavWriter.h"

namespace {

const char* const HELP = R"(Usage: tavrino-synth SCORE OUTPUT.wav

Renders a score of the game's music or sounds (the format is in tools/synth/README.md) to a
WAV file.

Exit status: 0 rendered, 1 a score that cannot be read or rendered (one line naming the file
and its line) or a WAV file that cannot be written, 2 bad arguments.
)";

}  // namespace

int main(int argc, char** argv) {
    return engine::runTool("tavrino-synth", HELP, argc, argv, [](engine::Arguments& arguments) -> engine::Result<int> {
        const std::string score = arguments.positional("score");
        const std::string output = arguments.positional("output file");
        arguments.finish();
        engine::Result<Tavrino::Score> parsed = Tavrino::ScoreParser::parseFile(score);
        if (!parsed) return engine::fail(parsed.error());
        if (engine::Result<> written = Tavrino::WavWriter::write(Tavrino::ScoreRenderer::render(*parsed), output);
            !written) {
            return engine::fail(written.error());
        }
        return 0;
    });
}
