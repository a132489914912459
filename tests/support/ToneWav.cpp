/*
 * Builds a WAV in memory: a 44-byte header whose sizes follow from the sample count, then the
 * samples, with each number written lowest byte first.
 */
#include "tests/support/ToneWav.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace test {

namespace {

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string toneWav(double seconds, unsigned sampleRate, double amplitude) {
    const auto samples = static_cast<std::uint32_t>(seconds * sampleRate);
    std::string wav = "RIFF";
    // Counts what follows this field: 36 header bytes plus two per sample, so 8000 samples give
    // 16036.
    putLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // mono
    putLittleEndian(wav, sampleRate, 4);
    putLittleEndian(wav, sampleRate * 2, 4);
    putLittleEndian(wav, 2, 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double sample = amplitude * std::sin(2 * std::numbers::pi * 440 * i / sampleRate);
        // Going through the signed type keeps the two's complement bits: -1 becomes 0xffff.
        putLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32767)), 2);
    }
    return wav;
}

}  // namespace test
