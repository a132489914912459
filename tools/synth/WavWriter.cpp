/*
 * Builds a whole WAV file in memory from a stereo sound, then hands the bytes to the engine in a
 * single write. The helpers append to one growing byte vector, so the order of the calls is the
 * layout of the file: a 44-byte header, then the samples with left and right interleaved. The
 * header goes first and its sizes come from the frame count, so they must agree with what the
 * sample loop appends afterwards.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/WholeFile.h"
#include "tools/synth/NoteSynth.h"

namespace Tavrino {

namespace {

void putText(std::vector<char>& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

/// WAV fields are little-endian whatever the machine.
void putLittleEndian(std::vector<char>& bytes, std::uint32_t value, int size) {
    // Takes the low byte first: 44100 is 0xAC44 and goes out as 44 AC.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Clamping comes before scaling so that a sample beyond full scale sticks at the limit instead of
// wrapping round: 1.5 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
std::int16_t toPcm(float sample) {
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(value);
}

}  // namespace

engine::Result<> WavWriter::write(const StereoSound& sound, const std::string& path) {
    constexpr std::uint32_t CHANNELS = 2;
    constexpr std::uint32_t BYTES_PER_SAMPLE = 2;
    const auto dataSize = static_cast<std::uint32_t>(sound.frameCount() * CHANNELS * BYTES_PER_SAMPLE);
    std::vector<char> bytes;
    bytes.reserve(44 + dataSize);
    putText(bytes, "RIFF");
    // The RIFF size leaves out the eight bytes of the tag and of the size itself, hence 36 and not
    // 44.
    putLittleEndian(bytes, 36 + dataSize, 4);
    putText(bytes, "WAVEfmt ");
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2);  // PCM
    putLittleEndian(bytes, CHANNELS, 2);
    putLittleEndian(bytes, NoteSynth::SAMPLE_RATE, 4);
    putLittleEndian(bytes, NoteSynth::SAMPLE_RATE * CHANNELS * BYTES_PER_SAMPLE, 4);
    putLittleEndian(bytes, CHANNELS * BYTES_PER_SAMPLE, 2);
    putLittleEndian(bytes, 8 * BYTES_PER_SAMPLE, 2);
    putText(bytes, "data");
    putLittleEndian(bytes, dataSize, 4);
    for (size_t i = 0; i < sound.frameCount(); ++i) {
        putLittleEndian(bytes, static_cast<std::uint16_t>(toPcm(sound.left[i])), 2);
        putLittleEndian(bytes, static_cast<std::uint16_t>(toPcm(sound.right[i])), 2);
    }
    // Whole or not at all: the asset build takes a file that is there for a finished one.
    if (engine::Result<> written = engine::writeWholeFile(path, std::string_view(bytes.data(), bytes.size())); !written) {
        return engine::fail(path + ": cannot be written (" + written.error() + ")");
    }
    return {};
}

}  // namespace Tavrino
