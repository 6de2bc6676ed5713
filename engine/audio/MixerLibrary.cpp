/*
 * Fills one table of function pointers from SDL2_mixer through dlopen and dlsym; load() gives it
 * out only when every function was found, and mixerLibrary() keeps that result for all later
 * callers.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include "engine/app/Log.h"
#include "engine/app/SharedLibrary.h"

namespace engine {
namespace {

const MixerLibrary* load() {
    // RTLD_NOW makes an unresolved symbol fail here, where it only turns sound off, rather than at
    // some later call. The handle is not closed, so the pointers stay valid.
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        log(LogLevel::Info, "SDL2_mixer cannot be loaded (%s): sound is off", dlerror());
        return nullptr;
    }
    static MixerLibrary api;
    // The chain stops at the first missing function, leaving the rest null; returning nullptr
    // below keeps callers from using a half-filled table.
    const bool bound =
        bindSymbol(handle, "Mix_OpenAudio", api.openAudio) && bindSymbol(handle, "Mix_CloseAudio", api.closeAudio) &&
        bindSymbol(handle, "Mix_Init", api.init) && bindSymbol(handle, "Mix_Quit", api.quit) &&
        bindSymbol(handle, "Mix_AllocateChannels", api.allocateChannels) && bindSymbol(handle, "Mix_Volume", api.volume) &&
        bindSymbol(handle, "Mix_VolumeMusic", api.volumeMusic) && bindSymbol(handle, "Mix_LoadWAV_RW", api.loadWavRw) &&
        bindSymbol(handle, "Mix_LoadMUS", api.loadMus) && bindSymbol(handle, "Mix_FreeChunk", api.freeChunk) &&
        bindSymbol(handle, "Mix_FreeMusic", api.freeMusic) && bindSymbol(handle, "Mix_PlayChannelTimed", api.playChannelTimed) &&
        bindSymbol(handle, "Mix_HaltChannel", api.haltChannel) && bindSymbol(handle, "Mix_GetChunk", api.getChunk) &&
        bindSymbol(handle, "Mix_PlayMusic", api.playMusic) && bindSymbol(handle, "Mix_HaltMusic", api.haltMusic) &&
        bindSymbol(handle, "Mix_PauseMusic", api.pauseMusic) && bindSymbol(handle, "Mix_ResumeMusic", api.resumeMusic) &&
        bindSymbol(handle, "Mix_PlayingMusic", api.playingMusic) && bindSymbol(handle, "Mix_PausedMusic", api.pausedMusic);
    if (!bound) {
        log(LogLevel::Info, "SDL2_mixer lacks a function this program uses: sound is off");
        return nullptr;
    }
    return &api;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    // A failure is kept too: nullptr stays the answer for the whole run, without a second attempt.
    static const MixerLibrary* const library = load();
    return library;
}

}  // namespace engine
