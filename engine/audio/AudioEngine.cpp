#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// Only called once the library is loaded (ensureOpen checks; sounds exist only after it).
const MixerLibrary& mix() { return *mixerLibrary(); }

}  // namespace

// A loaded effect or piece of music; both null when the file could not be loaded (kept, so a
// missing file is reported once).
struct AudioEngine::Sound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    ~Sound() {
        if (chunk) mix().freeChunk(chunk);
        if (music) mix().freeMusic(music);
    }
};

namespace {

constexpr int kChannels = 16;
// Game sounds are mostly recorded at 22.05 kHz: a device at that rate takes them as they are, while
// one at 44.1 kHz resamples every sound as it is loaded (four fifths of the loading time). The
// system's mixer converts the output once. 512 frames keep the latency of 1024 at 44.1 kHz.
constexpr int kDeviceRate = 22050;
constexpr int kDeviceFrames = 512;

std::string resolve(const std::string& path) {
    if (!path.empty() && path[0] == '/') return access(path.c_str(), R_OK) == 0 ? path : "";
    return FileUtils::getInstance()->fullPathFor(path);
}

// NaN and negatives are silence.
float clampVolume(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::~AudioEngine() {
    if (!m_leftOpenForExit) end();
}

bool AudioEngine::ensureOpen() {
    if (m_device == DeviceState::Open) return true;
    if (m_device == DeviceState::Unavailable) return false;
    if (!mixerLibrary()) {
        m_device = DeviceState::Unavailable;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mix().openAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, kDeviceFrames) != 0) {
        log(LogLevel::Info, "no audio device (%s): sound is off", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_device = DeviceState::Unavailable;
        return false;
    }
    mix().init(MIX_INIT_MP3 | MIX_INIT_OGG);
    mix().allocateChannels(kChannels);
    mix().volume(-1, mixerVolume(m_effectsVolume));
    mix().volumeMusic(mixerVolume(m_musicVolume));
    m_device = DeviceState::Open;
    return true;
}

bool AudioEngine::isAvailable() { return ensureOpen(); }

AudioEngine::Sound* AudioEngine::effectFor(const std::string& path) {
    if (!ensureOpen()) return nullptr;
    auto it = m_effects.find(path);
    if (it == m_effects.end()) {
        auto sound = std::make_unique<Sound>();
        std::string full = resolve(path);
        if (full.empty()) {
            log(LogLevel::Warn, "sound %s not found", path.c_str());
        } else if (!(sound->chunk = mix().loadWavRw(SDL_RWFromFile(full.c_str(), "rb"), 1))) {
            log(LogLevel::Warn, "sound %s cannot be loaded: %s", path.c_str(), SDL_GetError());
        }
        it = m_effects.emplace(path, std::move(sound)).first;
    }
    return it->second->chunk ? it->second.get() : nullptr;
}

AudioEngine::Sound* AudioEngine::musicFor(const std::string& path) {
    if (!ensureOpen()) return nullptr;
    auto it = m_music.find(path);
    if (it == m_music.end()) {
        auto sound = std::make_unique<Sound>();
        std::string full = resolve(path);
        if (full.empty()) {
            log(LogLevel::Warn, "music %s not found", path.c_str());
        } else if (!(sound->music = mix().loadMus(full.c_str()))) {
            log(LogLevel::Warn, "music %s cannot be loaded: %s", path.c_str(), SDL_GetError());
        }
        it = m_music.emplace(path, std::move(sound)).first;
    }
    return it->second->music ? it->second.get() : nullptr;
}

// While muted nothing is loaded (nor the device opened): a run that stays muted never needs the
// sounds, and unmuting loads each one when it is first played.
void AudioEngine::preloadEffect(const std::string& path) {
    if (!m_muted) queuePreload(path, false);
}

void AudioEngine::queuePreload(const std::string& path, bool music) {
    if (m_device == DeviceState::Unavailable) return;
    m_pending.push_back({path, music});
    if (m_preloadHook != 0) return;
    // The hook's first run is in the frame it was added before, so that frame (the program's first)
    // is left alone; each later frame loads one sound.
    auto firstRun = std::make_shared<bool>(true);
    m_preloadHook = Director::getInstance()->addFrameHook([this, firstRun] {
        if (*firstRun) {
            *firstRun = false;
            return;
        }
        loadNextPreload();
    });
}

void AudioEngine::loadNextPreload() {
    if (!m_pending.empty()) {
        const Preload next = std::move(m_pending.front());
        m_pending.pop_front();
        if (!m_muted) {
            if (next.music) musicFor(next.path);
            else effectFor(next.path);
        }
    }
    if (m_pending.empty() || m_device == DeviceState::Unavailable) {
        m_pending.clear();
        Director::getInstance()->removeFrameHook(m_preloadHook);
        m_preloadHook = 0;
    }
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
    if (m_muted) return -1;
    Sound* sound = effectFor(path);
    if (!sound) return -1;
    return mix().playChannelTimed(-1, sound->chunk, loop ? -1 : 0, -1);
}

void AudioEngine::stopEffect(int channel) {
    if (m_device == DeviceState::Open && channel >= 0 && channel < kChannels) mix().haltChannel(channel);
}

void AudioEngine::stopAllEffects() {
    if (m_device == DeviceState::Open) mix().haltChannel(-1);
}

void AudioEngine::unloadEffect(const std::string& path) {
    auto it = m_effects.find(path);
    if (it == m_effects.end()) return;
    if (m_device == DeviceState::Open && it->second->chunk) {
        // A chunk must not be freed while a channel plays it.
        for (int channel = 0; channel < kChannels; ++channel) {
            if (mix().getChunk(channel) == it->second->chunk) mix().haltChannel(channel);
        }
    }
    m_effects.erase(it);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (!m_muted) queuePreload(path, true);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (m_muted) return;
    Sound* sound = musicFor(path);
    if (!sound) return;
    if (mix().playMusic(sound->music, loop ? -1 : 1) != 0) {
        log(LogLevel::Warn, "music %s cannot be played: %s", path.c_str(), SDL_GetError());
    }
}

void AudioEngine::stopBackgroundMusic() {
    if (m_device == DeviceState::Open) mix().haltMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (m_device == DeviceState::Open) mix().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (m_device == DeviceState::Open && !m_muted) mix().resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_device == DeviceState::Open && mix().playingMusic() && !mix().pausedMusic();
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    if (m_device == DeviceState::Open) mix().volume(-1, mixerVolume(m_effectsVolume));
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    if (m_device == DeviceState::Open) mix().volumeMusic(mixerVolume(m_musicVolume));
}

void AudioEngine::setMuted(bool muted) {
    m_muted = muted;
    if (muted) {
        stopAllEffects();
        stopBackgroundMusic();
    }
}

void AudioEngine::end() {
    m_pending.clear();
    if (m_preloadHook != 0) {
        Director::getInstance()->removeFrameHook(m_preloadHook);
        m_preloadHook = 0;
    }
    if (m_device == DeviceState::Open) {
        mix().haltChannel(-1);
        mix().haltMusic();
    }
    m_effects.clear();
    m_music.clear();
    if (m_device == DeviceState::Open) {
        mix().closeAudio();
        mix().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_device = DeviceState::Closed;
    m_leftOpenForExit = false;
}

void AudioEngine::endForExit() {
    m_muted = true;
    if (m_device == DeviceState::Open) {
        mix().haltChannel(-1);
        mix().haltMusic();
    }
    m_pending.clear();
    m_effects.clear();
    m_music.clear();
    // Left open on purpose, also by the destructor: closing joins the mixing thread, which may
    // sleep a whole buffer first. A later end() closes it after all.
    m_leftOpenForExit = true;
}

}  // namespace engine
