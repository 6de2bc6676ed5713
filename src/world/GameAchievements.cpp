/*
 * Maps achievement numbers to game-service identifiers and unlocks each at most once, with the
 * flag kept in UserOptions deciding.
 */
#include "world/GameAchievements.h"

#include "platform/NativeUtils.h"
#include "state/UserOptions.h"

namespace {
// An entry's position is the number that also selects the stored flag, so reordering the table
// would unlock the wrong achievement.
const char* const kAchievementIds[UserOptions::kAchievements] = {
    "frostdig.achievement.jail_returns",  "frostdig.achievement.hospital_returns",
    "frostdig.achievement.snow_500k",     "frostdig.achievement.snow_1m",
    "frostdig.achievement.snow_50m",      "frostdig.achievement.choco_finds",
    "frostdig.achievement.6",             "frostdig.achievement.7",
    "frostdig.achievement.snow_5g",       "frostdig.achievement.9",
};
}  // namespace

const char* getAchievementId(int index) {
    if (index < 0 || index >= UserOptions::kAchievements) return "";
    return kAchievementIds[index];
}

bool unlockAchievementOnce(int index) {
    auto* options = UserOptions::getInstance();
    // The range is tested first, so no flag is read for a number outside the table.
    if (index < 0 || index >= UserOptions::kAchievements || options->getAchieveMent(index) != 0) return false;
    options->setAchieveMent(index, 1);
    if (NativeUtils::isSignedIn()) NativeUtils::unlockAchievement(getAchievementId(index));
    return true;
}
