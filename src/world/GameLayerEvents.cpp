// Day-event consequences on the field: the soldier picked to ask for chocolate or to go into fire
// mode, the event bonus timers, and the one-time update bonus of older stores on Korean devices.
#include <cstdio>
#include <vector>

#include "engine/app/Random.h"
#include "hud/HudView.h"
#include "state/UserOptions.h"
#include "units/Hero.h"
#include "world/GameLayer.h"
#include "state/HeroTable.h"

namespace {

constexpr int kBonusVersion = 2;
constexpr int kBonusCoins = 1000;
constexpr int kBonusChoco = 50;

// One foot soldier, drawn uniformly, or nullptr when there is none.
Hero* pickFootSoldier(const std::vector<Hero*>& heroes) {
    std::vector<Hero*> candidates;
    for (Hero* hero : heroes) {
        if (heroHas(hero->getType(), kHeroFootSoldier)) candidates.push_back(hero);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::randomBelow(static_cast<long>(candidates.size())))];
}

}  // namespace

void GameLayer::setNeedChoco() {
    if (Hero* hero = pickFootSoldier(m_heroes.live())) hero->setNeedChoco();
}

void GameLayer::setFireMode() {
    if (Hero* hero = pickFootSoldier(m_heroes.live())) hero->showFireMode();
}

void GameLayer::runcheckEventBonus(float dt) {
    UserOptions* options = UserOptions::getInstance();
    for (int i = 0; i < UserOptions::kEventBonuses; ++i) {
        const float left = options->getEventBonusTime(i);
        if (left > 0) options->setEventBonusTime(i, left - dt);
    }
}

bool GameLayer::setCheckBonusCoin() {
    UserOptions* options = UserOptions::getInstance();
    if (options->getBonusVer() > 1) return false;
    options->setBonusVer(kBonusVersion);
    options->grant(Currency::Choco, kBonusChoco);
    options->grant(Currency::Coin, kBonusCoins);
    if (m_hud) {
        char text[160];
        std::snprintf(text, sizeof text, "업데이트 보상코인 %d개와 초코빵 %d개가 지급됩니다.", kBonusCoins, kBonusChoco);
        m_hud->showMessagePopup(true, text);
    }
    saveData();
    return true;
}
