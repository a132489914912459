#pragma once

#include <string>

#include "tools/synth/ScoreRenderer.h"

namespace Tavrino {

/// Writes a stereo sound as a 16-bit PCM WAV file at `NoteSynth::SAMPLE_RATE`.
class WavWriter {
public:
    /// Throws std::runtime_error naming `path` when the file cannot be written; a file that
    /// was begun is removed again.
    static void write(const StereoSound& sound, const std::string& path);
};

}  // namespace Tavrino
