#include "tools/synth/ScoreRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/synth/NoteSynth.h"
#include "tools/synth/Room.h"

namespace Tavrino {

namespace {

constexpr double RATE = NoteSynth::SAMPLE_RATE;
// Room for the echo of a one-shot sound to die away before it is trimmed.
constexpr double ONE_SHOT_TAIL_SECONDS = 1.5;
// Below this a one-shot sound's tail counts as silence (about -80 dBFS).
constexpr float SILENCE = 1e-4f;
constexpr size_t END_FADE_FRAMES = 220;

std::uint32_t noteSeed(size_t index) {
    // Any fixed spread of seeds will do; each note gets its own noise.
    return static_cast<std::uint32_t>(index * 2654435761u + 12345u);
}

size_t frameOf(double seconds) { return static_cast<size_t>(std::llround(seconds * RATE)); }

void addRoom(StereoSound& sound, double wet, bool loops) {
    Room leftRoom(0);
    Room rightRoom(23);
    std::vector<float> leftEcho(sound.frameCount());
    std::vector<float> rightEcho(sound.frameCount());
    // A loop goes through the room twice and keeps the second pass, whose echo at the start is
    // the echo of the loop's own end.
    for (int pass = 0; pass < (loops ? 2 : 1); ++pass) {
        for (size_t i = 0; i < sound.frameCount(); ++i) {
            leftEcho[i] = leftRoom.process(sound.left[i]);
            rightEcho[i] = rightRoom.process(sound.right[i]);
        }
    }
    for (size_t i = 0; i < sound.frameCount(); ++i) {
        sound.left[i] += static_cast<float>(wet) * leftEcho[i];
        sound.right[i] += static_cast<float>(wet) * rightEcho[i];
    }
}

void scaleToPeak(StereoSound& sound, double peakDb) {
    float peak = 0.0f;
    for (size_t i = 0; i < sound.frameCount(); ++i) peak = std::max({peak, std::abs(sound.left[i]), std::abs(sound.right[i])});
    if (peak <= 0.0f) return;
    const float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak;
    for (size_t i = 0; i < sound.frameCount(); ++i) {
        sound.left[i] *= gain;
        sound.right[i] *= gain;
    }
}

void trimSilentTail(StereoSound& sound) {
    size_t end = sound.frameCount();
    while (end > 0 && std::abs(sound.left[end - 1]) < SILENCE && std::abs(sound.right[end - 1]) < SILENCE) --end;
    end = std::min(sound.frameCount(), end + END_FADE_FRAMES);
    sound.left.resize(end);
    sound.right.resize(end);
    const size_t fade = std::min(END_FADE_FRAMES, end);
    for (size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        sound.left[end - 1 - i] *= gain;
        sound.right[end - 1 - i] *= gain;
    }
}

}  // namespace

StereoSound ScoreRenderer::render(const Score& score) {
    const double secondsPerBeat = score.secondsPerBeat();
    std::vector<std::vector<float>> voices;
    voices.reserve(score.notes.size());
    size_t lastFrame = 0;
    for (size_t i = 0; i < score.notes.size(); ++i) {
        const NoteEvent& note = score.notes[i];
        voices.push_back(NoteSynth::render(score.instruments[static_cast<size_t>(note.instrument)].timbre, note,
                                           note.beats * secondsPerBeat, noteSeed(i)));
        lastFrame = std::max(lastFrame, frameOf(note.startBeat * secondsPerBeat) + voices.back().size());
    }

    const size_t frames = score.loops()
        ? frameOf(static_cast<double>(score.loopBars) * score.beatsPerBar * secondsPerBeat)
        : lastFrame + frameOf(ONE_SHOT_TAIL_SECONDS);
    StereoSound sound{std::vector<float>(frames), std::vector<float>(frames)};
    for (size_t i = 0; i < score.notes.size(); ++i) {
        const NoteEvent& note = score.notes[i];
        const Instrument& instrument = score.instruments[static_cast<size_t>(note.instrument)];
        // Constant-power panning, scaled so that a centred note keeps its level in each channel.
        const double angle = (instrument.pan + 1.0) * std::numbers::pi / 4.0;
        const double level = instrument.gain * note.velocity * std::numbers::sqrt2;
        const float leftGain = static_cast<float>(level * std::cos(angle));
        const float rightGain = static_cast<float>(level * std::sin(angle));
        const size_t start = frameOf(note.startBeat * secondsPerBeat);
        const std::vector<float>& voice = voices[i];
        for (size_t j = 0; j < voice.size(); ++j) {
            // A loop's ring past its end sounds again at its start.
            const size_t frame = (start + j) % frames;
            sound.left[frame] += leftGain * voice[j];
            sound.right[frame] += rightGain * voice[j];
        }
    }
    if (score.reverb > 0.0) addRoom(sound, score.reverb, score.loops());
    scaleToPeak(sound, score.peakDb);
    if (!score.loops()) trimSilentTail(sound);
    return sound;
}

}  // namespace Tavrino
