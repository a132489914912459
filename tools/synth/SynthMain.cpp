// tavrino_synth: renders one score of the game's music or sounds to a WAV file.
//   tavrino_synth <score file> <output.wav>
// A fault in the score stops it with one line naming the file and line, and no output file.
#include <cstdio>
#include <exception>

#include "tools/synth/ScoreParser.h"
#include "tools/synth/ScoreRenderer.h"
#include "tools/synth/WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavrino_synth <score file> <output.wav>\n");
        return 2;
    }
    try {
        const Tavrino::Score score = Tavrino::ScoreParser::parseFile(argv[1]);
        Tavrino::WavWriter::write(Tavrino::ScoreRenderer::render(score), argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
