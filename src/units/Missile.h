#pragma once
// A projectile of a soldier, an intruder or the tower: flies straight along the horizontal or on an
// arc to a target point and raises its remove flag when its flight is over. The field tests hits,
// shows the impact (plain, small or large explosion) and removes it.
#include <string>

#include "engine/render/Sprite.h"

class Missile final : public engine::Sprite {
public:
    static constexpr int kArc = 0, kStraight = 1;

    // Nullptr when the image cannot be loaded.
    static engine::Ptr<Missile> create(const std::string& file);
    ~Missile() override;

    void initData(int flightType, engine::Vec2 from, engine::Vec2 to, double damage);
    void update(float dt) override;

    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    double getDamage() const { return m_damage; }
    float getArcFactor() const { return m_arcFactor; }
    void setIsRemove(bool on) { m_remove = on; }
    bool getIsRemove() const { return m_remove; }
    void setIsHaveExplosion(bool on) { m_explosion = on; }
    bool getIsHaveExplosion() const { return m_explosion; }
    void setIsHaveSmallExplosion(bool on) { m_smallExplosion = on; }
    bool getIsHaveSmallExplosion() const { return m_smallExplosion; }

private:
    Missile() = default;

    int m_flightType = kStraight;
    double m_damage = 0;
    float m_speed = 300;
    engine::Vec2 m_start, m_end, m_current, m_direction;
    float m_arcFactor = 0.5f;
    bool m_remove = false;
    bool m_explosion = false, m_smallExplosion = false;
};
