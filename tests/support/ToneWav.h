#pragma once

#include <string>

namespace test {

/// The bytes of a mono 16-bit PCM WAV file holding a 440 Hz sine of the given length, sample
/// rate and amplitude (0 to 1), for tests that need a real sound file.
std::string toneWav(double seconds, unsigned sampleRate, double amplitude);

}  // namespace test
