// Jail and hospital: soldiers sent away by a tap count down their time in play, also while a
// popup freezes the field, and then come back to work.
#include "hud/HudView.h"
#include "menu/MenuView.h"
#include "state/UserOptions.h"
#include "world/GameAchievements.h"
#include "world/GameLayer.h"
#include "world/SpecialSlots.h"

namespace {

constexpr int kJailAchievement = 0;
constexpr int kHospitalAchievement = 1;
constexpr int kJailReturnsToUnlock = 9999;
constexpr int kHospitalReturnsToUnlock = 49999;

}  // namespace

void GameLayer::runcheckSpecial(float dt) {
    for (int i = 0; i < SpecialSlots::kSlots; ++i) {
        for (int kind : {SpecialSlots::kJail, SpecialSlots::kHospital}) {
            const int type = SpecialSlots::getType(kind, i);
            if (type < 0) continue;
            const float left = SpecialSlots::getTime(kind, i) - dt;
            SpecialSlots::setTime(kind, i, left, false);
            if (left <= 0) bringBack(kind, i, type);
        }
    }
}

void GameLayer::bringBack(int kind, int slot, int type) {
    UserOptions* options = UserOptions::getInstance();
    // A soldier that can no longer be made (a rented one whose time ran out meanwhile) is not counted.
    if (SpecialSlots::canComeBack(type) && setMakeGameHero(type)) {
        options->setHeroCnt(type, options->getHeroCnt(type) + 1);
    }
    SpecialSlots::setType(kind, slot, -1);
    SpecialSlots::setTime(kind, slot, 0, true);
    if (m_menu) {
        m_menu->refreshBtnState();
        m_menu->refreshHeroCntByType(type);
    }
    const bool jail = kind == SpecialSlots::kJail;
    const int achievement = jail ? kJailAchievement : kHospitalAchievement;
    const int counted = options->getAchieveMentCnt(achievement) + 1;
    options->setAchieveMentCnt(achievement, counted);
    if (counted > (jail ? kJailReturnsToUnlock : kHospitalReturnsToUnlock)) unlockAchievementOnce(achievement);
}
