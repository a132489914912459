#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace engine {

/// The SDL_mixer functions the audio engine calls, looked up in the library when sound is
/// first needed instead of linked (a SharedLibrary): the mixer brings libraries of its own
/// (MIDI synthesis, trackers, FLAC, Opus, JACK, ...) that the first frame, which plays no
/// sound, would otherwise wait for.
struct MixerLibrary {
    /// The library's name as the system installs it for running programs.
    static constexpr const char* DEFAULT_NAME = "libSDL2_mixer-2.0.so.0";

    /// Loads the library `name` and looks up every function below; a failure naming the
    /// library and the fault when the library or one of its functions is missing.
    static Result<std::unique_ptr<const MixerLibrary>> load(const std::string& name);

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Paused) paused = nullptr;
};

}  // namespace engine
