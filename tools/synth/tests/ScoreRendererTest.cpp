#include "tools/synth/ScoreRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/synth/NoteSynth.h"
#include "tools/synth/ScoreParser.h"

namespace Tavrino {
namespace {

float peakOf(const StereoSound& sound) {
    float peak = 0.0f;
    for (size_t i = 0; i < sound.frameCount(); ++i) peak = std::max({peak, std::abs(sound.left[i]), std::abs(sound.right[i])});
    return peak;
}

float peakBetween(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// One bar at 120 bpm (2 s); a string plucked on its last beat rings on past the loop's end.
constexpr const char* LAST_BEAT_PLUCK =
    "tempo 120\nloop 1\npeak -6\nreverb 0.3\ninstrument oud pluck\n"
    "pattern p\n  r:3 a3:1\nend\nat 1 oud p\n";

TEST(ScoreRenderer, LoopLastsExactlyItsBarsAndFoldsItsRingOntoTheStart) {
    const StereoSound sound = ScoreRenderer::render(ScoreParser::parse(LAST_BEAT_PLUCK, "loop.score").value());
    ASSERT_EQ(sound.frameCount(), static_cast<size_t>(2 * NoteSynth::SAMPLE_RATE));
    // The first beat holds no note of its own: all it sounds is the ring from the loop's end.
    EXPECT_GT(peakBetween(sound.left, 0, 2000), 0.01f);
    const size_t last = sound.frameCount() - 1;
    for (const std::vector<float>* channel : {&sound.left, &sound.right}) {
        const float join = std::abs((*channel)[0] - (*channel)[last]);
        const float step = std::abs((*channel)[last] - (*channel)[last - 1]);
        EXPECT_LE(join, 4.0f * step + 1e-4f);
    }
}

TEST(ScoreRenderer, OneShotEndsInSilenceAtItsPeakLevel) {
    const Score score = ScoreParser::parse(
        "tempo 120\nonce\npeak -4\nreverb 0.2\ninstrument chime bell\npattern p\n  a5:1 e6:3\nend\nat 1 chime p\n",
        "chime.score").value();
    const StereoSound sound = ScoreRenderer::render(score);
    EXPECT_NEAR(peakOf(sound), std::pow(10.0, -4.0 / 20.0), 1e-6);
    ASSERT_GT(sound.frameCount(), 0u);
    EXPECT_EQ(sound.left.back(), 0.0f);
    EXPECT_LT(std::abs(sound.left.front()), 1e-3f);
    // Trimmed once its ring has died away, not padded with seconds of silence.
    EXPECT_LT(sound.frameCount(), static_cast<size_t>(5 * NoteSynth::SAMPLE_RATE));
}

TEST(ScoreRenderer, SameScoreGivesTheSameSamples) {
    const std::string text =
        "tempo 100\nloop 1\ninstrument drum handdrum\ninstrument flute flute\n"
        "pattern beat\n  dum sh ka tek\nend\npattern tune\n  d5:2 e5~f#5\nend\n"
        "at 1 drum beat\nat 1 flute tune\n";
    const StereoSound first = ScoreRenderer::render(ScoreParser::parse(text, "a.score").value());
    const StereoSound second = ScoreRenderer::render(ScoreParser::parse(text, "a.score").value());
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.right, second.right);
}

}  // namespace
}  // namespace Tavrino
