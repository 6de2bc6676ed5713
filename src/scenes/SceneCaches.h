#pragma once
// Pieces every scene shares.
// When a scene leaves the screen: the engine's caches let go of what nothing shows.
void purgeSceneCaches();
// The click of every button, when the "sound" setting is on.
void playClickSound();
