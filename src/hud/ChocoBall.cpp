/*
 * Connects the pie sprite to the rules in choco: update and checkCrash copy position, velocity and
 * size into a PieBody, let the rules change it and copy the result back. A crash changes only
 * velocities; m_fSpeed follows at each pie's next update.
 */
#include "hud/ChocoBall.h"

#include "engine/app/Log.h"
#include "hud/ChocoPhysics.h"

engine::Ptr<ChocoBall> ChocoBall::create(const std::string& file) {
    auto picture = engine::Sprite::create(file);
    if (!picture) return nullptr;
    auto pie = engine::adopt(new ChocoBall());
    if (!pie->initWithTexture(picture->getTexture(), picture->getTextureRect())) return nullptr;
    return pie;
}

void ChocoBall::initData() {
    m_fXV = m_fYV = 0;
    m_fSpeed = 0;
    m_bMoved = false;
}

void ChocoBall::setMove(engine::Vec2 velocity, float speed) {
    m_fXV = velocity.x;
    m_fYV = velocity.y;
    // Stored at once, because the race can shoot a pie after the frame's updates and test for
    // standstill in the same frame; a speed of 0 would pass for a pie at rest.
    m_fSpeed = speed;
    m_bMoved = true;
}

void ChocoBall::update(float dt) {
    choco::PieBody body{getPosition(), {m_fXV, m_fYV}, getContentSize()};
    m_fSpeed = choco::movePie(body, dt);
    setPosition(body.position);
    m_fXV = body.velocity.x;
    m_fYV = body.velocity.y;
}

bool ChocoBall::checkCrash(ChocoBall* other) {
    choco::PieBody a{getPosition(), {m_fXV, m_fYV}, getContentSize()};
    choco::PieBody b{other->getPosition(), {other->m_fXV, other->m_fYV}, other->getContentSize()};
    if (!choco::crashPies(a, b)) return false;
    m_fXV = a.velocity.x;
    m_fYV = a.velocity.y;
    other->m_fXV = b.velocity.x;
    other->m_fYV = b.velocity.y;
    engine::logDebug("=== %f %f .... %f %f", double(m_fXV), double(m_fYV), double(other->m_fXV), double(other->m_fYV));
    return true;
}
