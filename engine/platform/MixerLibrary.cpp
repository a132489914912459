/*
 * Fills a table of function pointers from a mixer library opened at run time, all or nothing: a
 * caller gets either a table with its pointers set or a failure, never a partly filled one.
 */
#include "engine/platform/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

Result<std::unique_ptr<const MixerLibrary>> MixerLibrary::load(const std::string& name) {
    // This handle is local and gone once the function returns, so the table's pointers stay
    // callable only while the library remains loaded without it.
    const Result<SharedLibrary> library = SharedLibrary::load(name);
    if (!library) return fail(library.error());
    auto mixer = std::make_unique<MixerLibrary>();
    // The chain stops at the first name not found, so no later lookup runs before the error text
    // is read.
    const bool complete =
        library->find(mixer->init, "Mix_Init") && library->find(mixer->quit, "Mix_Quit") &&
        library->find(mixer->openAudio, "Mix_OpenAudio") && library->find(mixer->closeAudio, "Mix_CloseAudio") &&
        library->find(mixer->allocateChannels, "Mix_AllocateChannels") &&
        library->find(mixer->loadWavRw, "Mix_LoadWAV_RW") && library->find(mixer->freeChunk, "Mix_FreeChunk") &&
        library->find(mixer->groupAvailable, "Mix_GroupAvailable") &&
        library->find(mixer->playChannel, "Mix_PlayChannel") && library->find(mixer->haltChannel, "Mix_HaltChannel") &&
        library->find(mixer->pause, "Mix_Pause") && library->find(mixer->resume, "Mix_Resume") &&
        library->find(mixer->volume, "Mix_Volume") && library->find(mixer->playing, "Mix_Playing") &&
        library->find(mixer->paused, "Mix_Paused");
    if (!complete) return fail(name + ": " + SDL_GetError());
    return std::unique_ptr<const MixerLibrary>(std::move(mixer));
}

}  // namespace engine
