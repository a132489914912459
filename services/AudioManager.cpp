#include "services/AudioManager.h"

#include "engine/platform/AudioEngine.h"
#include "progress/UserDataHandler.h"
#include "services/Settings.h"

namespace Tavrino {

using engine::AudioEngine;

namespace {

/// The switches are stored without the extra rotation that guards money and progress.
constexpr int SWITCH_ROTATION = 0;

/// A volume setting as a share of full volume.
float volumeShare(const char* setting) { return static_cast<float>(Settings::getInstance().getNumber(setting)) / 100.0f; }

}  // namespace

AudioManager& AudioManager::getInstance() {
    static AudioManager instance;
    static const int listening = Settings::getInstance().addListener([](const Setting& changed) {
        if (changed.name == Settings::MUSIC_VOLUME) instance.applyVolumes();
    });
    static_cast<void>(listening);
    return instance;
}

float AudioManager::musicVolumeFor(float volume) { return volume * volumeShare(Settings::MUSIC_VOLUME); }

void AudioManager::applyVolumes() { AudioEngine::getInstance().setVolume(musicId_, musicVolumeFor(musicFileVolume_)); }

void AudioManager::playMusic(const std::string& file, bool loop, float volume) {
    if (musicEnabled_) {
        AudioEngine& audio = AudioEngine::getInstance();
        if (musicId_ != -1 && musicFile_ != file) {
            audio.stop(musicId_);
            musicId_ = -1;
        }
        if (musicFile_ != file) {
            musicId_ = audio.play(file, loop, musicVolumeFor(volume));
            // A track that has just started is not held, whatever held the one before it; a
            // stale hold would keep the new track silent after the next trip to the background.
            musicPaused_ = false;
        }
    }
    musicFile_ = file;
    musicFileVolume_ = volume;
    // A track that goes on takes the volume asked for now.
    applyVolumes();
    if (!musicEnabled_) musicPending_ = true;
}

int AudioManager::playSound(const std::string& file, float volume) {
    if (!soundsEnabled_) return AudioEngine::INVALID_ID;
    return AudioEngine::getInstance().play(file, false, volume * volumeShare(Settings::EFFECTS_VOLUME));
}

void AudioManager::pauseMusic() {
    musicPaused_ = true;
    AudioEngine::getInstance().pause(musicId_);
}

void AudioManager::resumeMusic() {
    musicPaused_ = false;
    if (musicEnabled_) AudioEngine::getInstance().resume(musicId_);
}

void AudioManager::pauseAll() { AudioEngine::getInstance().pauseAll(); }

void AudioManager::resumeAll() {
    // The sound switch decides as well as the music one: a player who silenced the game
    // expects it to come back from the background silent.
    if (musicEnabled_ && soundsEnabled_ && !musicPaused_) AudioEngine::getInstance().resume(musicId_);
}

void AudioManager::setMusicEnabled(bool enabled) {
    musicEnabled_ = enabled;
    storeSwitch(MUSIC_ENABLED, enabled);
    AudioEngine& audio = AudioEngine::getInstance();
    if (!enabled) {
        musicPaused_ = true;
        audio.pause(musicId_);
    } else if (musicPending_) {
        musicPending_ = false;
        // The held track gives way to the one asked for last; stopping it frees its channel,
        // which a track merely forgotten would keep for the rest of the run.
        audio.stop(musicId_);
        musicId_ = -1;
        const std::string file = musicFile_;
        musicFile_.clear();
        playMusic(file, true, musicFileVolume_);
    } else {
        musicPaused_ = false;
        audio.resume(musicId_);
    }
}

void AudioManager::setSoundsEnabled(bool enabled) {
    soundsEnabled_ = enabled;
    storeSwitch(SOUNDS_ENABLED, enabled);
}

void AudioManager::restore() {
    const UserDataHandler& store = UserDataHandler::getInstance();
    musicEnabled_ = store.getInt(MUSIC_ENABLED, 1, SWITCH_ROTATION) != 0;
    soundsEnabled_ = store.getInt(SOUNDS_ENABLED, 1, SWITCH_ROTATION) != 0;
}

void AudioManager::storeSwitch(const char* key, bool enabled) {
    UserDataHandler& store = UserDataHandler::getInstance();
    store.setInt(key, enabled ? 1 : 0, SWITCH_ROTATION);
    store.flush();
}

}  // namespace Tavrino
