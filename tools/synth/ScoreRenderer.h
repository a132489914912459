#pragma once

#include <vector>

#include "tools/synth/Score.h"

namespace Tavrino {

/// A stereo render at `NoteSynth::SAMPLE_RATE`, full scale ±1.
struct StereoSound {
    std::vector<float> left;
    std::vector<float> right;

    size_t frameCount() const { return left.size(); }
};

/// Plays a score into a stereo sound. A looping score renders exactly its loop length, with
/// every note's ring and the room's echo that run past the end folded back onto the start, so
/// the last sample joins the first as any two neighbouring samples do. A one-shot score
/// renders until its last sound has died away. Either is scaled so its loudest sample sits at
/// the score's peak level. The same score gives the same samples on every run.
class ScoreRenderer {
public:
    static StereoSound render(const Score& score);
};

}  // namespace Tavrino
