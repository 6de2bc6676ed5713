#pragma once
// A particle emitter described by a particle-designer style property list (gravity or radial
// mode). Particles draw as tinted, scaled, rotated quads of one texture. They draw from the effect
// stream of the random seam, so effects never shift the game's random sequence.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace engine {

class PlistValue;

class ParticleSystem : public Node {
public:
    // Free: particles stay where they were emitted when the emitter moves. Relative: they move with it.
    enum class PositionType { Free, Relative };

    // Nullptr and one log line for a missing or malformed file or an unusable texture.
    static Ptr<ParticleSystem> create(const std::string& plistFile);

    void setDuration(float seconds) { m_duration = seconds; }  // -1: forever
    float getDuration() const { return m_duration; }
    void stopSystem();   // no new particles; the living ones run out
    void resetSystem();  // starts over with no particles
    bool isActive() const { return m_active; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setPositionType(PositionType t) { m_positionType = t; }
    PositionType getPositionType() const { return m_positionType; }
    size_t getParticleCount() const { return m_particles.size(); }
    int getTotalParticles() const { return m_maxParticles; }
    void setBlendFunc(BlendFunc b) { m_blend = b; }
    BlendFunc getBlendFunc() const { return m_blend; }
    Texture* getTexture() const { return m_texture.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

protected:
    ParticleSystem();
    bool initWithFile(const std::string& plistFile);

private:
    struct Particle {
        Vec2 pos, origin;  // pos relative to origin; origin is the emitter in world space (free) or 0
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float life = 0;
        Vec2 dir;  // gravity mode
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode
    };
    struct Ranged {
        float base = 0, variance = 0;
    };

    void readDescription(const PlistValue& d);
    void emit();
    float random11();  // uniform in [-1, 1]
    float vary(const Ranged& r) { return r.base + r.variance * random11(); }

    Ptr<Texture> m_texture;
    std::vector<Particle> m_particles;
    int m_maxParticles = 0;
    float m_duration = -1, m_elapsed = 0, m_emitCounter = 0, m_emissionRate = 0;
    bool m_active = true, m_autoRemove = false;
    PositionType m_positionType = PositionType::Free;
    BlendFunc m_blend = BlendFunc::alphaNonPremultiplied();

    bool m_radial = false;
    Ranged m_angle, m_speed, m_radialAccel, m_tangentialAccel, m_life, m_startSize, m_endSize, m_startSpin, m_endSpin;
    Ranged m_maxRadius, m_minRadius, m_rotatePerSecond;
    Vec2 m_gravity, m_sourceVariance;
    Color4F m_startColor, m_startColorVar, m_endColor, m_endColorVar;
    bool m_endSizeSameAsStart = false;
};

}  // namespace engine
