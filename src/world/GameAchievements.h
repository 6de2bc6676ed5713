#pragma once
// Unlocking an achievement: the stored flag first, then the game service when signed in.
// Achievements 0 to 9 each have one game-service identifier.

// The game-service identifier of achievement `index` (0..9).
const char* getAchievementId(int index);
// Sets the stored flag and, when signed in, unlocks it on the game service. True if it was locked.
bool unlockAchievementOnce(int index);
