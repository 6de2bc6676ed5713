#pragma once
// Sound effects and background music on SDL2_mixer. Paths are asset paths resolved through
// FileUtils (or absolute). Without an audio device everything is silent: one log line, then quiet.
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Loads ahead of the first play; nothing while muted.
    void preloadEffect(const std::string& path);
    // The channel playing it, or -1 (silent, muted, missing file).
    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int channel);
    void stopAllEffects();
    void unloadEffect(const std::string& path);

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // 0..1; values outside are clamped.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    // Muted (--mute): nothing starts, and what plays stops.
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    // True once an audio device is open.
    bool isAvailable();
    // Stops everything, frees every sound and closes the device (the next use opens it again).
    void end();

private:
    AudioEngine() = default;
    bool ensureOpen();
    struct Sound;
    Sound* effectFor(const std::string& path);
    Sound* musicFor(const std::string& path);

    enum class DeviceState { Closed, Open, Unavailable };
    DeviceState m_device = DeviceState::Closed;
    std::map<std::string, std::unique_ptr<Sound>> m_effects;
    std::map<std::string, std::unique_ptr<Sound>> m_music;
    float m_effectsVolume = 1;
    float m_musicVolume = 1;
    bool m_muted = false;
};

}  // namespace engine
