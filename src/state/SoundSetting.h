#pragma once
// Every effect and music start first checks the stored "sound" setting (1 on, anything else off).
#include <string>

bool isSoundOn();
// Plays an effect when sound is on; the channel, or -1.
int playGameEffect(const std::string& path);
// Starts background music when sound is on.
void playGameMusic(const std::string& path, bool loop);
