/*
 * Runs an intruder's animation, walk, attack timing and HP bar. After create(), inithero has to
 * run before setCreateWorkBar, which uses the type, world layer and z-index it sets. Each update
 * then advances the clocks, shows the frame, moves a walking unit and lets the bar follow. The
 * attack flag raised at the end of a pass stays up until setHaveAtt or inithero clears it. The
 * bars are children of the world layer, not of the unit, so they have to be moved, reordered and
 * removed separately.
 */
#include "units/Enermy.h"

#include <algorithm>

#include "state/LevelManager.h"
#include "units/SpriteManager.h"
#include "widgets/Progress.h"

using engine::Vec2;

namespace {

constexpr float kActionTime = 0.5f;
constexpr float kFireInterval = 4;
constexpr float kAboveHeadGap = 4;
constexpr int kWalk = 0, kAttack = 1;
constexpr int kLastAttackFrameOfType1 = 7;

}  // namespace

engine::Ptr<Enermy> Enermy::create(const std::string& sheetFile) {
    auto sheet = engine::Sprite::create(sheetFile);
    if (!sheet) return nullptr;
    auto unit = engine::adopt(new Enermy());
    if (!unit->initWithTexture(sheet->getTexture(), sheet->getTextureRect())) return nullptr;
    // The anchor is the middle of the bottom edge, so the position is where the unit stands and
    // its height adds upwards.
    unit->setAnchorPoint(Vec2(0.5f, 0));
    unit->followSheetBlock();
    return unit;
}

Enermy::~Enermy() = default;

void Enermy::inithero(Vec2 position, int type, int, float hp, engine::Node* worldLayer, int zIndex) {
    m_hpMax = m_hp = hp;
    m_hpFill = hpFill(m_hp, m_hpMax);
    m_fireClock = 0;
    m_fireInterval = kFireInterval;
    m_aniClock = 0;
    m_waitTime = 0;
    m_attackDue = false;
    m_zIndex = zIndex;
    m_world = worldLayer;
    m_type = type;
    m_startPos = position;
    setPosition(position);
    // Needs the type set above, because the sheet block is picked by type and action.
    setAction(kWalk, false);
    refreshMotion();
}

void Enermy::setCreateWorkBar() {
    if (!m_world) return;
    const bool large = m_type == 4 || m_type == 5;
    auto back = engine::Sprite::create(large ? "SceneGameHero/hpbar_l.png" : "SceneGameHero/hpbar_s.png");
    auto bar = Progress::create(large ? "SceneGameHero/hp_el.png" : "SceneGameHero/hp_es.png");
    if (back) m_world->addChild(back, m_zIndex);
    if (bar) {
        m_world->addChild(bar, m_zIndex + 1);
        bar->initProgress(100);
    }
    m_hpBarBack = back;
    m_hpBar = bar;
    // Sets the remembered fill to -1, which differs from the unit's real fill, so the refresh
    // gives the new bar both its place and its fill.
    m_barPlaced.forget();
    refreshBarPos();
}

void Enermy::setAction(int action, bool) {
    // Only a switch into attack restarts the fire clock; setting attack again while attacking lets
    // it run on.
    if (action == kAttack && m_action != kAttack) m_fireClock = 0;
    m_action = action;
    followSheetBlock();
    m_aniTime = kActionTime;
    // The thrower leans into its throw around a point inside its attack frame.
    if (m_type == 2) setAnchorPoint(action == kAttack ? Vec2(0.6f, 0.32f) : Vec2(0.5f, 0));
    refreshMotion();
}

// The per-frame steps below are inline: every intruder takes them every frame, and most frames
// its frame stays and its bar (when it stands) as well.

inline void Enermy::followWithBar() {
    const Vec2 p = getPosition();
    const Progress* bar = m_hpBar.get();
    const float barHeight = bar ? bar->getContentSize().height
                                 : (m_hpBarBack ? m_hpBarBack->getContentSize().height : 0);
    // With y 100, unit height 60 and bar height 10, the centre lies at 100 + 60 + 5 + 4 = 169.
    const Vec2 centre(p.x, p.y + getContentSize().height + barHeight / 2 + kAboveHeadGap);
    if (!m_barPlaced.same(centre, m_hpFill)) placeHPBar(centre);
}

inline void Enermy::showFrame() {
    if (m_block.advance(m_aniClock, m_aniTime)) setTextureRect(m_block.shownRect());
}

void Enermy::update(float dt) {
    if (!isVisible()) return;
    // A waiting unit neither animates nor walks, and its fire clock stands still. The update that
    // uses up the wait also returns, so motion starts with the next one.
    if (m_waitTime > 0) {
        m_waitTime -= dt;
        return;
    }
    m_aniClock += dt;
    // A pass ends with the first update that takes the clock past 0.5 s; the excess is dropped.
    if (m_aniClock > m_aniTime) {
        m_aniClock = 0;
        if (m_action == kAttack) m_attackDue = true;
    }
    if (m_fireClock < m_fireInterval) m_fireClock += dt;
    showFrame();
    // The bar is placed once, where the frame and the walk leave the unit.
    if (m_action == kWalk) setPositionX(getPositionX() - LevelManager::getInstance()->getHeroSpeedBringTime(m_type) * dt);
    followWithBar();
}

void Enermy::refreshMotion() {
    showFrame();
    refreshBarPos();
}

void Enermy::followSheetBlock() {
    if (m_block.isFor(m_type, m_action)) return;
    const SpriteManager* sm = SpriteManager::getInstance();
    const int lastFrame = m_type == 1 && m_action == kAttack ? kLastAttackFrameOfType1 : -1;
    m_block.take(m_type, m_action, sm->getEnermySpriteWidthCnt(m_type, m_action),
                 sm->getEnermySpriteHeightCnt(m_type, m_action), sm->getEnermySpriteSize(m_type, m_action),
                 sm->getEnermySpriteStart(m_type, m_action), lastFrame);
}

void Enermy::refreshBarPos() { followWithBar(); }

void Enermy::placeHPBar(Vec2 centre) {
    const float fill = m_hpFill;
    // A walk moves the bar; only a change of HP fills it again.
    const bool sameFill = m_barPlaced.fill == fill;
    // Stored only after the comparison above, which needs the old fill.
    m_barPlaced = {centre, fill};
    if (m_hpBarBack) m_hpBarBack->setPosition(centre);
    if (m_hpBar && sameFill) {
        m_hpBar->moveTo(centre);
    } else if (m_hpBar) {
        m_hpBar->setStartPos(centre);
        m_hpBar->setCur(fill);
    }
}

void Enermy::setDamage(float amount) {
    // 20 HP less 30 damage gives 0, not -10, so the bar's fill stops at 0 as well.
    m_hp = std::max(m_hp - amount, 0.0f);
    m_hpFill = hpFill(m_hp, m_hpMax);
    refreshBarPos();
}

void Enermy::setZIndex(int z) {
    m_zIndex = z;
    if (m_hpBarBack && m_hpBarBack->getParent()) m_hpBarBack->setZOrder(z);
    if (m_hpBar && m_hpBar->getParent()) m_hpBar->setZOrder(z + 1);
}

void Enermy::show(bool visible) {
    if (!visible) {
        m_barWasVisible = m_hpBarBack && m_hpBarBack->isVisible();
        if (m_hpBarBack) m_hpBarBack->setVisible(false);
        if (m_hpBar) m_hpBar->setVisible(false);
        return;
    }
    if (m_hpBarBack) m_hpBarBack->setVisible(m_barWasVisible);
    if (m_hpBar) m_hpBar->setVisible(m_barWasVisible);
}

void Enermy::removeHero() {
    // The world layer holds the bars too, so dropping these pointers alone would leave them on the
    // layer.
    if (m_hpBarBack) m_hpBarBack->removeFromParent();
    if (m_hpBar) m_hpBar->removeFromParent();
    m_hpBarBack.reset();
    m_hpBar.reset();
}
