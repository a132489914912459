#pragma once

#include <string>

#include "engine/core/Result.h"
#include "tools/synth/ScoreRenderer.h"

namespace Tavrino {

/// Writes a stereo sound as a 16-bit PCM WAV file at `NoteSynth::SAMPLE_RATE`.
class WavWriter {
public:
    /// Writes the file whole or not at all; a failure names `path`.
    static engine::Result<> write(const StereoSound& sound, const std::string& path);
};

}  // namespace Tavrino
