/*
 * Creates projectiles and moves them until their flight is over. initData fixes the route, the
 * damage and the starting flags, and each update then advances the position by one of two flight
 * types. The end of a flight is only flagged in m_remove; the object does not take itself out of
 * the scene.
 */
#include "units/Missile.h"

#include "engine/app/Random.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "widgets/kEngineUtil.h"

using engine::Vec2;

namespace {
constexpr float kFieldWidth = 1184;
constexpr float kInitialSpeed = 300;
}  // namespace

engine::Ptr<Missile> Missile::create(const std::string& file) {
    // The whole picture, straight from the cache: a missile is made every few frames in a wave.
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    const engine::Size size = texture->getContentSize();
    auto missile = engine::adopt(new Missile());
    if (!missile->initWithTexture(texture, engine::Rect(0, 0, size.width, size.height))) return nullptr;
    return missile;
}

Missile::~Missile() = default;

void Missile::initData(int flightType, Vec2 from, Vec2 to, double damage) {
    m_flightType = flightType;
    m_damage = damage;
    setPosition(from);
    m_start = m_current = from;
    m_end = to;
    m_direction = kEngineUtil::getInstance()->GetNormalDirect(from, to);
    // The arc's height per point of distance: 0.50 to 0.80 in steps of 0.01.
    m_arcFactor = static_cast<float>(engine::randomBelow(31) + 50) / 100;
    m_remove = m_explosion = m_smallExplosion = false;
    // Speed and flags return to their defaults here, so setSpeed and the flag setters must be
    // called after initData to have an effect.
    m_speed = kInitialSpeed;
}

void Missile::update(float dt) {
    if (m_flightType == kStraight) {
        // Only x moves, so the missile keeps the height of its start point whatever the target's
        // height.
        const float x = getPositionX() + m_direction.x * m_speed * dt;
        setPositionX(x);
        if (x > kFieldWidth || x < 0) m_remove = true;
    } else if (m_flightType == kArc) {
        m_current.x += m_speed * dt;
        const float span = m_end.x - m_start.x;
        // With no horizontal span there is nothing to divide by, so the target counts as reached
        // at once.
        const float t = span != 0 ? (m_current.x - m_start.x) / span : 1;
        // The control point lies halfway along: a span of 400 with a factor of 0.5 puts it 200
        // above the start.
        const Vec2 control(m_start.x + span / 2, m_start.y + span * m_arcFactor);
        m_current.y = kEngineUtil::getInstance()->GetBezier3(m_start, control, m_end, t).y;
        setPosition(m_current);
        if (m_current.y <= m_end.y) m_remove = true;
    }
}
