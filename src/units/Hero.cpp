// The unit's set-up, its actions, its per-frame state machine and its frame choice.
#include "units/Hero.h"

#include <algorithm>

#include "engine/app/Random.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "units/SpriteManager.h"
#include "widgets/Progress.h"

using engine::Ptr;
using engine::Vec2;

namespace {

// Both are read only by the healing step of update(): 3 HP each time the clock passes 60.
constexpr float kRegenInterval = 60;
constexpr float kRegenAmount = 3;
constexpr int kChocoMission = 13;
constexpr int kStoneMission = 4;
constexpr int kReinForceChoco = 4;
constexpr int kReinForceStone = 5;

// Repeated per level, as the balance tables grow.
float growthPerLevel(float perLevel, int level) {
    // A level of 0 or less skips the loop and gives 1, so an unraised mission changes nothing;
    // 1.05 at level 2 gives 1.1025.
    float factor = 1;
    for (int i = 0; i < level; ++i) factor *= perLevel;
    return factor;
}

// A reinforcement counts only while its time runs; an expired one keeps its kind until the menu clears it.
bool reinforcedWith(const UserOptions* options, int type, int kind) {
    return options->getHeroReinForeceTime(type) > 0 && options->getHeroReinForeceState(type) == kind;
}

}  // namespace

Ptr<Hero> Hero::create(const std::string& sheetFile) {
    auto sheet = engine::Sprite::create(sheetFile);
    if (!sheet) return nullptr;
    auto hero = engine::adopt(new Hero());
    if (!hero->initWithTexture(sheet->getTexture(), sheet->getTextureRect())) return nullptr;
    // The anchor is the middle of the bottom edge, so the unit's position is where it stands, and
    // the attachments add the full content height to reach the top of its head.
    hero->setAnchorPoint(Vec2(0.5f, 0));
    hero->followSheetBlock();
    return hero;
}

Hero::~Hero() = default;

void Hero::inithero(Vec2 position, int type, int workType, float hp, engine::Node* worldLayer, int zIndex) {
    m_hpMax = hp;
    // Needs m_hpMax from the line above, because the bar fill is worked out from both values.
    storeHP(hp);
    m_aniClock = m_attClock = m_fireSoundClock = m_regenClock = m_waitTime = 0;
    m_talkClock = m_talkTime = 0;
    m_coinThreshold = m_chocoThreshold = m_stoneThreshold = 0;
    m_finishBring = m_randomCoin = m_randomChoco = m_randomStone = false;
    m_snowBrought = m_attackDue = false;
    m_needChoco = m_needHealing = m_angry = m_fireMode = false;
    m_needChocoDays = 0;
    m_attPad = Vec2(0, 0);
    m_barrel = 0;
    m_attInterval = LevelManager::getInstance()->getHeroMissileTerm(type);
    m_aniTime = 0.6f;
    m_nextTalkDelay = float(20 + static_cast<int>(engine::randomBelow(41)));
    m_moveFlag = 0;
    // Drawn before the work type is stored, so a new unit starts with the ordinary 2 to 6 walks.
    setResetRandomMoveCnt();

    m_world = worldLayer;
    m_zIndex = zIndex;
    m_type = type;
    m_workType = workType;
    m_startPos = position;
    setPosition(position);
    // Has to be set before the work clock, since setWorkClock() divides by it; a work time of 0 or
    // less counts as 100 percent done.
    m_workTime = LevelManager::getInstance()->getHeroWorkTime(type);
    setWorkClock(0);

    // Carriers start on the way back, while in-place workers and any type outside the
    // shovel-to-medic range start working where they stand. The type, work type and position are
    // stored by now because setAction() and the methods it calls read them.
    if (workType == kHeroWorkCarry) {
        setAction(kHeroCarry, false);
    } else if (workType == kHeroWorkInPlace || workType < kHeroWorkShovel || workType > kHeroWorkMedic) {
        setAction(kHeroWork, false);
    } else {
        setAction(kHeroWalk, false);
    }
    m_worksWithSnow = workType != kHeroWorkChocoFinder && workType != kHeroWorkTrio && workType != kHeroWorkMedic;

    // Needs the world layer and the position set above; bubbles left from an earlier set-up are
    // replaced, not doubled.
    createTalk();
    refreshMotion();
}

// Every change of state goes through here. The action is stored first because the sheet block, the
// sound and the icons depend on it. The animation and work clocks restart, but the attack clock
// runs on from its old value.
void Hero::setAction(int action, bool playSoundNow) {
    m_action = action;
    followSheetBlock();
    m_aniClock = 0;
    m_aniTime = SpriteManager::getInstance()->getSpriteTime(m_type, action);
    setWorkClock(0);
    if (playSoundNow) playSound();

    if (rollsRewards(m_type)) rollRandomRewards();

    refreshIconPos();
    if (action == kHeroWork) {
        refreshBarPos();
        hideTalk();
    } else if (action == kHeroAttack) {
        hideTalk();
    }

    if (heroHas(m_type, kHeroHeavyGun)) {
        // While aiming, the anchor sits a tenth of the width from the left edge, so most of the
        // frame reaches out to the right of the unit's position. Other actions put the centre
        // back.
        const bool aiming = action == kHeroAttack || action == kHeroReady;
        setAnchorPoint(aiming ? Vec2(0.1f, 0) : Vec2(0.5f, 0));
    }
}

void Hero::rollRandomRewards() {
    UserOptions* options = UserOptions::getInstance();
    // A coin is pending after each roll; only the work progress at which it shows, 0 to 99
    // percent, is random.
    m_randomCoin = true;
    m_coinThreshold = static_cast<int>(engine::randomBelow(100));

    // The roll of 0 to 100 is divided by this factor and cut to a whole number, which must be 3 or
    // less. At factor 1 the rolls 0 to 3 win, 4 in 101; at 1.5 the rolls 0 to 5 win, since 5 / 1.5
    // is cut to 3.
    float chocoFactor = growthPerLevel(1.05f, options->getMissionLv(kChocoMission));
    if (reinforcedWith(options, m_type, kReinForceChoco)) chocoFactor *= 1.5f;
    // Boosts shrink the roll, so they raise the chance of a find.
    if (int(float(static_cast<int>(engine::randomBelow(101))) / chocoFactor) <= 3) {
        m_randomChoco = true;
        m_chocoThreshold = static_cast<int>(engine::randomBelow(100));
    }

    // Same scheme with a roll of 0 to 1000 and a limit of 1: factor 1 lets 0 and 1 win, factor 1.3
    // also lets 2 win.
    float stoneFactor = reinforcedWith(options, m_type, kReinForceStone) ? 1.3f : 1.0f;
    stoneFactor *= growthPerLevel(1.05f, options->getMissionLv(kStoneMission));
    if (int(float(static_cast<int>(engine::randomBelow(1001))) / stoneFactor) <= 1) {
        m_randomStone = true;
        m_stoneThreshold = static_cast<int>(engine::randomBelow(100));
    }
}

// The per-frame steps below are inline: every unit on the field takes them every frame, and most
// of them find nothing to do most frames.

inline void Hero::showFrame() {
    if (m_block.advance(m_aniClock, m_aniTime)) setTextureRect(m_block.shownRect());
}

inline void Hero::runCheckAttack(float dt) {
    // Moved before the shot, because fireNextBarrel() compares this clock with the sound
    // cool-down. It runs only while the unit attacks.
    m_fireSoundClock += dt;
    m_attClock += dt;
    if (m_attClock >= m_attInterval) fireNextBarrel();
}

inline void Hero::followUnit() {
    refreshSpritePosition();
    refreshBarPos();
    refreshIconPos();
}

inline void Hero::walk(float dt) {
    Vec2 p = getPosition();
    const float speed = getHeroMoveSpeed();
    // A plain walk goes right on its own row. A random walk goes left for flag 1 and also drifts
    // towards the target row at half speed, stopping exactly on it: with speed 40 and dt 0.1, x
    // changes by 4 and y by up to 2.
    if (!m_randomMove) {
        p.x += speed * dt;
    } else {
        p.x += m_moveFlag == 1 ? -speed * dt : speed * dt;
        const float step = speed * 0.5f * dt;
        if (p.y < m_targetPos.y) p.y = std::min(p.y + step, m_targetPos.y);
        else if (p.y > m_targetPos.y) p.y = std::max(p.y - step, m_targetPos.y);
    }
    setPosition(p);
}

inline void Hero::carryBack(float dt) {
    Vec2 p = getPosition();
    p.x -= getHeroBringSpeed() * dt;
    setPosition(p);
}

inline void Hero::work(float dt) {
    // Mood slows the clock rather than lengthening the work time: an angry unit adds half of dt,
    // so a work time of 10 takes 20.
    setWorkClock(m_workClock + getHeroWorkTime(dt));
    if (m_workClock >= m_workTime) finishWork();
}

inline void Hero::runCheckMove(float dt) {
    if (m_action == kHeroWalk) walk(dt);
    else if (m_action == kHeroCarry) carryBack(dt);
    else if (m_action == kHeroWork) work(dt);
}

void Hero::update(float dt) {
    if (!isVisible()) return;
    // Waiting freezes healing, animation, movement and talk alike. The frame that uses up the wait
    // still returns, so the unit acts from the next one.
    if (m_waitTime > 0) {
        m_waitTime -= dt;
        return;
    }

    // The healing clock moves only while HP is missing, and the gain stops at the maximum: 98 of
    // 100 becomes 100, not 101.
    if (m_hp < m_hpMax) {
        m_regenClock += dt;
        if (m_regenClock > kRegenInterval) {
            storeHP(std::min(m_hp + kRegenAmount, m_hpMax));
            m_regenClock = 0;
        }
    }

    m_aniClock += dt;
    if (m_aniClock > m_aniTime) {
        m_aniClock = 0;
        // The ready and special actions last one run of their animation, then lead to attack and
        // to a new random walk. Returning here leaves the new action's first step to the next
        // frame.
        if (m_action == kHeroReady) {
            setAction(kHeroAttack, false);
            return;
        }
        if (m_action == kHeroSpecial) {
            setAction(kHeroWalk, false);
            setResetRandomMoveCnt();
            setRandomMove();
            return;
        }
    }

    showFrame();
    if (m_action == kHeroAttack) {
        // A fighter stands and does not talk; its guns keep their own clocks.
        runCheckAttack(dt);
        followUnit();
        return;
    }
    // Movement comes before followUnit(), so bars, icons and words are placed at this frame's
    // position and do not trail behind.
    runCheckMove(dt);
    followUnit();
    runCheckMent(dt);
}

void Hero::fireNextBarrel() {
    // Only a flag is raised here; the field reads it with getHaveAtt() and takes the height of the
    // shot from getAttPad().
    m_attackDue = true;
    m_attClock = 0;
    // The guns take turns; each fires from its own height.
    const int barrels = heroRow(m_type).barrels;
    if (barrels == 2) {
        // The index moves before it is used, so from 0 the first shot comes from barrel 1 at
        // height 6 and the next from barrel 0. Three barrels go -6, 6, 0 in the same way.
        m_barrel = (m_barrel + 1) % 2;
        m_attPad = m_barrel == 1 ? Vec2(0, 6) : Vec2(0, 0);
    } else if (barrels == 3) {
        static const Vec2 kPads[3] = {Vec2(0, 0), Vec2(0, -6), Vec2(0, 6)};
        m_barrel = (m_barrel + 1) % 3;
        m_attPad = kPads[m_barrel];
    }
    setCheckFireSound();
}

void Hero::finishWork() {
    if (m_workType == kHeroWorkChocoFinder) {
        setResetRandomMoveCnt();
        setRandomMove();
        // Set after setRandomMove(), whose setAction() may roll a new threshold. A threshold of 0
        // makes the find count at once, although the work clock has just restarted.
        m_randomChoco = true;
        m_chocoThreshold = 0;
    } else if (m_workType == kHeroWorkHeavyGun) {
        setRandomMove();
    } else {
        setAction(kHeroCarry, true);
    }
    if (bringsSnow(m_type)) m_snowBrought = true;
}

// Unlike update(), this wraps the clock without leaving the ready or special action, so a story
// unit repeats its animation until told otherwise.
void Hero::updateAni(float dt) {
    m_aniClock += dt;
    if (m_aniClock > m_aniTime) m_aniClock = 0;
    refreshMotion();
}

void Hero::refreshMotion() {
    showFrame();
    refreshBarPos();
}

void Hero::followSheetBlock() {
    if (m_block.isFor(m_type, m_action)) return;
    const SpriteManager* sm = SpriteManager::getInstance();
    const int lastFrame = m_action == kHeroAttack ? heroRow(m_type).lastAttackFrame : -1;
    m_block.take(m_type, m_action, sm->getSpriteWidthCnt(m_type, m_action),
                 sm->getSpriteHeightCnt(m_type, m_action), sm->getSpriteSize(m_type, m_action),
                 sm->getSpriteStart(m_type, m_action), lastFrame);
}

float Hero::getHeroMoveSpeed() const {
    return applyMoodToSpeed(LevelManager::getInstance()->getHeroSpeedMoveTime(m_type));
}

float Hero::getHeroBringSpeed() const {
    return applyMoodToSpeed(LevelManager::getInstance()->getHeroSpeedBringTime(m_type));
}

void Hero::setResetRandomMoveCnt() {
    // Gives 5 to 14 walks to a choco finder and 2 to 6 to the rest.
    m_randomMoveCnt = m_workType == kHeroWorkChocoFinder ? 5 + static_cast<int>(engine::randomBelow(10)) : 2 + static_cast<int>(engine::randomBelow(5));
}

void Hero::setRandomMove() {
    m_startPos = getPosition();
    // A vehicle whose count stands at 0 heads right; otherwise the side is a coin toss. The count
    // drops after the choice, so this walk is judged by the value before it.
    m_moveFlag = (m_randomMoveCnt != 0 || m_workType != kHeroWorkVehicle) ? static_cast<int>(engine::randomBelow(2)) : 0;
    setFlipX(m_moveFlag == 1);
    setAction(kHeroWalk, true);
    --m_randomMoveCnt;
}

void Hero::setHP(float hp) { storeHP(std::max(hp, 0.0f)); }

// The one place that writes m_hp, so that the stored bar fill cannot fall out of step with it.
void Hero::storeHP(float hp) {
    m_hp = hp;
    m_hpFill = hpFill(m_hp, m_hpMax);
}

void Hero::setWaitTime(float seconds) {
    m_waitTime = seconds;
    // update() stops early during a wait and would not run the talk clock, so a bubble left up
    // would stay for the whole wait.
    hideTalk();
}

