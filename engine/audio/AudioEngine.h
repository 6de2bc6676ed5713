#pragma once
// Sound effects and background music on SDL2_mixer. Paths are asset paths resolved through
// FileUtils (or absolute). Without an audio device everything is silent: one log line, then quiet.
#include <deque>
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

    // Loads ahead of the first play, one sound per frame from the second frame on (the first frame
    // is not held up by the sound device or decoding); nothing while muted. A sound played before
    // its turn is loaded then.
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
    // For a program about to exit: stops every sound and frees it but leaves the device open, so
    // exit does not wait for the mixing thread to wind down. Nothing plays afterwards.
    void endForExit();
    // Sounds asked for ahead and not loaded yet.
    size_t pendingPreloads() const { return m_pending.size(); }

private:
    AudioEngine() = default;
    bool ensureOpen();
    struct Sound;
    Sound* effectFor(const std::string& path);
    Sound* musicFor(const std::string& path);
    struct Preload {
        std::string path;
        bool music;
    };
    void queuePreload(const std::string& path, bool music);
    // Loads the oldest sound asked for ahead; the frame hook that calls it leaves when none is left.
    void loadNextPreload();

    enum class DeviceState { Closed, Open, Unavailable };
    DeviceState m_device = DeviceState::Closed;
    std::map<std::string, std::unique_ptr<Sound>> m_effects;
    std::map<std::string, std::unique_ptr<Sound>> m_music;
    std::deque<Preload> m_pending;
    int m_preloadHook = 0;  // the frame hook loading m_pending, 0 when none
    bool m_leftOpenForExit = false;
    float m_effectsVolume = 1;
    float m_musicVolume = 1;
    bool m_muted = false;
};

}  // namespace engine
