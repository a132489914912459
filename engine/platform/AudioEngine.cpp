#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerLibrary.h"

namespace engine {

namespace {

constexpr std::string_view AREA = "AUDIO";
constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// About 23 ms at 44.1 kHz: short enough that a sound starts with its event.
constexpr int BUFFER_SAMPLES = 1024;

static_assert(FileUtils::MAX_FILE_SIZE <= INT_MAX, "SDL reads memory sizes as int");

int toMixerVolume(float volume) {
    // Written so that NaN, too, becomes silence.
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

Mix_Chunk* decode(const MixerLibrary& mixer, std::string_view assetPath) {
    Result<FileUtils::Data> bytes = FileUtils::getInstance().getDataFromFile(assetPath);
    if (!bytes) {
        Log::diagnosticOnce(AREA, bytes.error());
        return nullptr;
    }
    if (bytes->empty()) {
        Log::diagnosticOnce(AREA, std::string(assetPath) + ": empty file");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!source) {
        Log::diagnosticOnce(AREA, std::string(assetPath) + ": " + SDL_GetError());
        return nullptr;
    }
    // Closed here rather than by the loader: SDL_mixer 2.6 leaks the source when a file is
    // shorter than its format probe.
    Mix_Chunk* chunk = mixer.loadWavRw(source, 0);
    SDL_RWclose(source);
    if (!chunk) Log::diagnosticOnce(AREA, std::string(assetPath) + ": cannot decode: " + Mix_GetError());
    return chunk;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine(MixerLibrary::DEFAULT_NAME);
    return engine;
}

AudioEngine::AudioEngine(std::string mixerLibrary) : mixerLibraryName_(std::move(mixerLibrary)) {}

AudioEngine::~AudioEngine() {
    // A run that ends without `end` still frees its decoded sounds.
    end();
}

bool AudioEngine::init() {
    if (device_ == Device::OPEN) return true;
    if (device_ == Device::FAILED) return false;
    if (!mixer_) {
        Result<std::unique_ptr<const MixerLibrary>> mixer = MixerLibrary::load(mixerLibraryName_);
        if (!mixer) {
            device_ = Device::FAILED;
            Log::diagnostic(AREA, "no SDL_mixer, the game runs without sound: " + mixer.error());
            return false;
        }
        mixer_ = std::move(*mixer);
    }
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
    } else if (mixer_->openAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_SAMPLES) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!error.empty()) {
        device_ = Device::FAILED;
        Log::warning(AREA, "no audio device, the game runs without sound: " + error);
        return false;
    }
    if ((mixer_->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::diagnostic(AREA, std::string("no MP3 decoder: ") + Mix_GetError());
    }
    mixer_->allocateChannels(CHANNEL_COUNT);
    // SDL_mixer marks a paused channel with the tick count of the pause, and a count of 0
    // reads as "not paused": a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    device_ = Device::OPEN;
    return true;
}

void AudioEngine::preload(std::string_view assetPath) {
    if (init()) chunkFor(assetPath);
}

int AudioEngine::play(std::string_view assetPath, bool loop, float volume) {
    if (!init()) return INVALID_ID;
    Mix_Chunk* chunk = chunkFor(assetPath);
    if (!chunk) return INVALID_ID;
    // The channel is chosen here rather than by the mixer so that its volume is set before the
    // first sample is mixed.
    const int channel = mixer_->groupAvailable(-1);
    if (channel < 0) {
        Log::diagnostic(AREA, std::string(assetPath) + ": every channel is busy, not played");
        return INVALID_ID;
    }
    assert(channel < CHANNEL_COUNT);
    mixer_->volume(channel, toMixerVolume(volume));
    if (mixer_->playChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::diagnostic(AREA, std::string(assetPath) + ": " + Mix_GetError());
        return INVALID_ID;
    }
    channels_[channel] = Channel{nextPlayId(channel)};
    // The music's track changes are what a recorded run checks.
    if (loop) Log::diagnostic(AREA, "looping " + std::string(assetPath));
    return channels_[channel].playId;
}

void AudioEngine::stop(int playId) {
    const int channel = channelOf(playId);
    if (channel < 0) return;
    mixer_->haltChannel(channel);
    channels_[channel] = Channel{};
}

void AudioEngine::pause(int playId) {
    const int channel = channelOf(playId);
    if (channel < 0) return;
    mixer_->pause(channel);
    channels_[channel].heldByPause = true;
}

void AudioEngine::resume(int playId) {
    const int channel = channelOf(playId);
    if (channel < 0) return;
    mixer_->resume(channel);
    channels_[channel].heldByPause = false;
    channels_[channel].heldByPauseAll = false;
}

void AudioEngine::setVolume(int playId, float volume) {
    const int channel = channelOf(playId);
    if (channel >= 0) mixer_->volume(channel, toMixerVolume(volume));
}

float AudioEngine::getVolume(int playId) const {
    const int channel = channelOf(playId);
    return channel >= 0 ? static_cast<float>(mixer_->volume(channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

bool AudioEngine::isPlaying(int playId) const {
    const int channel = channelOf(playId);
    return channel >= 0 && mixer_->playing(channel) && !mixer_->paused(channel);
}

bool AudioEngine::isPaused(int playId) const {
    const int channel = channelOf(playId);
    return channel >= 0 && mixer_->playing(channel) && mixer_->paused(channel);
}

void AudioEngine::pauseAll() {
    if (device_ != Device::OPEN) return;
    for (Channel& channel : channels_) {
        if (channel.playId != INVALID_ID) channel.heldByPauseAll = true;
    }
    mixer_->pause(-1);
}

void AudioEngine::resumeAll() {
    if (device_ != Device::OPEN) return;
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        Channel& state = channels_[channel];
        if (!state.heldByPauseAll) continue;
        state.heldByPauseAll = false;
        if (!state.heldByPause) mixer_->resume(channel);
    }
}

void AudioEngine::stopAll() {
    if (device_ != Device::OPEN) return;
    mixer_->haltChannel(-1);
    channels_.fill(Channel{});
}

void AudioEngine::uncache(std::string_view assetPath) {
    // Freeing a chunk halts the channels that play it.
    auto found = chunks_.find(assetPath);
    if (found != chunks_.end()) chunks_.erase(found);
}

void AudioEngine::end() {
    // Sounds are decoded and played only while the device is open, so a closed or failed
    // device has nothing to free.
    if (device_ == Device::OPEN) {
        mixer_->haltChannel(-1);
        chunks_.clear();
        channels_.fill(Channel{});
        mixer_->closeAudio();
        mixer_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = Device::CLOSED;
}

int AudioEngine::channelOf(int playId) const {
    if (playId < 0) return -1;
    const int channel = playId % CHANNEL_COUNT;
    return channels_[channel].playId == playId ? channel : -1;
}

Mix_Chunk* AudioEngine::chunkFor(std::string_view assetPath) {
    auto found = chunks_.find(assetPath);
    if (found == chunks_.end()) {
        found = chunks_.emplace(std::string(assetPath), ChunkPtr(decode(*mixer_, assetPath), {mixer_->freeChunk})).first;
    }
    return found->second.get();
}

int AudioEngine::nextPlayId(int channel) {
    // The channel is the id's remainder, so an id finds its channel without a search; the
    // serial wraps long before the id would overflow.
    if (playSerial_ >= std::numeric_limits<int>::max() / CHANNEL_COUNT) playSerial_ = 0;
    return playSerial_++ * CHANNEL_COUNT + channel;
}

}  // namespace engine
