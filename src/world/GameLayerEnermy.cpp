// Intruders: spawning the wave's intruders from the right, their walk and attacks on the soldiers,
// walking off the left edge back to the right, deaths and rewards (a snowman leaves a small one).
#include <array>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "hud/HudView.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/SpriteManager.h"
#include "world/FieldLanes.h"
#include "world/GameAchievements.h"
#include "world/GameLayer.h"

namespace {

constexpr int kUnitZ = 14;
constexpr float kFieldWidth = 1184;
constexpr int kSnowmanKind = 4;
constexpr int kKillAchievement = 6;

LevelManager* levels() { return LevelManager::getInstance(); }

bool throws(int kind) { return kind == 2 || kind == 3; }

// Left of the field's right edge by its own width: where intruders and civilians come in.
float entryX(float frameWidth) { return static_cast<float>(static_cast<int>(frameWidth + kFieldWidth)); }

// A kind's attack range and throw offset, looked up once: every intruder asks every frame. Every
// kind past the known ones has the same row as the first of them.
struct KindReach {
    engine::Size range;
    engine::Vec2 missileStart;
};
constexpr int kKinds = 6;
using KindReachTable = std::array<KindReach, kKinds + 1>;
KindReachTable makeKindReachTable() {
    KindReachTable rows{};
    for (int k = 0; k <= kKinds; ++k) {
        rows[static_cast<size_t>(k)] = {levels()->getEnermyAttRange(k), SpriteManager::getInstance()->getEnermyMissileStart(k)};
    }
    return rows;
}
const KindReach& kindReach(int kind) {
    static const KindReachTable table = makeKindReachTable();
    return table[static_cast<size_t>(kind >= 0 && kind < kKinds ? kind : kKinds)];
}

// The intruder's reach: its kind's range, as tall as the intruder where the kind sets no height.
engine::Size rangeOf(const Enermy* enermy, engine::Size kindRange) {
    if (kindRange.height < 0) kindRange.height = enermy->getContentSize().height;
    return kindRange;
}

// The point the intruder's hits and throws start from.
engine::Vec2 reachFrom(const Enermy* enermy, const KindReach& kind) {
    const engine::Size range = rangeOf(enermy, kind.range);
    const engine::Vec2 centre(enermy->getPositionX(), enermy->getPositionY() + range.height / 2);
    return centre + kind.missileStart;
}

// Which kind the next intruder is: a cascade from the wave's type maximum down, a fresh draw each step.
int drawEnermyKind(int typeMax) {
    const auto roll = [] { return engine::randomBelow(101); };
    if (typeMax >= 5 && roll() <= 4) return 5;
    if (typeMax >= 4 && roll() <= 4) return 4;
    if (typeMax >= 3 && roll() <= 6) return 3;
    if (typeMax >= 2 && roll() <= 14) return 2;
    if (typeMax >= 1 && roll() <= 29) return 1;
    return 0;
}

}  // namespace

Enermy* GameLayer::setMakeEnermy(int kind) {
    auto enermy = Enermy::create(SpriteManager::getInstance()->getEnermySheetFile(kind));
    if (!enermy) return nullptr;
    const auto* sprites = SpriteManager::getInstance();
    const engine::Size sheet = enermy->getTexture()->getContentSize();
    const float frameWidth = static_cast<float>(static_cast<int>(sheet.width / static_cast<float>(sprites->getEnermySpriteWidthCnt(kind, 0))));
    enermy->setTextureRect(engine::Rect(0, 0, frameWidth, sheet.height / static_cast<float>(sprites->getEnermySpriteHeightCnt(kind, 0))));
    enermy->setAnchorPoint({0.5f, 0});
    addChild(enermy, kUnitZ);
    enermy->setPositionX(entryX(enermy->getContentSize().width));
    setEnermyRandomStart(enermy.get());
    const float hp = levels()->getEnermyRealHP(kind, static_cast<int>(m_heroes.count()));
    enermy->inithero(enermy->getPosition(), kind, 0, hp, this, enermy->getZIndex());
    enermy->setCreateWorkBar();
    return enermy.get();
}

Enermy* GameLayer::setMakeGameEnermy(int kind) {
    engine::logDebug("=== Make Hero %d", kind);
    Enermy* enermy = setMakeEnermy(kind);
    if (!enermy) return nullptr;
    m_enermies.add(enermy);
    if (!isFieldActive()) {
        enermy->setVisible(false);
        enermy->show(false);
        engine::logDebug("HIDE HERO");
    }
    return enermy;
}

void GameLayer::setEnermyRandomStart(Enermy* enermy) {
    const FieldLane& lane = randomFieldLane();
    enermy->setPositionY(lane.y);
    enermy->setZIndex(lane.z);
    if (enermy->getParent() == this) reorderChild(enermy, lane.z);
}

void GameLayer::removeEnermy(Enermy* enermy) {
    enermy->removeHero();
    m_enermies.remove(enermy);
    removeChild(enermy, true);
}

void GameLayer::removeAllEnermy() {
    for (Enermy* enermy : m_enermies.live()) removeEnermy(enermy);
}

void GameLayer::runCheckEnermy(float dt) {
    runEnermySpawn(dt);
    m_enermies.forEach([this, dt](Enermy* enermy) {
        const KindReach& kind = kindReach(enermy->getType());
        const engine::Vec2 from = reachFrom(enermy, kind);
        enermy->update(dt);
        runEnermyAttack(enermy, from, kind.range);
    });
    runEnermyDeaths();
}

void GameLayer::runEnermySpawn(float dt) {
    const int due = options()->getEnermyCnt();
    if (due <= 0) return;
    m_enermyTimer += dt;
    if (m_enermyTimer < m_enermyInterval) return;
    setMakeGameEnermy(drawEnermyKind(options()->getEnermyTypeMax()));
    m_enermyInterval = static_cast<float>(3 + engine::randomBelow(4)) / 10;
    m_enermyTimer = 0;
    options()->setEnemryCnt(due - 1);
}

Hero* GameLayer::findHeroInReach(const Enermy* enermy, engine::Vec2 from, engine::Size kindRange) const {
    const engine::Size range = rangeOf(enermy, kindRange);
    const engine::Size own = enermy->getContentSize();
    const auto reaches = [&](engine::Vec2 at) {
        return boxesOverlap(from, engine::Vec2(at.x, at.y + own.height / 2), range, own);
    };
    if (m_heroIndex.valid()) {
        return m_heroIndex.findFirst(from.x, (range.width + own.width) / 2, FieldIndex<Hero>::rowLow(from.y, range.height, own.height),
                                     FieldIndex<Hero>::rowHigh(from.y, range.height),
                                     [&](const FieldIndex<Hero>::Entry& e) { return reaches(e.position); });
    }
    return m_heroes.findFirst(
        [&](const Hero* hero) { return getIsCanDamagedHero(hero->getType()) && reaches(hero->getPosition()); });
}

void GameLayer::runEnermyAttack(Enermy* enermy, engine::Vec2 from, engine::Size kindRange) {
    const int kind = enermy->getType();
    if (enermy->getState() == 1 && enermy->getHaveAtt()) {
        enermy->setHaveAtt(false);
        if (throws(kind)) {
            setFireEnermyMissile(enermy);
            enermy->setAction(0, false);
        } else if (Hero* hero = findHeroInReach(enermy, from, kindRange)) {
            hero->setDamage(levels()->getEnermyBasicAttPower(kind));
        } else {
            enermy->setAction(0, false);
        }
        return;
    }
    // Already attacking between two hits: a soldier in reach would only set the attack it is in.
    if (enermy->getState() == 1) return;
    if (throws(kind) && !enermy->getIsCanFireMissile()) return;
    if (findHeroInReach(enermy, from, kindRange)) enermy->setAction(1, false);
}

void GameLayer::runEnermyDeaths() {
    UnitList<Enermy>::Pass pass(m_enermies);
    for (size_t i = 0; i < pass.end(); ++i) {
        Enermy* enermy = pass.at(i);
        if (!enermy) continue;
        const int kind = enermy->getType();
        if (enermy->getHP() > 0) {
            // Past the base and off the left edge: it comes round again from the right.
            if (enermy->getPositionX() < -enermy->getContentSize().width) {
                enermy->setPositionX(entryX(enermy->getContentSize().width));
                setEnermyRandomStart(enermy);
                enermy->refreshBarPos();
            }
            continue;
        }
        options()->grant(Currency::Coin, levels()->getEnermyRealRewardCoin(kind, options()->getHeroAllCnt()));
        const engine::Vec2 at = enermy->getPosition();
        if (kind == kSnowmanKind) {
            addEffectSnowManDie({at.x, at.y + enermy->getContentSize().height / 2});
            removeEnermy(enermy);
            // The small one it leaves is not among those due; the pass ends here for this frame.
            if (Enermy* small = setMakeGameEnermy(static_cast<int>(engine::randomBelow(2)))) {
                small->setPosition(at);
                small->refreshBarPos();
            }
            break;
        }
        addEffectEnermyDie(at);
        removeEnermy(enermy);
        const int kills = options()->getAchieveMentCnt(kKillAchievement) + 1;
        options()->setAchieveMentCnt(kKillAchievement, kills);
        if (kills > 2499999) unlockAchievementOnce(kKillAchievement);
    }
}
