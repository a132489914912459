#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

/// Sound and music playback on SDL_mixer. Every file is decoded whole into memory (MP3 or WAV,
/// read through FileUtils) and cached by asset path; each play takes one of `CHANNEL_COUNT`
/// mixer channels, so short sounds overlap and a looped track plays without a gap.
///
/// A play id names one play, not a channel: once a play has ended or was stopped, its id
/// refers to nothing, and using it leaves whatever plays later on the same channel alone.
///
/// The mixer library is loaded and the device opened on first use, not at start-up. When the
/// library cannot be loaded the game runs silent (the library is named once under `--verbose`);
/// when the device cannot be opened (no sound card, no audio driver) one warning is printed and
/// the game runs silent too: `play` returns `INVALID_ID` and every other call does nothing. A
/// file that is missing or cannot be decoded plays nothing either; it is named once under
/// `--verbose`. Main thread only.
class AudioEngine {
public:
    /// Never the id of a play: what `play` returns when nothing plays.
    static constexpr int INVALID_ID = -1;
    /// Sounds that can play at once; a play beyond them is dropped.
    static constexpr int CHANNEL_COUNT = 32;

    /// The game's engine, on the mixer library the system installs.
    static AudioEngine& getInstance();

    /// An engine on the mixer library `mixerLibrary` (a file name the dynamic loader looks up,
    /// or a path). The device is the process's: only one engine may have it open at a time.
    explicit AudioEngine(std::string mixerLibrary);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    /// Opens the device unless it is open or has already failed since the last `end`. True
    /// when sound can play.
    bool init();

    /// Decodes the file into the cache now, so its first play does not wait for the decoder.
    void preload(std::string_view assetPath);
    /// Starts the file once or looped for ever at `volume` (0 silent, 1 full; clamped).
    /// The play's id, or INVALID_ID when nothing plays (no device, a bad file, every channel
    /// busy).
    int play(std::string_view assetPath, bool loop = false, float volume = 1.0f);
    void stop(int playId);
    /// Holds the play where it is; `resume` continues it. A held play keeps its channel.
    void pause(int playId);
    void resume(int playId);
    /// 0 silent, 1 full; clamped.
    void setVolume(int playId, float volume);
    /// The play's volume, 0 to 1 in steps of 1/128; 0 for an id that names no play.
    float getVolume(int playId) const;
    /// Whether the play is sounding now: started, not held, not stopped, not at its end.
    bool isPlaying(int playId) const;
    /// Whether the play is held by `pause` or `pauseAll`.
    bool isPaused(int playId) const;

    /// Holds every play (the application went to the background).
    void pauseAll();
    /// Continues what `pauseAll` held; a play held by its own `pause` stays held.
    void resumeAll();
    void stopAll();

    /// Drops the file from the cache, stopping its plays; the next play decodes it again.
    void uncache(std::string_view assetPath);

    /// Stops everything, frees the cache and closes the device. The program calls it at exit;
    /// a later call that needs the device opens it again.
    void end();

private:
    struct ChunkDeleter {
        void (*freeChunk)(Mix_Chunk*) = nullptr;
        void operator()(Mix_Chunk* chunk) const { freeChunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    struct Channel {
        int playId = INVALID_ID;
        bool heldByPause = false;
        bool heldByPauseAll = false;
    };

    enum class Device { CLOSED, OPEN, FAILED };

    /// The channel of a play that still owns it, or -1.
    int channelOf(int playId) const;
    /// The decoded file, loading it on first use; null when it cannot be played.
    Mix_Chunk* chunkFor(std::string_view assetPath);
    int nextPlayId(int channel);

    std::string mixerLibraryName_;
    /// Looked up on the first `init` and kept from then on; null until it is found.
    std::unique_ptr<const MixerLibrary> mixer_;
    Device device_ = Device::CLOSED;
    /// Null entries remember files that failed, so a bad file is read and named only once.
    std::map<std::string, ChunkPtr, std::less<>> chunks_;
    std::array<Channel, CHANNEL_COUNT> channels_;
    /// Kept across `end`, so ids from before a reopen never match a later play.
    int playSerial_ = 0;
};

}  // namespace engine
