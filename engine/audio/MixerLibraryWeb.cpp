// The browser build links SDL2_mixer into the module: nothing to load, every function is there.
#ifdef __EMSCRIPTEN__

#include "engine/audio/MixerLibrary.h"

namespace engine {

// The table is built on the first call and shared by all later ones. The result is never nullptr,
// so in this build AudioEngine finds sound unavailable only when SDL's audio or the device fails
// to open.
const MixerLibrary* mixerLibrary() {
    static const MixerLibrary library = [] {
        // The braces set every pointer to null first, so a member added to MixerLibrary stays null
        // until it is assigned here.
        MixerLibrary api{};
        api.openAudio = Mix_OpenAudio;
        api.closeAudio = Mix_CloseAudio;
        api.init = Mix_Init;
        api.quit = Mix_Quit;
        api.allocateChannels = Mix_AllocateChannels;
        api.volume = Mix_Volume;
        api.volumeMusic = Mix_VolumeMusic;
        api.loadWavRw = Mix_LoadWAV_RW;
        api.loadMus = Mix_LoadMUS;
        api.freeChunk = Mix_FreeChunk;
        api.freeMusic = Mix_FreeMusic;
        api.playChannelTimed = Mix_PlayChannelTimed;
        api.haltChannel = Mix_HaltChannel;
        api.getChunk = Mix_GetChunk;
        api.playMusic = Mix_PlayMusic;
        api.haltMusic = Mix_HaltMusic;
        api.pauseMusic = Mix_PauseMusic;
        api.resumeMusic = Mix_ResumeMusic;
        api.playingMusic = Mix_PlayingMusic;
        api.pausedMusic = Mix_PausedMusic;
        return api;
    }();
    return &library;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
