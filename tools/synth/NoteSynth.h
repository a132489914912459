#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Score.h"

namespace Tavrino {

/// Makes the sound of one note of one timbre: mono samples at `SAMPLE_RATE`, full scale 1.
/// Every timbre opens with a soft attack (no click) and ends at silence.
class NoteSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// `seconds` is the note's written length; the result runs on for the timbre's own ring or
    /// release. `seed` picks the noise of plucks, breath and drums, so a render repeats exactly.
    static std::vector<float> render(Timbre timbre, const NoteEvent& note, double seconds, std::uint32_t seed);
};

}  // namespace Tavrino
