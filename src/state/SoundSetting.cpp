/*
 * Reads the stored setting afresh at each start, with a missing key counting as on, and returns
 * before reaching the audio engine when it is off.
 */
#include "state/SoundSetting.h"

#include "engine/audio/AudioEngine.h"
#include "engine/store/Store.h"

bool isSoundOn() { return engine::Store::getInstance()->getIntegerForKey("sound", 1) == 1; }

int playGameEffect(const std::string& path) {
    if (!isSoundOn()) return -1;
    return engine::AudioEngine::getInstance()->playEffect(path);
}

void playGameMusic(const std::string& path, bool loop) {
    if (!isSoundOn()) return;
    engine::AudioEngine::getInstance()->playBackgroundMusic(path, loop);
}
