#include "tools/synth/NoteSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Tavrino {

namespace {

constexpr double RATE = NoteSynth::SAMPLE_RATE;
constexpr double TWO_PI = 2.0 * std::numbers::pi;

/// The noise of every timbre: a small xorshift generator, the same sequence for the same seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

/// A one-pole low-pass filter; its cutoff may move from sample to sample.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(double cutoffHz) { coefficient_ = 1.0 - std::exp(-TWO_PI * cutoffHz / RATE); }
    double process(double input) {
        value_ += coefficient_ * (input - value_);
        return value_;
    }

private:
    double coefficient_ = 1.0;
    double value_ = 0.0;
};

/// Raised-cosine attack, hold until `holdEnd`, raised-cosine release to exactly zero: the shape
/// of the sustained timbres, with no corner that would click.
double sustainEnvelope(double t, double attack, double holdEnd, double release) {
    if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    if (t < holdEnd) return 1.0;
    if (t < holdEnd + release) return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - holdEnd) / release);
    return 0.0;
}

/// A short fade-in for the struck timbres, whose decay is their own.
double onset(double t, double attack) { return t < attack ? std::sin(0.5 * std::numbers::pi * t / attack) : 1.0; }

size_t sampleCount(double seconds) { return static_cast<size_t>(std::ceil(seconds * RATE)); }

/// Pitch at time t: an exponential glide from the onset pitch to the end pitch over the note.
double glidePitch(const NoteEvent& note, double t, double glideSeconds) {
    if (note.toHz == note.fromHz || glideSeconds <= 0.0) return note.fromHz;
    const double amount = std::clamp(t / glideSeconds, 0.0, 1.0);
    return note.fromHz * std::pow(note.toHz / note.fromHz, amount);
}

/// Karplus–Strong string: a noise burst circulating in a delay line of one period, averaged a
/// little on each pass. `t60` is how long the fundamental takes to fade by 60 dB.
std::vector<float> pluckedString(const NoteEvent& note, double seconds, Noise& noise, double brightnessHz, double t60) {
    const double ring = std::min(std::max(seconds, 0.4), 3.0 * t60) + 0.25;
    std::vector<float> out(sampleCount(ring));
    // The loop's delay is one period: the line's whole samples, half a sample in the averaging
    // and the rest in a first-order all-pass, so that high strings play in tune too.
    const double delay = RATE / note.fromHz - 0.5;
    size_t period = static_cast<size_t>(std::max(2.0, std::floor(delay)));
    if (delay - static_cast<double>(period) < 0.1 && period > 2) --period;
    const double fraction = std::max(0.1, delay - static_cast<double>(period));
    const double tuning = (1.0 - fraction) / (1.0 + fraction);
    std::vector<double> line(period);
    LowPass soften(brightnessHz);
    LowPass softenMore(brightnessHz);
    double mean = 0.0;
    for (double& sample : line) {
        sample = softenMore.process(soften.process(noise.next()));
        mean += sample;
    }
    mean /= static_cast<double>(period);
    for (double& sample : line) sample -= mean;
    const double loss = std::exp(std::log(0.001) / (t60 * note.fromHz));
    // Two poles: the pluck's noisy first period keeps its snap without a sizzle on top.
    LowPass body(6000.0);
    LowPass bodyTop(6000.0);
    double previous = 0.0;
    double tuningInput = 0.0;
    double tuningOutput = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t here = i % period;
        const double sample = line[here];
        const double averaged = loss * 0.5 * (sample + previous);
        previous = sample;
        const double tuned = tuning * averaged + tuningInput - tuning * tuningOutput;
        tuningInput = averaged;
        tuningOutput = tuned;
        line[here] = tuned;
        const double t = static_cast<double>(i) / RATE;
        out[i] = static_cast<float>(bodyTop.process(body.process(sample)) * onset(t, 0.003) * sustainEnvelope(t, 0.0, ring - 0.25, 0.25));
    }
    return out;
}

/// A sustained pitched voice from a few harmonics, with vibrato that sets in after `vibratoDelay`.
template <size_t N>
std::vector<float> harmonicVoice(const NoteEvent& note, double seconds, const std::array<double, N>& harmonics,
                                 double attack, double release, double vibratoDelay, double vibratoDepth,
                                 double vibratoHz) {
    std::vector<float> out(sampleCount(seconds + release));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double vibratoAmount = std::clamp((t - vibratoDelay) / 0.3, 0.0, 1.0);
        const double hz = glidePitch(note, t, seconds) * (1.0 + vibratoDepth * vibratoAmount * std::sin(TWO_PI * vibratoHz * t));
        phase += hz / RATE;
        phase -= std::floor(phase);
        double sample = 0.0;
        for (size_t k = 0; k < N; ++k) {
            // Harmonics fade out between 6 and 7 kHz rather than switch off, so a vibrato or
            // glide that carries one across the limit does not click.
            const double fade = std::clamp((7000.0 - static_cast<double>(k + 1) * hz) / 1000.0, 0.0, 1.0);
            if (fade > 0.0) sample += fade * harmonics[k] * std::sin(TWO_PI * static_cast<double>(k + 1) * phase);
        }
        out[i] = static_cast<float>(sample * sustainEnvelope(t, attack, seconds, release));
    }
    return out;
}

std::vector<float> flute(const NoteEvent& note, double seconds, Noise& noise) {
    std::vector<float> out =
        harmonicVoice(note, seconds, std::array{0.8, 0.18, 0.06, 0.02}, 0.06, 0.12, 0.22, 0.006, 5.2);
    // Breath: soft noise under the tone, a little stronger at the onset.
    LowPass breathLow(2500.0);
    LowPass breathHigh(500.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double band = breathLow.process(noise.next());
        const double breath = band - breathHigh.process(band);
        const double level = 0.06 * sustainEnvelope(t, 0.03, seconds, 0.12) + 0.08 * std::exp(-t / 0.05);
        out[i] += static_cast<float>(breath * level);
    }
    return out;
}

std::vector<float> reed(const NoteEvent& note, double seconds) {
    // Harmonic levels shaped by a formant near 1.2 kHz, as an oboe's reed and bore give them;
    // computed for the onset pitch and kept through glides.
    std::array<double, 12> harmonics{};
    double total = 0.0;
    for (size_t k = 0; k < harmonics.size(); ++k) {
        const double hz = static_cast<double>(k + 1) * note.fromHz;
        const double formant = std::exp(-std::pow((hz - 1200.0) / 800.0, 2.0));
        harmonics[k] = (0.5 / static_cast<double>(k + 1) + formant) * (hz < 6000.0 ? 1.0 : 0.0);
        total += harmonics[k];
    }
    for (double& level : harmonics) level *= 0.9 / total;
    return harmonicVoice(note, seconds, harmonics, 0.04, 0.1, 0.18, 0.005, 5.6);
}

std::vector<float> drone(const NoteEvent& note, double seconds) {
    constexpr double ATTACK = 0.8;
    constexpr double RELEASE = 1.0;
    constexpr std::array<std::pair<double, double>, 4> LAYERS = {
        {{1.0, 0.4}, {1.003, 0.3}, {0.997, 0.3}, {2.0, 0.12}}};
    std::vector<float> out(sampleCount(seconds + RELEASE));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double sample = 0.0;
        for (const auto& [ratio, level] : LAYERS) sample += level * std::sin(TWO_PI * note.fromHz * ratio * t);
        out[i] = static_cast<float>(sample * sustainEnvelope(t, std::min(ATTACK, seconds), seconds, RELEASE));
    }
    return out;
}

std::vector<float> handDrum(DrumStroke stroke, Noise& noise) {
    std::vector<float> out(sampleCount(stroke == DrumStroke::DUM ? 0.9 : 0.4));
    // Two poles on the noise's top keep the skin's hiss and the shaker soft, not sizzling.
    const double top = stroke == DrumStroke::DUM ? 1000.0 : stroke == DrumStroke::SHAKE ? 5000.0 : 3500.0;
    LowPass low(top);
    LowPass lower(top);
    LowPass high(stroke == DrumStroke::SHAKE ? 3000.0 : stroke == DrumStroke::KA ? 800.0 : 1500.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double lowNoise = lower.process(low.process(noise.next()));
        const double band = lowNoise - high.process(lowNoise);
        double sample = 0.0;
        switch (stroke) {
        case DrumStroke::DUM:
            // The skin's pitch drops as the stroke's energy spreads.
            phase += (65.0 + 55.0 * std::exp(-t / 0.03)) / RATE;
            sample = 0.9 * std::sin(TWO_PI * phase) * std::exp(-t / 0.22) + 0.2 * lowNoise * std::exp(-t / 0.01);
            break;
        case DrumStroke::TEK:
            phase += 380.0 / RATE;
            sample = 0.45 * std::sin(TWO_PI * phase) * std::exp(-t / 0.06) + 0.9 * band * std::exp(-t / 0.025);
            break;
        case DrumStroke::KA:
            phase += 250.0 / RATE;
            sample = 0.25 * std::sin(TWO_PI * phase) * std::exp(-t / 0.04) + 0.7 * band * std::exp(-t / 0.04);
            break;
        case DrumStroke::SHAKE:
            sample = 0.5 * band * std::exp(-std::max(0.0, t - 0.008) / 0.05);
            break;
        case DrumStroke::NONE: break;
        }
        const double attack = stroke == DrumStroke::SHAKE ? 0.008 : 0.002;
        out[i] = static_cast<float>(sample * onset(t, attack) * sustainEnvelope(t, 0.0, out.size() / RATE - 0.05, 0.05));
    }
    return out;
}

std::vector<float> bell(const NoteEvent& note, double seconds) {
    constexpr std::array<std::array<double, 3>, 5> PARTIALS = {{
        {1.0, 0.6, 1.4}, {2.0, 0.18, 0.9}, {2.76, 0.2, 0.6}, {4.07, 0.08, 0.35}, {5.4, 0.04, 0.25}}};  // ratio, level, decay s
    const double length = seconds + 1.4;
    std::vector<float> out(sampleCount(length));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double sample = 0.0;
        for (const auto& [ratio, level, decay] : PARTIALS) {
            if (ratio * note.fromHz < 8000.0) sample += level * std::exp(-t / decay) * std::sin(TWO_PI * ratio * note.fromHz * t);
        }
        out[i] = static_cast<float>(sample * onset(t, 0.004) * sustainEnvelope(t, 0.0, length - 0.1, 0.1));
    }
    return out;
}

std::vector<float> blip(const NoteEvent& note, double seconds) {
    const double length = seconds + 0.15;
    std::vector<float> out(sampleCount(length));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += glidePitch(note, t, 0.6 * seconds) / RATE;
        const double sample = 0.85 * std::sin(TWO_PI * phase) + 0.12 * std::sin(2.0 * TWO_PI * phase);
        out[i] = static_cast<float>(sample * onset(t, 0.005) * std::exp(-t / (0.35 * seconds + 0.03)) *
                                    sustainEnvelope(t, 0.0, length - 0.03, 0.03));
    }
    return out;
}

std::vector<float> brass(const NoteEvent& note, double seconds) {
    constexpr double RELEASE = 0.08;
    std::vector<float> out(sampleCount(seconds + RELEASE));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The vibrato grows the longer a note is held: a long last note wobbles comically.
        const double wobble = 0.03 * std::clamp((t - 0.25) / 0.5, 0.0, 1.0) * std::sin(TWO_PI * 6.0 * t);
        const double hz = glidePitch(note, t, seconds) * (1.0 + wobble);
        phase += hz / RATE;
        phase -= std::floor(phase);
        // One "wah" per note: the mute opens and closes the tone's brightness.
        const double wah = std::pow(std::sin(std::numbers::pi * std::clamp(t / seconds, 0.0, 1.0)), 1.5);
        const double cutoff = 1.2 * hz + 1500.0 * wah;
        double sample = 0.0;
        for (int k = 1; k * hz < 5000.0; ++k) {
            const double weight = 1.0 / (1.0 + std::pow(k * hz / cutoff, 4.0));
            sample += weight / k * std::sin(TWO_PI * k * phase);
        }
        out[i] = static_cast<float>(0.5 * sample * sustainEnvelope(t, 0.03, seconds, RELEASE));
    }
    return out;
}

std::vector<float> burst(const NoteEvent& note, Noise& noise) {
    std::vector<float> out(sampleCount(0.4));
    // Three poles on the noise: a puff, not a hiss.
    LowPass first(2000.0);
    LowPass second(2000.0);
    LowPass third(2000.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The puff darkens as it spreads.
        const double cutoff = 500.0 + 1500.0 * std::exp(-t / 0.05);
        first.setCutoff(cutoff);
        second.setCutoff(cutoff);
        third.setCutoff(cutoff);
        const double puff = third.process(second.process(first.process(noise.next()))) * std::exp(-t / 0.05);
        phase += note.fromHz * (1.0 + 0.5 * std::exp(-t / 0.04)) / RATE;
        const double thump = 0.6 * std::sin(TWO_PI * phase) * std::exp(-t / 0.08);
        out[i] = static_cast<float>((2.0 * puff + thump) * onset(t, 0.004) * sustainEnvelope(t, 0.0, 0.35, 0.05));
    }
    return out;
}

}  // namespace

std::vector<float> NoteSynth::render(Timbre timbre, const NoteEvent& note, double seconds, std::uint32_t seed) {
    Noise noise(seed);
    switch (timbre) {
    case Timbre::PLUCK: return pluckedString(note, seconds, noise, 3500.0, 1.4);
    case Timbre::BASS: return pluckedString(note, seconds, noise, 900.0, 1.2);
    case Timbre::FLUTE: return flute(note, seconds, noise);
    case Timbre::REED: return reed(note, seconds);
    case Timbre::DRONE: return drone(note, seconds);
    case Timbre::HAND_DRUM: return handDrum(note.stroke, noise);
    case Timbre::BELL: return bell(note, seconds);
    case Timbre::BLIP: return blip(note, seconds);
    case Timbre::BRASS: return brass(note, seconds);
    case Timbre::BURST: return burst(note, noise);
    }
    return {};
}

}  // namespace Tavrino
