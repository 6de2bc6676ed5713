#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include "engine/app/Log.h"

namespace engine {
namespace {

template <class F>
bool bind(void* handle, const char* name, F& target) {
    target = reinterpret_cast<F>(dlsym(handle, name));
    return target != nullptr;
}

const MixerLibrary* load() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        log(LogLevel::Info, "SDL2_mixer cannot be loaded (%s): sound is off", dlerror());
        return nullptr;
    }
    static MixerLibrary api;
    const bool bound =
        bind(handle, "Mix_OpenAudio", api.openAudio) && bind(handle, "Mix_CloseAudio", api.closeAudio) &&
        bind(handle, "Mix_Init", api.init) && bind(handle, "Mix_Quit", api.quit) &&
        bind(handle, "Mix_AllocateChannels", api.allocateChannels) && bind(handle, "Mix_Volume", api.volume) &&
        bind(handle, "Mix_VolumeMusic", api.volumeMusic) && bind(handle, "Mix_LoadWAV_RW", api.loadWavRw) &&
        bind(handle, "Mix_LoadMUS", api.loadMus) && bind(handle, "Mix_FreeChunk", api.freeChunk) &&
        bind(handle, "Mix_FreeMusic", api.freeMusic) && bind(handle, "Mix_PlayChannelTimed", api.playChannelTimed) &&
        bind(handle, "Mix_HaltChannel", api.haltChannel) && bind(handle, "Mix_GetChunk", api.getChunk) &&
        bind(handle, "Mix_PlayMusic", api.playMusic) && bind(handle, "Mix_HaltMusic", api.haltMusic) &&
        bind(handle, "Mix_PauseMusic", api.pauseMusic) && bind(handle, "Mix_ResumeMusic", api.resumeMusic) &&
        bind(handle, "Mix_PlayingMusic", api.playingMusic) && bind(handle, "Mix_PausedMusic", api.pausedMusic);
    if (!bound) {
        log(LogLevel::Info, "SDL2_mixer lacks a function this program uses: sound is off");
        return nullptr;
    }
    return &api;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    static const MixerLibrary* const library = load();
    return library;
}

}  // namespace engine
