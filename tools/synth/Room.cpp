#include "tools/synth/Room.h"

namespace Tavrino {

namespace {

// Mutually prime delays near 25–31 ms keep the echoes from ringing at one pitch.
constexpr int COMB_DELAYS[] = {1116, 1188, 1277, 1356};
constexpr int ALL_PASS_DELAYS[] = {556, 441};
// About 0.8 s to fade by 60 dB: a warm room, not a hall.
constexpr float FEEDBACK = 0.78f;
// Each pass through a comb loses some highs, so the echo is darker than the sound.
constexpr float DAMPING = 0.35f;
constexpr float ALL_PASS_GAIN = 0.5f;

}  // namespace

Room::Room(int spread) {
    for (int delay : COMB_DELAYS) combs_.push_back(Comb{std::vector<float>(static_cast<std::size_t>(delay + spread))});
    for (int delay : ALL_PASS_DELAYS) allPasses_.push_back(AllPass{std::vector<float>(static_cast<std::size_t>(delay + spread))});
}

float Room::process(float input) {
    float sum = 0.0f;
    for (Comb& comb : combs_) {
        const float delayed = comb.line[comb.position];
        comb.damped = delayed * (1.0f - DAMPING) + comb.damped * DAMPING;
        comb.line[comb.position] = input + comb.damped * FEEDBACK;
        comb.position = (comb.position + 1) % comb.line.size();
        sum += delayed;
    }
    float output = sum * 0.25f;
    for (AllPass& pass : allPasses_) {
        const float delayed = pass.line[pass.position];
        const float fed = output + delayed * ALL_PASS_GAIN;
        pass.line[pass.position] = fed;
        pass.position = (pass.position + 1) % pass.line.size();
        output = delayed - fed * ALL_PASS_GAIN;
    }
    return output;
}

}  // namespace Tavrino
