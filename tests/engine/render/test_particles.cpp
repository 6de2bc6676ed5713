/*
 * Loads emitter files with ParticleSystem::create, steps them by hand with update() and checks
 * particle counts, drawn pixels and refusals. Each test first writes its own emitter and texture
 * into the fixture's directory. Time advances by the seconds handed to update(), so the limits can
 * be worked out from the emitter's numbers. The random generator's seed is shared state, so where
 * a test sets it, the order of seeding, creating and updating matters.
 */
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/app/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleTest : public rendertest::RenderTest {
protected:
    // 50 particles with a mean life of 0.5 seconds make 100 a second; lives range from 0.4 to 0.6
    // seconds and emission lasts 1 second. The texture goes under SceneGame/, beside emitters
    // written there, so a test with its emitter at the top writes its own fire.png too.
    void writeEmitter(const std::string& name, const std::string& texture = "fire.png") {
        writeSolid("SceneGame/fire.png", 8, 8, {255, 255, 255, 255});
        std::ofstream(dir / name) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>50</integer>
  <key>duration</key><real>1.0</real>
  <key>emitterType</key><integer>0</integer>
  <key>angle</key><real>90</real><key>angleVariance</key><real>10</real>
  <key>speed</key><real>100</real><key>speedVariance</key><real>10</real>
  <key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>
  <key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0.1</real>
  <key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>
  <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>)" << texture << "</string></dict></plist>";
    }
};

TEST_F(ParticleTest, EmitsForItsDurationThenRunsOut) {
    writeEmitter("SceneGame/particle_fire.plist");
    Ptr<ParticleSystem> fire = ParticleSystem::create("SceneGame/particle_fire.plist");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->getTotalParticles(), 50);
    EXPECT_EQ(fire->getBlendFunc(), BlendFunc::additive());
    // 30 steps are 0.5 seconds. The earliest particles may have died after 0.4, hence a lower
    // limit well under 50.
    for (int i = 0; i < 30; ++i) fire->update(1.0f / 60);
    EXPECT_TRUE(fire->isActive());
    EXPECT_GT(fire->getParticleCount(), 20u);  // 100 per second for half a second
    EXPECT_LE(fire->getParticleCount(), 50u);
    // 70 steps, about 1.17 seconds, are past the 1 second duration; the 60 after that outlast the
    // longest life of 0.6 seconds.
    for (int i = 0; i < 40; ++i) fire->update(1.0f / 60);
    EXPECT_FALSE(fire->isActive());
    for (int i = 0; i < 60; ++i) fire->update(1.0f / 60);
    EXPECT_EQ(fire->getParticleCount(), 0u);

    fire->resetSystem();
    fire->update(0.1f);
    EXPECT_TRUE(fire->isActive());
    EXPECT_GT(fire->getParticleCount(), 0u);
}

TEST_F(ParticleTest, ParticlesDrawAroundTheEmitter) {
    writeEmitter("p.plist");
    writeSolid("fire.png", 8, 8, {255, 255, 255, 255});
    Ptr<ParticleSystem> fire = ParticleSystem::create("p.plist");
    ASSERT_TRUE(fire);
    fire->setPosition(400, 300);
    fire->update(0.2f);
    SDL_Surface* out = renderToSurface(*fire);
    int lit = 0;
    // Particles rise at 90 to 110 points a second, so after 0.2 seconds they are at most about 22
    // points above y 300, plus half their size.
    for (int y = 250; y < 400; ++y) lit += pixelAt(out, 400, y).r > 100;
    SDL_FreeSurface(out);
    EXPECT_GT(lit, 5);
}

TEST_F(ParticleTest, DoesNotTouchTheGameRandomSequence) {
    writeEmitter("p.plist");
    writeSolid("fire.png", 8, 8, {255, 255, 255, 255});
    randomSeed(7);
    const long expected = randomNext();
    randomSeed(7);
    // Created after the second seeding, so numbers drawn while loading would be noticed too.
    Ptr<ParticleSystem> fire = ParticleSystem::create("p.plist");
    for (int i = 0; i < 20; ++i) fire->update(1.0f / 60);
    EXPECT_EQ(randomNext(), expected);
}

// The effect stream follows the seed alone: how many systems came before (another scene, an
// earlier test) changes nothing.
TEST_F(ParticleTest, ASeedRepeatsTheSameParticles) {
    writeEmitter("p.plist");
    writeSolid("fire.png", 8, 8, {255, 255, 255, 255});
    auto snapshot = [&](int systemsBefore) {
        // The seed is set after these, so anything else they leave behind would show in the
        // picture.
        for (int i = 0; i < systemsBefore; ++i) ParticleSystem::create("p.plist")->update(0.1f);
        randomSeed(5);
        Ptr<ParticleSystem> fire = ParticleSystem::create("p.plist");
        fire->setPosition(400, 300);
        fire->update(0.2f);
        SDL_Surface* out = renderToSurface(*fire);
        std::string pixels(static_cast<const char*>(out->pixels), size_t(out->pitch) * size_t(out->h));
        SDL_FreeSurface(out);
        return pixels;
    };
    const std::string first = snapshot(0);
    EXPECT_EQ(snapshot(3), first);
    // Without this, a stream that ignored the seed would pass.
    randomSeed(6);
    Ptr<ParticleSystem> other = ParticleSystem::create("p.plist");
    other->setPosition(400, 300);
    other->update(0.2f);
    SDL_Surface* out = renderToSurface(*other);
    EXPECT_NE(std::string(static_cast<const char*>(out->pixels), size_t(out->pitch) * size_t(out->h)), first);
    SDL_FreeSurface(out);
}

TEST_F(ParticleTest, BadFilesGiveNoSystem) {
    std::ofstream(dir / "broken.plist") << "<plist><dict><key>maxParticles</key>";
    std::ofstream(dir / "noemitter.plist")
        << R"(<?xml version="1.0"?><plist version="1.0"><dict><key>textureFileName</key><string>a.png</string></dict></plist>)";
    writeEmitter("notexture.plist", "nowhere.png");
    writeEmitter("SceneGame/emptytexture.plist", "");
    writeEmitter("SceneGame/huge.plist");
    std::string text;
    {
        std::ifstream in(dir / "SceneGame/huge.plist");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The 12 characters are the opening tag, 50 and the next bracket. 4000000000 does not fit a
    // 32-bit int, whose largest value is 2147483647.
    text.replace(text.find("<integer>50<"), 12, "<integer>4000000000<");
    std::ofstream(dir / "SceneGame/huge.plist") << text;
    for (const char* name : {"missing.plist", "broken.plist", "noemitter.plist", "notexture.plist",
                             "SceneGame/emptytexture.plist", "SceneGame/huge.plist"}) {
        rendertest::logLines().clear();
        EXPECT_FALSE(ParticleSystem::create(name)) << name;
        EXPECT_EQ(rendertest::logLines().size(), 1u) << name;
    }
}

}  // namespace
