#pragma once
// SDL2_mixer, loaded when sound is first wanted rather than with the program: the decoders and
// sound servers it brings cost every start-up, and muted runs never play a note.
#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    int (*openAudio)(int, Uint16, int, int);
    void (*closeAudio)();
    int (*init)(int);
    void (*quit)();
    int (*allocateChannels)(int);
    int (*volume)(int, int);
    int (*volumeMusic)(int);
    Mix_Chunk* (*loadWavRw)(SDL_RWops*, int);
    Mix_Music* (*loadMus)(const char*);
    void (*freeChunk)(Mix_Chunk*);
    void (*freeMusic)(Mix_Music*);
    int (*playChannelTimed)(int, Mix_Chunk*, int, int);
    int (*haltChannel)(int);
    Mix_Chunk* (*getChunk)(int);
    int (*playMusic)(Mix_Music*, int);
    int (*haltMusic)();
    void (*pauseMusic)();
    void (*resumeMusic)();
    int (*playingMusic)();
    int (*pausedMusic)();
};

// The library, loaded on the first call; nullptr (and one log line) when it cannot be loaded.
const MixerLibrary* mixerLibrary();

}  // namespace engine
