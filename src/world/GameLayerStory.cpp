#include "units/Hero.h"
#include "world/GameLayer.h"

void GameLayer::setScenarioMake3Hero() {
    removeAllScenario();
    const int squad[] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
        Hero* hero = setMakeHero(squad[i]);
        if (!hero) continue;
        m_heroes.add(hero);
        hero->setPosition(74, 420 + static_cast<float>(i) * 32.0f);
        hero->refreshSpritePosition();
    }
}
