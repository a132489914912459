#pragma once

#include <string>

namespace Tavrino {

/// The owner of the game's one music track and the gate for its sound effects. It keeps the
/// player's two switches (music, sounds) in the user data store and remembers which track
/// should be playing while music is off, so that switching music on starts the right one.
/// The switches mute; the music and effects volumes of `Settings` scale what plays beside them.
/// Playback is the engine's AudioEngine; a file that cannot be played gives silence, no error.
/// Main thread only.
class AudioManager {
public:
    /// Keys of the two switches in the user data store (ints, rotation 0, default 1).
    static constexpr const char* MUSIC_ENABLED = "music_enabled";
    static constexpr const char* SOUNDS_ENABLED = "sound_enabled";

    /// The game's manager, made on first use. A separate manager is for tests.
    static AudioManager& getInstance();

    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    /// Makes `file` the current track, at `volume` times the music volume setting. With music on, a different track playing is stopped and
    /// `file` starts, while asking for the current track again leaves it running; with music
    /// off, the file is remembered and starts when music is switched on.
    void playMusic(const std::string& file, bool loop = true, float volume = 1.0f);
    /// Plays the file once when sounds are on, at `volume` times the effects volume setting;
    /// otherwise nothing. The engine's play id, or -1 when nothing plays.
    int playSound(const std::string& file, float volume = 1.0f);

    /// Holds the current track (the lose screen) until `resumeMusic`.
    void pauseMusic();
    /// Releases the hold of `pauseMusic`; the track continues when music is on.
    void resumeMusic();
    /// Holds every sound and the music (the application went to the background); the
    /// switches and the hold of `pauseMusic` are not touched.
    void pauseAll();
    /// Continues the current track after `pauseAll` when music and sounds are both on and the
    /// track is not held by `pauseMusic`. Sounds cut by `pauseAll` are not continued.
    void resumeAll();

    /// The player's switches; each is stored and flushed at once.
    void setMusicEnabled(bool enabled);
    void setSoundsEnabled(bool enabled);
    bool isMusicEnabled() const { return musicEnabled_; }
    bool areSoundsEnabled() const { return soundsEnabled_; }

    /// Gives the current track the music volume setting in force now: the game's manager does it
    /// whenever a setting changes, so a slider moved on the settings screen is heard at once.
    void applyVolumes();

    /// Reads both switches from the store (on when never stored). Starts, stops, pauses and
    /// resumes nothing.
    void restore();

    /// The engine's play id of the current track, -1 for none.
    int getMusicId() const { return musicId_; }
    /// The track that should be playing; empty before the first `playMusic`.
    const std::string& getMusicFile() const { return musicFile_; }
    bool isMusicPaused() const { return musicPaused_; }

private:
    static void storeSwitch(const char* key, bool enabled);
    /// The volume a track asked for at `volume` plays at now.
    static float musicVolumeFor(float volume);

    bool soundsEnabled_ = true;
    bool musicEnabled_ = false;
    /// Set while the track is held by `pauseMusic` or by music being switched off.
    bool musicPaused_ = false;
    /// Set when a track was asked for while music was off.
    bool musicPending_ = false;
    int musicId_ = -1;
    std::string musicFile_;
    /// The volume the current track was asked for at, before the music volume setting.
    float musicFileVolume_ = 1.0f;
};

}  // namespace Tavrino
