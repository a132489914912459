#include "engine/platform/MixerLibrary.h"

#include <SDL.h>

#include <type_traits>

namespace engine {

std::unique_ptr<const MixerLibrary> MixerLibrary::load(const std::string& name, std::string& error) {
    void* library = SDL_LoadObject(name.c_str());
    if (!library) {
        // SDL's message names the library already.
        error = SDL_GetError();
        return nullptr;
    }
    auto mixer = std::make_unique<MixerLibrary>();
    bool complete = true;
    auto lookUp = [&](auto& function, const char* symbol) {
        if (!complete) return;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, symbol));
        complete = function != nullptr;
    };
    lookUp(mixer->init, "Mix_Init");
    lookUp(mixer->quit, "Mix_Quit");
    lookUp(mixer->openAudio, "Mix_OpenAudio");
    lookUp(mixer->closeAudio, "Mix_CloseAudio");
    lookUp(mixer->allocateChannels, "Mix_AllocateChannels");
    lookUp(mixer->loadWavRw, "Mix_LoadWAV_RW");
    lookUp(mixer->freeChunk, "Mix_FreeChunk");
    lookUp(mixer->groupAvailable, "Mix_GroupAvailable");
    lookUp(mixer->playChannel, "Mix_PlayChannel");
    lookUp(mixer->haltChannel, "Mix_HaltChannel");
    lookUp(mixer->pause, "Mix_Pause");
    lookUp(mixer->resume, "Mix_Resume");
    lookUp(mixer->volume, "Mix_Volume");
    lookUp(mixer->playing, "Mix_Playing");
    lookUp(mixer->paused, "Mix_Paused");
    if (!complete) {
        error = name + ": " + SDL_GetError();
        return nullptr;
    }
    return mixer;
}

}  // namespace engine
