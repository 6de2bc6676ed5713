/*
 * Simulates and draws short-lived quads from the settings in a property list. Loading checks the
 * file, fetches the texture and derives the emission rate. emit() gives a new particle its random
 * start values and per-second changes, so update() only has to add steps scaled by dt, and draw()
 * reads the result without altering it. Stopping ends emission but not the simulation, which runs
 * until the last particle dies and may then remove the node.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kDegToRad = float(M_PI) / 180.0f;
// Far above any real effect; keeps a damaged file from reserving gigabytes.
constexpr int kMaxParticles = 10000;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Keeps the trailing slash so a name can be appended directly: "fx/fire.plist" gives "fx/", and a
// path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Ptr<ParticleSystem> system = adopt(new ParticleSystem());
    if (!system->initWithFile(plistFile)) return nullptr;
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathFor(plistFile);
    if (full.empty()) {
        log(LogLevel::Warn, "particle file not found: %s", plistFile.c_str());
        return false;
    }
    // The property-list reader logs a malformed file itself.
    const PlistValue d = loadPlistFile(full);
    if (!d.isDict() || d.asDict().empty()) return false;
    // A missing maxParticles reads as 0 and is refused too, so the emission rate is always worked
    // out from a positive count.
    if (d["maxParticles"].asInt(0) <= 0 || !d.has("textureFileName")) {
        log(LogLevel::Warn, "particle file has no emitter description: %s", plistFile.c_str());
        return false;
    }
    if (d["maxParticles"].asInt(0) > kMaxParticles) {
        log(LogLevel::Warn, "particle file asks for more than %d particles: %s", kMaxParticles, plistFile.c_str());
        return false;
    }
    // The texture sits beside the file, or is named from the asset root.
    const std::string name = d["textureFileName"].asString();
    const std::string beside = folderOf(full) + name;
    m_texture = Ptr<Texture>(TextureCache::getInstance()->addImage(files->exists(beside) ? beside : name));
    if (!m_texture) return false;
    readDescription(d);
    return true;
}

void ParticleSystem::readDescription(const PlistValue& d) {
    // Missing keys read as 0 unless a default is passed, so an absent variance means no spread.
    auto num = [&d](const char* key, double def = 0) { return float(d[key].asDouble(def)); };
    auto ranged = [&num](const char* key, const char* variance) { return Ranged{num(key), num(variance)}; };
    auto color = [&num](const char* prefix) {
        const std::string p(prefix);
        return Color4F{num((p + "Red").c_str()), num((p + "Green").c_str()), num((p + "Blue").c_str()),
                       num((p + "Alpha").c_str())};
    };
    m_maxParticles = int(d["maxParticles"].asInt(0));
    m_duration = num("duration", -1);
    m_radial = d["emitterType"].asInt(0) == 1;
    m_angle = ranged("angle", "angleVariance");
    m_speed = ranged("speed", "speedVariance");
    m_gravity = {num("gravityx"), num("gravityy")};
    m_radialAccel = ranged("radialAcceleration", "radialAccelVariance");
    // Both spellings of the variance key are accepted; this longer one wins when a file has both.
    if (d.has("radialAccelerationVariance")) m_radialAccel.variance = num("radialAccelerationVariance");
    m_tangentialAccel = ranged("tangentialAcceleration", "tangentialAccelVariance");
    if (d.has("tangentialAccelerationVariance")) m_tangentialAccel.variance = num("tangentialAccelerationVariance");
    m_sourceVariance = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    m_life = ranged("particleLifespan", "particleLifespanVariance");
    m_startSize = ranged("startParticleSize", "startParticleSizeVariance");
    m_endSize = ranged("finishParticleSize", "finishParticleSizeVariance");
    // An end size of exactly -1 is a marker, not a size: emit() then leaves deltaSize at 0 and the
    // particle keeps its starting size.
    m_endSizeSameAsStart = m_endSize.base == -1;
    m_startSpin = ranged("rotationStart", "rotationStartVariance");
    m_endSpin = ranged("rotationEnd", "rotationEndVariance");
    m_startColor = color("startColor");
    m_startColorVar = color("startColorVariance");
    m_endColor = color("finishColor");
    m_endColorVar = color("finishColorVariance");
    m_blend = {uint32_t(d["blendFuncSource"].asInt(0x302)), uint32_t(d["blendFuncDestination"].asInt(0x303))};
    m_maxRadius = ranged("maxRadius", "maxRadiusVariance");
    m_minRadius = ranged("minRadius", "minRadiusVariance");
    m_rotatePerSecond = ranged("rotatePerSecond", "rotatePerSecondVariance");
    // This rate lets births balance deaths at a full pool: 200 particles living 4 seconds need 50
    // per second. The other branch avoids dividing by a zero lifespan.
    m_emissionRate = m_life.base > 0 ? float(m_maxParticles) / m_life.base : float(m_maxParticles);
    m_particles.reserve(size_t(m_maxParticles));
}

// Maps a draw of 0 to -1 and one of 2^30 to 0; draws just below 2^31 round to 1 in the float
// result.
float ParticleSystem::random11() {
    constexpr double kRange = double(1u << 31);
    return float(double(effectRandomNext()) / kRange * 2.0 - 1.0);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Without this update() is not called, and particles are neither emitted nor aged.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// The random calls consume the effect stream in order, so adding, removing or reordering them
// changes how later particles look for the same seed.
void ParticleSystem::emit() {
    Particle p;
    // The lower bound keeps the divisions by life below finite when the variance takes the
    // lifespan to zero or under.
    p.life = std::max(0.0001f, vary(m_life));
    p.pos = {m_sourceVariance.x * random11(), m_sourceVariance.y * random11()};
    // Free particles remember the emitter's world position at birth. Relative ones keep a zero
    // origin and follow the node's transform in draw().
    p.origin = m_positionType == PositionType::Free ? convertToWorldSpace(Vec2()) : Vec2();

    const Color4F start{clamp01(m_startColor.r + m_startColorVar.r * random11()),
                        clamp01(m_startColor.g + m_startColorVar.g * random11()),
                        clamp01(m_startColor.b + m_startColorVar.b * random11()),
                        clamp01(m_startColor.a + m_startColorVar.a * random11())};
    const Color4F end{clamp01(m_endColor.r + m_endColorVar.r * random11()),
                      clamp01(m_endColor.g + m_endColorVar.g * random11()),
                      clamp01(m_endColor.b + m_endColorVar.b * random11()),
                      clamp01(m_endColor.a + m_endColorVar.a * random11())};
    p.color = start;
    // Changes are per second and spread over the whole life: red going from 1 to 0 in 2 seconds
    // changes by -0.5 per second.
    p.deltaColor = {(end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                    (end.a - start.a) / p.life};

    p.size = std::max(0.0f, vary(m_startSize));
    if (!m_endSizeSameAsStart) p.deltaSize = (std::max(0.0f, vary(m_endSize)) - p.size) / p.life;
    p.rotation = vary(m_startSpin);
    p.deltaRotation = (vary(m_endSpin) - p.rotation) / p.life;

    const float angle = vary(m_angle) * kDegToRad;
    // Radial particles circle the emitter while the radius runs from the maximum to the minimum
    // over their life. The others start with a velocity that update() bends by acceleration.
    // degreesPerSecond holds radians, matching the angle it is added to.
    if (m_radial) {
        p.radius = vary(m_maxRadius);
        p.deltaRadius = (vary(m_minRadius) - p.radius) / p.life;
        p.angle = angle;
        p.degreesPerSecond = vary(m_rotatePerSecond) * kDegToRad;
    } else {
        const float speed = vary(m_speed);
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = vary(m_radialAccel);
        p.tangentialAccel = vary(m_tangentialAccel);
    }
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (m_active && m_emissionRate > 0) {
        const float interval = 1.0f / m_emissionRate;
        // Unspent time carries over between frames. At 50 per second the interval is 0.02, so a
        // step of 0.05 emits two particles and leaves 0.01.
        m_emitCounter += dt;
        while (int(m_particles.size()) < m_maxParticles && m_emitCounter > interval) {
            emit();
            m_emitCounter -= interval;
        }
        // With a full pool, waiting time is capped at one interval; otherwise it would pile up and
        // burst out once particles die.
        if (int(m_particles.size()) >= m_maxParticles) m_emitCounter = std::min(m_emitCounter, interval);
        m_elapsed += dt;
        if (m_duration >= 0 && m_elapsed > m_duration) stopSystem();
    }
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, and i stays put so that the moved one is still
            // processed in this step. Drawing order is therefore not birth order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_radial) {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The negated terms put the particle opposite its angle: angle 0 with radius 10 lands
            // at (-10, 0).
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        } else {
            const float len = std::hypot(p.pos.x, p.pos.y);
            // A particle exactly on the emitter has no outward direction, so it gets a zero vector
            // instead of a division by zero. The tangent is the outward direction turned a
            // quarter: (1, 0) becomes (0, 1).
            const Vec2 radial = len > 0 ? Vec2(p.pos.x / len, p.pos.y / len) : Vec2();
            const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
            const Vec2 accel = radial * p.radialAccel + tangential + m_gravity;
            // Velocity changes first, and the position then moves by the new velocity.
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        // The parent may hold the last reference, so this one keeps the object alive until
        // update() has returned from the removal.
        Ptr<Node> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!m_texture) return;
    const Size texSize = m_texture->getContentSize();
    const Rect src(0, 0, texSize.width, texSize.height);
    const float opacity = float(getDisplayedOpacity()) / 255.0f;
    for (const Particle& p : m_particles) {
        if (p.size <= 0) continue;
        // Clamped again because the last step before death can carry a channel slightly outside 0
        // to 1.
        const auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
        const Color4B tint{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * opacity)};
        if (tint.a == 0) continue;
        // Centre at the particle, rotated clockwise by its rotation.
        const float r = p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r), h = p.size / 2;
        // The subtracted terms are the rotated half-size, which moves the quad's corner so that
        // its centre sits on the particle. Unrotated at size 10, they take 5 from both x and y.
        const Affine local{cs, -sn, sn, cs, p.pos.x + p.origin.x - (cs * h + sn * h), p.pos.y + p.origin.y - (-sn * h + cs * h)};
        // Free particles already carry world positions, so applying the node's transform would
        // move them twice. The emitter's own scale and rotation therefore do not affect them.
        const Affine toWorld = m_positionType == PositionType::Free ? local : nodeToWorld * local;
        renderer.drawTexture(*m_texture, src, Size(p.size, p.size), toWorld, tint, false, false, m_blend);
    }
}

}  // namespace engine
