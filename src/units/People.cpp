/*
 * Runs a civilian through a small state machine of walking, playing a scene and pausing, driven by
 * one animation clock. inithero picks the first action by type, and update moves on to the next
 * when a cycle, a wait or the walk to the target ends. Type 4 plays its scene after turning back;
 * type 5 starts with it, pauses, then turns back. setAction keeps the sheet block, the cycle
 * length and the shown frame in step with the action.
 */
#include "units/People.h"

#include "state/LevelManager.h"
#include "units/SpriteManager.h"

using engine::Vec2;

namespace {

constexpr int kWalk = 0, kPause = 3, kScene = 5;
constexpr int kSceneLoops = 3;
constexpr float kPauseTime = 2;
constexpr float kLowestLaneY = 410, kHighestLaneY = 630;

}  // namespace

engine::Ptr<People> People::create(const std::string& sheetFile) {
    auto sheet = engine::Sprite::create(sheetFile);
    if (!sheet) return nullptr;
    auto unit = engine::adopt(new People());
    if (!unit->initWithTexture(sheet->getTexture(), sheet->getTextureRect())) return nullptr;
    // The position is the middle of the bottom edge, so frames of different heights stand on the
    // same spot.
    unit->setAnchorPoint(Vec2(0.5f, 0));
    unit->followSheetBlock();
    return unit;
}

People::~People() = default;

void People::inithero(Vec2 position, int type, Vec2 direction, engine::Node* worldLayer, int zIndex) {
    m_direction = direction;
    m_appear = true;
    m_aniClock = 0;
    m_waitTime = 0;
    m_zIndex = zIndex;
    m_world = worldLayer;
    setPosition(position);
    m_type = type;
    // Coming in, the civilian faces left.
    setFlipX(true);
    m_sceneLoops = type == 4 || type == 5 ? kSceneLoops : 0;
    setAction(type == 5 ? kScene : kWalk, false);
    refreshMotion();
}

void People::setAction(int action, bool) {
    // The action must be stored first, because the block lookup, the cycle time and the frame
    // shown all depend on it.
    m_action = action;
    followSheetBlock();
    m_aniTime = SpriteManager::getInstance()->getSpritePeopleTime(m_type, action);
    refreshMotion();
}

void People::turnBack() {
    setFlipX(false);
    m_appear = false;
    m_direction.x = -m_direction.x;
}

void People::update(float dt) {
    if (!isVisible()) return;
    // During a wait the clock stands still and the last frame stays on screen.
    if (m_waitTime > 0) {
        m_waitTime -= dt;
        if (m_waitTime <= 0 && m_type == 5 && m_appear) {
            turnBack();
            setAction(kWalk, false);
        }
        return;
    }
    m_aniClock += dt;
    if (m_aniClock > m_aniTime) {
        m_aniClock = 0;
        if (m_action == kScene) {
            // The counter is tested before it is lowered, so 3 loops mean four showings: three
            // cycle ends count down to 0 and the fourth changes the action.
            if (m_sceneLoops <= 0) {
                setAction(m_type == 5 ? kPause : kWalk, false);
            } else {
                --m_sceneLoops;
            }
        } else if (m_action == kPause) {
            m_waitTime = kPauseTime;
            return;
        }
    }
    refreshMotion();
    if (m_action != kWalk) return;

    const float speed = LevelManager::getInstance()->getPeopleSpeed(m_type);
    Vec2 p = getPosition();
    p.x += speed * m_direction.x * dt;
    p.y += speed * m_direction.y * dt;
    // The direction flips only when heading outwards; otherwise a civilian still beyond the limit
    // on the next frame would flip again and stick there.
    if ((p.y < kLowestLaneY && m_direction.y < 0) || (p.y > kHighestLaneY && m_direction.y > 0)) m_direction.y = -m_direction.y;
    setPosition(p);
    // m_appear is cleared by turnBack, so the turn happens once even though x may stay left of the
    // target for a while.
    if (p.x < m_targetPos.x && m_type != 5 && m_appear) {
        turnBack();
        if (m_type == 4) setAction(kScene, false);
    }
}

void People::refreshMotion() {
    // The texture rectangle is touched only when the frame changes. For type 0 walking, 4 by 2
    // frames in 0.5 s, a clock of 0.3 gives frame 4, the first of the second row.
    if (m_block.advance(m_aniClock, m_aniTime)) setTextureRect(m_block.shownRect());
}

void People::followSheetBlock() {
    if (m_block.isFor(m_type, m_action)) return;
    const SpriteManager* sm = SpriteManager::getInstance();
    // The closing -1 sets no stop frame, so the animation runs through all its frames.
    m_block.take(m_type, m_action, sm->getPeopleSpriteWidthCnt(m_type, m_action),
                 sm->getPeopleSpriteHeightCnt(m_type, m_action), sm->getPeopleSpriteSize(m_type, m_action),
                 sm->getPeopleSpriteStart(m_type, m_action), -1);
}
