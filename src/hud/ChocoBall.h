#pragma once
// One chocolate pie of the race: a sprite that carries its own velocity, slides with friction,
// bounces off the screen edges and knocks other pies (the rules are in ChocoPhysics).
#include <string>

#include "engine/render/Sprite.h"

class ChocoBall : public engine::Sprite {
public:
    static engine::Ptr<ChocoBall> create(const std::string& file);

    // At rest and not yet shot.
    void initData();
    // Shoots the pie.
    void setMove(engine::Vec2 velocity, float speed);
    // One frame of sliding; the race calls it, the scheduler does not.
    void update(float dt) override;
    // Knocks `other` when the two touch and approach; true then.
    bool checkCrash(ChocoBall* other);

    float getXV() const { return m_fXV; }
    float getYV() const { return m_fYV; }
    void setXV(float v) { m_fXV = v; }
    void setYV(float v) { m_fYV = v; }
    // The velocity's length at the start of the last frame (before friction).
    float getSpeed() const { return m_fSpeed; }
    bool getMoved() const { return m_bMoved; }

private:
    ChocoBall() = default;

    float m_fXV = 0, m_fYV = 0;
    float m_fSpeed = 0;
    bool m_bMoved = false;
};
