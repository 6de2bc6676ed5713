// The soldier roster and its work loop: making soldiers in their lanes, walking out, shovelling,
// carrying back and pay, random finds, deaths, the end of a wave, revival, the medic and desertion.
#include <algorithm>
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "hud/HudView.h"
#include "menu/MenuView.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/SpriteManager.h"
#include "widgets/kEngineUtil.h"
#include "world/FieldLanes.h"
#include "world/GameAchievements.h"
#include "world/GameLayer.h"
#include "state/HeroTable.h"

namespace {
constexpr int kHeroLayerZ = 14;
constexpr float kFixedTargetX = 120;
constexpr int kShopDoubleChoco = 4;
constexpr int kMissionHeal = 6;
constexpr int kChocoAchievement = 5;
constexpr float kMedicReach = 40;

LevelManager* levels() { return LevelManager::getInstance(); }

// One flag decides who counts as a soldier in getHeroCnt, who can be hurt, and whom the intruders'
// index holds.
bool isWorkingSoldier(int type) { return heroHas(type, kHeroWorker); }
bool isWanderer(int type) { return heroHas(type, kHeroWanderer); }
bool hasWorkBar(int type) { return !heroHas(type, kHeroNoWorkBar); }
bool hasFixedTarget(int type) { return heroHas(type, kHeroFixedTarget); }


// Compounds factor once per level: 1.05 at level 2 gives 1.1025, and level 0 or below gives 1.
double perLevel(double factor, int level) {
    double f = 1.0;
    for (int i = 0; i < level; ++i) f *= factor;
    return f;
}

void addCoins(double amount) { options()->grant(Currency::Coin, amount); }
}  // namespace

// Builds a soldier and adds it to the layer but not to the roster, which is setMakeGameHero's
// part. Returns nullptr when the type is at its field maximum or the sprite cannot be created. The
// layer holds the unit after return; the caller gets a plain pointer.
Hero* GameLayer::setMakeHero(int type) {
    if (!getIsCanMake(type)) {
        engine::logDebug("=== CAN NOT MAK");
        return nullptr;
    }
    engine::logDebug("=== MAKE HERO %d", type);
    auto hero = Hero::create(SpriteManager::getInstance()->getHeroSheetFile(type));
    if (!hero) return nullptr;

    // Its job is also the animation row it starts in.
    const int row = heroRow(type).job;
    const engine::Size sheet = hero->getTexture()->getContentSize();
    const auto* sprites = SpriteManager::getInstance();
    // Cuts the sheet down to its first frame. It has to come before frameWidth is read: a 400 wide
    // sheet with 4 columns must give 100, not 400.
    hero->setTextureRect(engine::Rect(0, 0, sheet.width / static_cast<float>(sprites->getSpriteWidthCnt(type, row)),
                                      sheet.height / static_cast<float>(sprites->getSpriteHeightCnt(type, row))));
    // The position is the middle of the feet, which is why payFinds adds the full height to get
    // above the head.
    hero->setAnchorPoint({0.5f, 0});
    addChild(hero, kHeroLayerZ);

    const float frameWidth = hero->getContentSize().width;
    engine::Vec2 position;
    int z = 0;
    if (heroHas(type, kHeroVehicle)) {
        // Vehicles skip the lanes: x is drawn from 150 to 170, with a fixed height and depth.
        position = {static_cast<float>(150 + randomBelow(21)), 498};
        z = 23;
        reorderChild(hero.get(), z);
    } else {
        if (heroHas(type, kHeroTrio)) {
            // The new soldier is not on the roster yet, so the first of the trio sees 0, the
            // second 1 and the third 2.
            const int already = getHeroCnt(type);
            // The three of a kind take the front, middle and rear lanes.
            const FieldLane& lane = kFieldLanes[already == 0 ? 0 : already == 1 ? 4 : 8];
            hero->setPosition(-frameWidth, lane.y);
            hero->setZIndex(lane.z);
            reorderChild(hero.get(), lane.z);
        } else {
            const float startX = static_cast<float>(static_cast<int>(frameWidth));
            // With a frame 80 wide, a type that starts on the field stands at 80 and the others
            // wait out of sight at -80. The height of 0 is only a placeholder until
            // setHeroRandomStart picks a lane.
            hero->setPosition(heroHas(type, kHeroStartsOnField) ? startX : -startX, 0);
            setHeroRandomStart(hero.get());
        }
        position = hero->getPosition();
        z = hero->getZIndex();
    }

    hero->inithero(position, type, row, levels()->getHeroHP(type), this, z);
    if (hasFixedTarget(type)) {
        hero->setTargetPos({kFixedTargetX, position.y});
    } else {
        // Only the first panel of snow kind 1 counts. If it has no snow sprite the search still
        // ends, and the target stays as inithero left it.
        for (const Panel& panel : m_panels) {
            if (panel.snowKind != 1) continue;
            if (panel.snow) hero->setTargetPos({panel.snow->getPositionX(), position.y});
            break;
        }
    }
    if (hasWorkBar(type)) hero->setCreateWorkBar();
    if (isWanderer(type)) hero->setIsRandomMove(true);
    return hero.get();
}

Hero* GameLayer::setMakeGameHero(int type) {
    engine::logDebug("=== Make Hero %d", type);
    Hero* hero = setMakeHero(type);
    if (!hero) return nullptr;
    m_heroes.add(hero);
    // During day type 1 without night work the soldier joins the roster, and so counts towards its
    // maximum, but is hidden.
    if (options()->getDayType() == 1 && !isNightWork()) {
        hero->setVisible(false);
        hero->show(false);
        engine::logDebug("HIDE HERO");
    }
    return hero;
}

void GameLayer::setHeroRandomStart(Hero* hero) {
    // Height and depth come from the same lane, so soldiers lower or higher on the field overlap
    // in the right order. Also called on each return to the base, which gives every trip a fresh
    // lane.
    const FieldLane& lane = randomFieldLane();
    hero->setPositionY(lane.y);
    hero->setZIndex(lane.z);
    if (hero->getParent() == this) reorderChild(hero, lane.z);
}

int GameLayer::getHeroCnt() const {
    return m_heroes.countIf([](const Hero* h) { return isWorkingSoldier(h->getType()); });
}

int GameLayer::getHeroCnt(int type) const {
    return m_heroes.countIf([type](const Hero* h) { return h->getType() == type; });
}

// Strictly less: with a maximum of 3, the third soldier is made while two exist and a fourth is
// refused.
bool GameLayer::getIsCanMake(int type) const { return getHeroCnt(type) < levels()->getHeroMax(type); }

bool GameLayer::getIsCanDamagedHero(int type) { return isWorkingSoldier(type); }

int GameLayer::getHeroBadStateCnt() const {
    // A soldier with several complaints at once is counted once.
    return m_heroes.countIf([](const Hero* h) {
        return isWorkingSoldier(h->getType()) &&
               (h->getStateNeedChoco() || h->getStateNeedHealing() || h->getStateAngry());
    });
}

void GameLayer::runcheckHero(float dt) {
    // A soldier taken off during the pass (by its death or by anything its turn sets off) is skipped.
    {
        const FieldIndexScope<Enermy> intruders(m_enermyIndex, m_enermies, [](const Enermy*) { return true; });
        UnitList<Hero>::Pass pass(m_heroes);
        for (size_t i = 0; i < pass.end(); ++i) {
            Hero* hero = pass.at(i);
            if (!hero) continue;
            runHeroCombat(hero);
            // Combat may have taken this soldier off the roster, so its slot is looked up again
            // before it moves.
            if (!pass.at(i)) continue;
            hero->update(dt);
            runWorkTransitions(hero);
            payFinds(hero);
            // Death is checked last, so a find made in the soldier's final frame is still paid.
            if (hero->getHP() <= 0) killHero(hero);
        }
    }
    // payFinds only sets the flag, so many finds in one frame cost a single menu refresh.
    if (m_menuLooksDue && m_menu) m_menu->refreshBtnState();
    m_menuLooksDue = false;
    // Runs after the block above has closed the pass and the intruder index, so it sees the roster
    // without this frame's dead.
    runEndOfWave();
}

// Moves a soldier through its work cycle, taking at most one branch per frame: walking (0) turns
// into shovelling (3) at the snow front, and carrying back (2) turns into walking again once off
// the left edge. The order of the branches matters, since a wandering soldier must not start to
// shovel just because it has touched the front.
void GameLayer::runWorkTransitions(Hero* hero) {
    const int state = hero->getState();
    const bool randomMove = hero->getIsRandomMove();
    const float x = hero->getPositionX();
    if (state == 0 && x >= getSnowStartPos().x && hero->getIsWorkWithSnow() && !randomMove) {
        hero->setAction(3, true);
    } else if (state == 0 && x >= hero->getTargetPos().x && hero->getWorkType() == kHeroWorkTrio) {
        // The trio stops at its own target instead of the snow front.
        hero->setAction(5, true);
    } else if (randomMove) {
        if (state == 0) wander(hero);
    } else if (state == 2 && x <= -hero->getContentSize().width) {
        const int type = hero->getType();
        // x counts as off the field at one full width left of 0: at width 80 that is -80, where
        // even the right side, at -40, is out of sight.
        setHeroRandomStart(hero);
        hero->setFinishBring(true);
        hero->setAction(0, true);
        if (heroHas(type, kHeroVehicle)) {
            // A returning vehicle wanders before its next trip. The random-move branch comes
            // before the pay branch, so its pay waits until wander has switched that mode off.
            hero->setIsRandomMove(true);
            hero->setResetRandomMoveCnt();
            hero->setRandomMove();
        }
        // Half a second either way at most: a draw of 0 gives -0.5, 75 gives 0.25 and 100 gives
        // 0.5, so soldiers who return together do not leave together.
        const float jitter = static_cast<float>(engine::randomBelow(101) - 50) / 100;
        hero->setWaitTime(levels()->getHeroWaitTime(type) + jitter);
    } else if (hero->getFinishBring()) {
        // Paid one frame after the soldier is back at the base.
        hero->setFinishBring(false);
        const int type = hero->getType();
        addCoins(levels()->getHeroGetCoinByBring(type, options()->getHeroLv(type)));
        if (m_menu) m_menu->refreshBtnStateBuffer();
    }
}

void GameLayer::payFinds(Hero* hero) {
    const int type = hero->getType();
    // Over the soldier's head, worked out only when it found something.
    const auto at = [hero] { return engine::Vec2(hero->getPositionX(), hero->getPositionY() + hero->getContentSize().height); };
    // Each find flag is cleared as it is paid, so it pays once; the three are independent and can
    // all pay in one frame.
    if (hero->getHaveRandomCoin()) {
        hero->setHaveRandomCoin(false);
        addCoins(levels()->getHeroGetCoinByRandom(type, options()->getHeroLv(type)));
        addEffectGetCoin(at(), 0);
        m_menuLooksDue = true;
    }
    if (hero->getHaveRandomStone()) {
        hero->setHaveRandomStone(false);
        options()->grant(Currency::Stone, 1);
        addEffectGetCoin(at(), 2);
        m_menuLooksDue = true;
    }
    if (hero->getHaveRandomChoco()) {
        hero->setHaveRandomChoco(false);
        const bool doubled = options()->getShopContinueTime(kShopDoubleChoco) > 0;
        // A chocolate finder brings 2 or 3 pies, or 4 or 6 while the shop's doubling lasts; others
        // bring 1 or 2.
        int pies = heroHas(type, kHeroChocoFinder) ? static_cast<int>(2 + engine::randomBelow(2)) : 1;
        if (doubled) pies *= 2;
        options()->grant(Currency::Choco, pies);
        addEffectGetCoin(at(), 1);
        m_menuLooksDue = true;
        // Counts finds, not pies, so doubling does not speed up the achievement. The threshold is
        // first met at the 1,000,000th find and stays met afterwards.
        const int found = options()->getAchieveMentCnt(kChocoAchievement) + 1;
        options()->setAchieveMentCnt(kChocoAchievement, found);
        if (found > 999999) unlockAchievementOnce(kChocoAchievement);
    }
}

void GameLayer::killHero(Hero* hero) {
    const int type = hero->getType();
    addEffectEnermyDie(hero->getPosition());
    // Moves one soldier from the owned count to the lost count, which setRelifeHero reads later.
    // Without an owned soldier of the type nothing is recorded, so nothing can be revived.
    if (options()->getHeroCnt(type) > 0) {
        options()->setHeroTempCnt(type, options()->getHeroTempCnt(type) + 1);
        options()->setHeroCnt(type, options()->getHeroCnt(type) - 1);
        if (m_menu) m_menu->refreshHeroCntByType(type);
    }
    // Last, because the effect and the counts above still need the unit's position and type.
    removeHero(hero);
}

void GameLayer::runEndOfWave() {
    // The wave is over only when no intruder is still due and none is left on the field; clearing
    // the alert below makes this run once per wave.
    if (!m_enermyAlert || options()->getEnermyCnt() > 0 || !m_enermies.empty()) return;
    for (Hero* hero : m_heroes.live()) hero->showHPBar(false);
    m_enermyAlert = false;

    bool losses = false;
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) losses = losses || options()->getHeroTempCnt(type) > 0;
    if (!losses) {
        // A wave without losses adds 3 to 5 to the safe-pass count and leaves the revival flag
        // alone; a wave with losses sets the count back to 0.
        options()->setEnermySafePassCnt(options()->getEnermySafePassCnt() + 3 + static_cast<int>(engine::randomBelow(3)));
        return;
    }
    // Revival is offered after every other wave with losses; in between the losses are final.
    const int offered = options()->getEnermyRelifeFlag();
    // On an offer the lost counts are kept, since setRelifeHero needs them.
    if (offered == 0) {
        if (m_hud) m_hud->showPopupRelife(true);
    } else {
        for (int type = 0; type < UserOptions::kHeroTypes; ++type) options()->setHeroTempCnt(type, 0);
    }
    // Alternates per wave with losses: 0 offers revival and becomes 1, and the next such wave
    // wipes the lost counts and returns to 0.
    options()->setEnermyRelifeFlag(1 - offered);
    options()->setEnermySafePassCnt(0);
}

void GameLayer::setRelifeHero() {
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) {
        const int lost = options()->getHeroTempCnt(type);
        if (lost <= 0) continue;
        // Only the soldiers actually made count: at the type's field maximum none is.
        int made = 0;
        // Each soldier made joins the roster, so the maximum is tested anew every time: with 5
        // lost and room for 3, made ends at 3 and the other two are lost for good when the count
        // is cleared.
        for (int i = 0; i < lost; ++i) {
            if (setMakeGameHero(type)) ++made;
        }
        options()->setHeroTempCnt(type, 0);
        options()->setHeroCnt(type, options()->getHeroCnt(type) + made);
    }
}

void GameLayer::setFindDamagedArmor() {
    Hero* medic = m_heroes.findFirst([](const Hero* h) { return heroHas(h->getType(), kHeroMedic); });
    // Only a walking medic looks for a patient, so a heal in progress is not restarted every
    // frame.
    if (!medic || medic->getState() != 0) return;
    Hero* patient = nullptr;
    float nearest = 1e8f;
    for (Hero* hero : m_heroes.live()) {
        // Medics are never patients, and that also keeps the medic from choosing itself at
        // distance 0.
        if (heroHas(hero->getType(), kHeroMedic) || hero->getHP() >= hero->getHPMax()) continue;
        const float distance = kEngineUtil::getInstance()->GetLength(medic->getPosition(), hero->getPosition());
        if (distance < nearest) {
            nearest = distance;
            patient = hero;
        }
    }
    if (!patient) return;
    // Set on every call, even out of reach, so the medic follows a patient who keeps moving.
    medic->setTargetPos(patient->getPosition());
    if (nearest >= kMedicReach) return;
    medic->setAction(4, false);
    addEffectHealEffect(patient->getPosition());
    // A tenth of full health, raised 5% per mission level: 200 maximum at level 2 heals 200 * 0.1
    // * 1.1025 = 22.05. The next line caps the result at the maximum.
    const double heal = patient->getHPMax() * 0.1 * perLevel(1.05, options()->getMissionLv(kMissionHeal));
    patient->setHP(static_cast<float>(std::min<double>(patient->getHPMax(), patient->getHP() + heal)));
}

void GameLayer::setRandomRemoveHero() {
    std::vector<int> candidates;
    for (const Hero* hero : m_heroes.live()) {
        // One entry per soldier, so the draw is weighted by numbers: with three of type 0 and one
        // of type 2, type 0 is chosen three times in four.
        if (heroHas(hero->getType(), kHeroFootSoldier)) candidates.push_back(hero->getType());
    }
    if (candidates.empty()) return;
    const int type = candidates[engine::randomBelow(static_cast<long>(candidates.size()))];
    // Cannot come back empty, because the type was just read from a live soldier.
    Hero* deserter = m_heroes.findFirst([type](const Hero* h) { return h->getType() == type; });
    // Off the roster before the menu refreshes, so counts taken from the roster no longer include
    // it; the unit stays on the layer until removeHero below.
    m_heroes.remove(deserter);
    // A deserter is gone for good: the lost count stays, so it cannot be revived.
    if (options()->getHeroCnt(type) > 0) options()->setHeroCnt(type, options()->getHeroCnt(type) - 1);
    if (m_menu) {
        m_menu->refreshHeroInfoByIndex(type);
        m_menu->refreshBtnState();
        m_menu->refreshHeroCntByType(type);
    }
    removeHero(deserter);
}

// Gives a wandering soldier its next target when it reaches the current one, alternating between
// legs to the right and to the left, and decides what follows when its random moves run out.
void GameLayer::wander(Hero* hero) {
    const float x = hero->getPositionX();
    const int y = static_cast<int>(hero->getPositionY());
    int nextY;
    // Half the time up to 100 lower in y, half the time up to 100 higher, kept within 387 to 638:
    // from 500 the draw gives 400 to 498 or 500 to 600.
    if (engine::randomBelow(2) == 0) {
        nextY = std::max(387, y - 100 + static_cast<int>(engine::randomBelow(99)));
    } else {
        nextY = std::min(638, y + static_cast<int>(engine::randomBelow(101)));
    }
    const float frontX = getSnowStartPos().x;
    if (hero->getMoveFlag() == 0) {
        // Flag 0 is the leg to the right. It also ends at the snow front, even if the target lies
        // beyond it, and the next target falls between 0 and x.
        if (x >= hero->getTargetPos().x || x >= frontX) {
            hero->setTargetPos({static_cast<float>(randomBelow(static_cast<int>(x) + 1)), static_cast<float>(nextY)});
            hero->setRandomMove();
        }
    } else if (x <= hero->getTargetPos().x) {
        // The +1 lets the front itself be drawn: from x 200 with the front at 700, the span is 501
        // and the target 200 to 700.
        const long span = static_cast<int>(frontX) - static_cast<int>(x) + 1;
        hero->setTargetPos({static_cast<float>(static_cast<int>(x) + randomBelow(span)), static_cast<float>(nextY)});
        hero->setRandomMove();
    }
    if (hero->getRandomMoveCnt() <= 0) {
        if (heroHas(hero->getType(), kHeroChocoFinder)) {
            // The finder digs where it stands and stays in random mode, so it goes on wandering
            // once it is back in state 0.
            hero->setAction(3, false);
        } else if (heroHas(hero->getType(), kHeroVehicle)) {
            // Ends the vehicle's wandering, so runWorkTransitions can send it to the snow again;
            // the flip is undone so that it does not drive there mirrored.
            hero->setIsRandomMove(false);
            hero->setFlipX(false);
        }
    }
}
