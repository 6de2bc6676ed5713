// Taps on the field: a coin cart or an item box first, then a soldier asking for care (chocolate,
// healing, calming down), then the hammer. The first rule that takes the tap ends it.
#include <cmath>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Actions.h"
#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "menu/MenuView.h"
#include "state/Options.h"
#include "units/Hero.h"
#include "units/Item.h"
#include "world/GameLayer.h"
#include "world/SpecialSlots.h"
#include "state/HeroTable.h"

namespace {

constexpr int kRewardZ = 112;
constexpr int kMissionCalm = 8;
constexpr int kMissionHeal = 9;
constexpr int kCoinCart = 0;
constexpr int kItemBox = 1;

// Soldiers a tap can reach: types 0 to 6 and 8 to 19.
bool isTappable(int type) { return heroHas(type, kHeroTappable); }

// Multiplies 1 by the factor once per level: 1.05 at level 2 gives 1.1025. Level 0 skips the loop
// and gives exactly 1, which the caller's u > 1 test relies on to tell an untrained mission.
double perLevel(double factor, int level) {
    double f = 1.0;
    for (int i = 0; i < level; ++i) f *= factor;
    return f;
}

// A trained soldier is treated on the spot; with the mission untrained it always has to go away.
bool treatedOnTheSpot(int mission) {
    const double u = perLevel(1.05, options()->getMissionLv(mission));
    return u > 1 && u < static_cast<double>(engine::randomBelow(101));
}

}  // namespace

void GameLayer::setClickEvent(engine::Vec2 location) {
    if (m_hud && (m_hud->getScenarioState() != 0 || m_hud->getPopupShowing())) return;
    // Only x is shifted into field coordinates: with the layer at x -200, a tap at 300 lands at
    // 500.
    const engine::Vec2 p(location.x - getPositionX(), location.y);
    if (tapItem(p)) return;
    engine::logDebug("=== CLICK HERO");
    if (tapSoldierInNeed(p)) return;
    tapHammer(p);
}

bool GameLayer::tapItem(engine::Vec2 p) {
    for (Item* item : m_items.live()) {
        if (!item->boundingBox().containsPoint(p)) continue;
        if (item->getType() == kItemBox) {
            if (m_hud) m_hud->showItemBoxPopup(true);
        } else if (item->getType() == kCoinCart) {
            setGetItem(p, 0);
        }
        // An item of any other type is removed without a reward, and still takes the tap.
        removeItem(item);
        return true;
    }
    return false;
}

void GameLayer::setGetItem(engine::Vec2 p, int) {
    static const char* const kImages[] = {"SceneGame/gold_1ea.png", "SceneGame/gold_2ea.png", "SceneGame/gold_3ea.png"};
    // Paired by index with kImages, so one draw picks both picture and amount: pick 1 shows the
    // second image and grants 5.
    static const int kChoco[] = {1, 5, 10};
    const long pick = engine::randomBelow(3);
    options()->grant(Currency::Choco, kChoco[pick]);
    auto reward = engine::Sprite::create(kImages[pick]);
    // The chocolate is already granted here, so a missing image costs only the floating picture.
    if (!reward) return;
    reward->setPosition(p);
    addChild(reward, kRewardZ);
    reward->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5f, {0, 30}), engine::FadeOut::create(0.5f)),
        engine::RemoveSelf::create()));
}

// Looks for the first soldier in reach whose need can be met. One whose need cannot be met, for
// lack of chocolate or a free slot, does not take the tap: the search goes on, and a false result
// passes the tap to the hammer.
bool GameLayer::tapSoldierInNeed(engine::Vec2 p) {
    for (Hero* hero : m_heroes.live()) {
        if (!isTappable(hero->getType())) continue;
        const engine::Size frame = hero->getContentSize();
        // The reach is two frames to each side of the position: for a frame 40 wide, less than 80
        // in x.
        if (std::fabs(p.x - hero->getPositionX()) >= 2 * frame.width ||
            std::fabs(p.y - hero->getPositionY()) >= 2 * frame.height) {
            continue;
        }
        // Payment is tried only for a soldier who wants chocolate. If it fails, the same soldier
        // can still be healed or calmed below.
        if (hero->getStateNeedChoco() && options()->spend(Currency::Choco, 1, {}, PaymentRule::AnyPositive)) {
            hero->setStateNeedChoco(false);
            hero->setClickHero();
            return true;
        }
        // Injury comes before anger: a soldier with both is handled for the injury alone on this
        // tap, even when the hospital is full.
        if (hero->getStateNeedHealing()) {
            if (treatedOnTheSpot(kMissionHeal)) {
                hero->setStateNeedHealing(false);
                hero->setClickHero();
                return true;
            }
            if (sendAway(hero, SpecialSlots::kHospital)) return true;
        } else if (hero->getStateAngry()) {
            if (treatedOnTheSpot(kMissionCalm)) {
                hero->setStateAngry(false);
                hero->setClickHero();
                return true;
            }
            if (sendAway(hero, SpecialSlots::kJail)) return true;
        }
    }
    return false;
}

bool GameLayer::sendAway(Hero* hero, int kind) {
    const int slot = SpecialSlots::firstFree(kind);
    if (slot < 0) return false;
    // The type is read before removeHero, because the slot, the count and the menu need it and the
    // hero is not touched afterwards.
    const int type = hero->getType();
    SpecialSlots::setType(kind, slot, type);
    SpecialSlots::setTime(kind, slot, SpecialSlots::stayTime(kind), true);
    // The count drops while the soldier is away; bringBack adds one again when the time is up.
    options()->setHeroCnt(type, options()->getHeroCnt(type) - 1);
    removeHero(hero);
    if (m_menu) m_menu->refreshHeroCntByType(type);
    return true;
}

bool GameLayer::tapHammer(engine::Vec2 p) {
    if (options()->getHamerCnt() <= 0) return false;
    for (Hero* hero : m_heroes.live()) {
        // A burning soldier is passed over, so no hammer is spent on him and one behind him can
        // still be hit.
        if (!isTappable(hero->getType()) || hero->getIsFireMode()) continue;
        const engine::Vec2 at = hero->getPosition();
        const engine::Size frame = hero->getContentSize();
        // The box is lopsided: for a frame 40 wide at x 100 it runs from 60 to 180, edges
        // excluded.
        if (!(p.x > at.x - frame.width && p.x < at.x + 2 * frame.width && p.y > at.y - frame.height &&
              p.y < at.y + 2 * frame.height)) {
            continue;
        }
        addEffectHamer({at.x, at.y + frame.height / 2});
        options()->setHamerCnt(options()->getHamerCnt() - 1);
        // Most blows do nothing; the rest bring fire, anger or an injury, each a fresh draw.
        if (engine::randomBelow(1001) <= 600) return true;
        // Each draw is made only if the one before failed. With even draws, 601 of 1001 blows stop
        // above; of all blows about 6.4% bring fire, 4.1% anger and 3.6% an injury, so about 86%
        // change nothing.
        if (engine::randomBelow(1001) <= 160) {
            hero->showFireMode();
        } else if (engine::randomBelow(1001) <= 120) {
            hero->setAngry();
        } else if (engine::randomBelow(1001) <= 120) {
            hero->setNeedHealing();
        }
        return true;
    }
    return false;
}
