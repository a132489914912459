// The built music and sounds, decoded the way the game decodes them (SDL_mixer, whole file
// into one chunk at the device's format): lengths, loop joins and levels.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace Tavrino {
namespace {

constexpr int RATE = 44100;
// -1 dBFS on a 16-bit scale.
const double ONE_DB_UNDER_FULL_SCALE = 32768.0 * std::pow(10.0, -1.0 / 20.0);

/// A decoded file as interleaved 16-bit stereo frames.
struct Decoded {
    std::vector<std::int16_t> samples;

    size_t frameCount() const { return samples.size() / 2; }
    int sample(size_t frame, int channel) const { return samples[frame * 2 + static_cast<size_t>(channel)]; }
    int peak() const {
        int peak = 0;
        for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak;
    }
};

/// Decodes through the game's own audio device, opened for each test and closed after it, as
/// the other audio tests expect to find it.
class AudioAssets : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::AudioEngine::getInstance().init()) << "run with SDL_AUDIODRIVER=dummy"; }
    void TearDown() override { engine::AudioEngine::getInstance().end(); }
};

std::optional<Decoded> decode(const std::string& assetPath) {
    // The game's device settings: 44.1 kHz, 16-bit, stereo.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    EXPECT_EQ(frequency, RATE);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    engine::Result<engine::FileUtils::Data> bytes = engine::FileUtils::getInstance().getDataFromFile(assetPath);
    if (!bytes) {
        ADD_FAILURE() << assetPath << " is missing from the asset tree";
        return std::nullopt;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV_RW(source, 1), Mix_FreeChunk);
    if (!chunk) {
        ADD_FAILURE() << assetPath << " does not decode: " << Mix_GetError();
        return std::nullopt;
    }
    Decoded decoded;
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    decoded.samples.assign(first, first + chunk->alen / sizeof(std::int16_t));
    return decoded;
}

struct MusicCase {
    const char* path;
    // The loop as its score writes it; the decoded file must last exactly this long, or the
    // encoder's delay or padding has crept into the loop as a gap.
    int bars;
    int beatsPerBar;
    double tempo;
};

const MusicCase MUSIC[] = {
    {"audio/menu.mp3", 24, 4, 88.0},
    {"audio/pharaoh.mp3", 32, 4, 116.0},
    {"audio/spread.mp3", 32, 4, 124.0},
};

TEST_F(AudioAssets, MusicDecodesToItsWholeLoopOfAtLeastAMinute) {
    for (const MusicCase& music : MUSIC) {
        SCOPED_TRACE(music.path);
        const std::optional<Decoded> decoded = decode(music.path);
        if (!decoded) continue;
        const double seconds = music.bars * music.beatsPerBar * 60.0 / music.tempo;
        EXPECT_GE(seconds, 60.0);
        EXPECT_EQ(decoded->frameCount(), static_cast<size_t>(std::llround(seconds * RATE)));
    }
}

TEST_F(AudioAssets, MusicJoinsItsEndToItsStartWithoutAClick) {
    // Within 1.5 ms either side of the join, the largest step between neighbouring samples:
    // the music's own movement there, which the step across the join must not exceed. Longer
    // spans take in drum onsets, whose steps would hide a click.
    constexpr size_t NEIGHBOURHOOD = 64;
    for (const MusicCase& music : MUSIC) {
        SCOPED_TRACE(music.path);
        const std::optional<Decoded> decoded = decode(music.path);
        if (!decoded) continue;
        const size_t frames = decoded->frameCount();
        ASSERT_GT(frames, 2 * NEIGHBOURHOOD);
        for (int channel = 0; channel < 2; ++channel) {
            SCOPED_TRACE(channel == 0 ? "left" : "right");
            int largestStep = 0;
            for (size_t i = 1; i < NEIGHBOURHOOD; ++i) {
                largestStep = std::max(largestStep, std::abs(decoded->sample(i, channel) - decoded->sample(i - 1, channel)));
                const size_t end = frames - i;
                largestStep = std::max(largestStep, std::abs(decoded->sample(end, channel) - decoded->sample(end - 1, channel)));
            }
            const int join = std::abs(decoded->sample(0, channel) - decoded->sample(frames - 1, channel));
            EXPECT_LE(join, largestStep);
            // The loop is not silent at the join, or a missing wrap would pass unseen.
            EXPECT_GT(largestStep, 16);
        }
    }
}

TEST_F(AudioAssets, MusicLeavesHeadroomForTheSoundsOverIt) {
    // Sounds peak near -4 dBFS; the music stays at least 2 dB under them.
    const double sixDecibelsUnder = 32768.0 * std::pow(10.0, -6.0 / 20.0);
    for (const MusicCase& music : MUSIC) {
        SCOPED_TRACE(music.path);
        const std::optional<Decoded> decoded = decode(music.path);
        if (!decoded) continue;
        EXPECT_LT(decoded->peak(), sixDecibelsUnder);
    }
}

TEST_F(AudioAssets, SoundsAreShortSoftEdgedAndPeakBelowMinusOneDecibel) {
    struct Case {
        const char* path;
        double longestSeconds;
    };
    const Case sounds[] = {
        {"audio/pick.mp3", 1.5},
        {"audio/ring.mp3", 3.0},
        {"audio/pop.mp3", 1.5},
        {"audio/trombone.mp3", 4.0},
    };
    // 1 % of full scale: an edge quieter than this does not click.
    constexpr int SOFT_EDGE = 328;
    for (const Case& sound : sounds) {
        SCOPED_TRACE(sound.path);
        const std::optional<Decoded> decoded = decode(sound.path);
        if (!decoded) continue;
        ASSERT_GT(decoded->frameCount(), 0u);
        EXPECT_LE(static_cast<double>(decoded->frameCount()) / RATE, sound.longestSeconds);
        EXPECT_LT(decoded->peak(), ONE_DB_UNDER_FULL_SCALE);
        // Loud enough to be heard over the music: within 6 dB of the ceiling.
        EXPECT_GT(decoded->peak(), ONE_DB_UNDER_FULL_SCALE / 2.0);
        const size_t last = decoded->frameCount() - 1;
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_LT(std::abs(decoded->sample(0, channel)), SOFT_EDGE);
            EXPECT_LT(std::abs(decoded->sample(last, channel)), SOFT_EDGE);
        }
    }
}

}  // namespace
}  // namespace Tavrino
