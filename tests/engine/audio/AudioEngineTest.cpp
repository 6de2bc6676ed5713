/*
 * Drives the audio engine through SDL's dummy driver with sounds generated on the spot, so neither
 * a sound card nor asset files are needed. Results are read from the engine and, where it matters,
 * from SDL_mixer itself, so that a wrong getter cannot hide a playing channel or an open device.
 * The engine is a singleton whose device, volumes and mute outlast a test; the fixture ends and
 * unmutes it, and the next use opens the device again. Preloads are queued and worked off by the
 * director's frames, while a play call loads at once.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core/Director.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::AudioEngine;

namespace {

// WAV fields are little-endian, so the low byte goes first whatever the host's own byte order.
void put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit tone of `seconds`.
void writeTone(const std::string& path, double seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its first 8 bytes: 36 bytes of remaining header plus the data. Half
    // a second is 11025 samples, so 36 + 22050 = 22086.
    put32(out, 36 + samples * 2);
    out << "WAVEfmt ";
    put32(out, 16);
    // Format 1 is plain PCM; the next field is the single channel.
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    // Bytes per second, then bytes per sample frame: one channel of 16 bits makes 2.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out << "data";
    put32(out, samples * 2);
    // The cast through int16_t keeps the bit pattern of negative samples. A step of 0.05 radians
    // at 22050 Hz gives a tone of about 175 Hz.
    for (uint32_t i = 0; i < samples; ++i) put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

// Gives each test a click, a longer piece of music and a file that starts like a WAV but cannot be
// decoded.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is read when the device opens, which happens on first use and not here.
        // Setting it for each test also undoes the unknown driver one test chooses.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeTone(folder.file("click.wav"), 0.5);
        writeTone(folder.file("bgm.wav"), 2.0);
        std::ofstream(folder.file("broken.wav")) << "RIFF but not really a sound";
    }
    void TearDown() override {
        audio->end();
        audio->setMuted(false);
    }

    TempFolder folder;
    AudioEngine* audio = AudioEngine::getInstance();
};

}  // namespace

TEST_F(Audio, EffectsPlayAndStop) {
    ASSERT_TRUE(audio->isAvailable());
    audio->preloadEffect(folder.file("click.wav"));
    // The result is the mixer channel. Channel 0 is valid and -1 means nothing was started, hence
    // the checks for at least 0.
    int once = audio->playEffect(folder.file("click.wav"));
    int looping = audio->playEffect(folder.file("click.wav"), true);
    ASSERT_GE(once, 0);
    ASSERT_GE(looping, 0);
    EXPECT_NE(once, looping);
    EXPECT_TRUE(Mix_Playing(looping));
    audio->stopEffect(looping);
    EXPECT_FALSE(Mix_Playing(looping));
    audio->stopAllEffects();
    // Channel -1 asks SDL_mixer for the number of channels still playing.
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Numbers that name no channel must be accepted, including the -1 a failed play returns.
    audio->stopEffect(-1);
    audio->stopEffect(9999);
}

TEST_F(Audio, MusicPlaysPausesResumesAndStops) {
    const std::string bgm = folder.file("bgm.wav");
    audio->preloadBackgroundMusic(bgm);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(bgm, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // SDL_mixer itself still counts paused music as playing, so the engine has to take the pause
    // into account.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(bgm, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(Audio, VolumesAreClampedAndApplied) {
    ASSERT_TRUE(audio->isAvailable());
    audio->setEffectsVolume(0.5f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.5f);
    // A volume of -1 only queries the channel. Half of MIX_MAX_VOLUME, 128, is 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio->setEffectsVolume(3);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setBackgroundMusicVolume(-1);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // Comparisons with NaN are false, so a plain clamp could let it through to the mixer.
    audio->setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // Volumes outlast the test, so the music goes back to full; the clamp above already left the
    // effects at 1.
    audio->setBackgroundMusicVolume(1);
}

TEST_F(Audio, MutedStartsNothingAndStopsWhatPlays) {
    audio->playBackgroundMusic(folder.file("bgm.wav"));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setMuted(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect(folder.file("click.wav")), -1);
    // Music asked for while muted is not started.
    audio->playBackgroundMusic(folder.file("bgm.wav"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(Audio, MutedPreloadsNothingAndUnmutedPlaysLoadOnDemand) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    audio->setMuted(true);
    audio->preloadEffect(folder.file("click.wav"));
    audio->preloadBackgroundMusic(folder.file("bgm.wav"));
    // Mix_QuerySpec returns 0 while no device is open.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "a muted preload opened the device";
    audio->setMuted(false);
    // The muted preloads were dropped, so these calls must open the device and load the files
    // themselves.
    EXPECT_GE(audio->playEffect(folder.file("click.wav")), 0);
    audio->playBackgroundMusic(folder.file("bgm.wav"));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(Audio, PreloadsWaitOutTheFirstFrameThenLoadOnePerFrame) {
    engine::Director* director = engine::Director::getInstance();
    // Starts the director afresh, so that the next step is its first frame.
    director->reset();
    director->setDrawEnabled(false);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    audio->preloadEffect(folder.file("click.wav"));
    audio->preloadEffect(folder.file("nope.wav"));
    audio->preloadBackgroundMusic(folder.file("bgm.wav"));
    director->step(1.0f / 60);
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the first frame opened the device";
    EXPECT_EQ(audio->pendingPreloads(), 3u);
    // Played before its turn: loaded at once.
    EXPECT_GE(audio->playEffect(folder.file("click.wav")), 0);
    // Each frame takes one entry off the queue, 3 to 2 to 1 to 0, even when the file is missing
    // or, like the click, was already loaded by the play call.
    for (size_t left : {2u, 1u, 0u}) {
        director->step(1.0f / 60);
        EXPECT_EQ(audio->pendingPreloads(), left);
    }
    audio->playBackgroundMusic(folder.file("bgm.wav"));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Leaving for exit stops every sound and plays nothing more.
    audio->endForExit();
    EXPECT_FALSE(Mix_Playing(-1));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect(folder.file("click.wav")), -1);
    director->reset();
    audio->end();
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "end() after it still closes the device";
}

TEST_F(Audio, MissingOrBrokenFilesAreReportedOnce) {
    ASSERT_TRUE(audio->isAvailable());
    LogCapture log;
    // A failed file is remembered, so three rounds of attempts leave one line for each name.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect(folder.file("nope.wav")), -1);
        EXPECT_EQ(audio->playEffect(folder.file("broken.wav")), -1);
        audio->playBackgroundMusic(folder.file("nope.mp3"));
    }
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.countContaining("nope.wav"), 1);
    EXPECT_EQ(log.countContaining("broken.wav"), 1);
    EXPECT_EQ(log.countContaining("nope.mp3"), 1);
}

TEST_F(Audio, WithoutADeviceEverythingIsSilentWithOneLogLine) {
    // This still takes effect because the fixture has not opened the device yet.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(audio->isAvailable());
    audio->preloadEffect(folder.file("click.wav"));
    EXPECT_EQ(audio->playEffect(folder.file("click.wav")), -1);
    audio->playBackgroundMusic(folder.file("bgm.wav"));
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopAllEffects();
    audio->setEffectsVolume(0.3f);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The failed opening is reported once, and the calls after it stay quiet.
    EXPECT_EQ(log.size(), 1u);
}
