/*
 * Gives each soldier test a clean start by pointing process-wide singletons (store, file lookup,
 * texture cache, player state) at a temp folder before the test body runs and detaching them
 * afterwards. Tests get their units from makeHero, which puts an image of the right size in place,
 * creates the unit, adds it to the world and only then initialises it. The units of one test share
 * that world, so a loop that makes several leaves them side by side until TearDown.
 */
#pragma once
// Shared set-up for the soldier tests: a world layer, images from the generated asset pack (or
// small stand-ins of the right size written on the spot), a real store in a temp folder and a
// fresh player state with a fixed seed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Random.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"
#include "state/UserOptions.h"
#include "support/TempFolder.h"
#include "units/Hero.h"
#include "units/SpriteManager.h"

class HeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.file("assets"));
        std::filesystem::create_directories(m_dir.file("data"));
        engine::Store::setDataDir(m_dir.file("data"));
        // Both folders must be registered before the first ensureImage call, which asks exists()
        // whether an image still has to be written.
        engine::FileUtils::getInstance()->setSearchPaths({FROSTDIG_ASSET_DIR, m_dir.file("assets")});
        engine::TextureCache::getInstance()->removeAllTextures();
        UserOptions::getInstance()->resetForTests();
        // Tests that draw random numbers repeat exactly, whatever ran before them.
        engine::randomSeed(7);
        ensureImage("SceneGame/talk_back.png", 190, 70);
        ensureImage("SceneGame/talk_back_large.png", 250, 110);
        ensureImage("SceneGameHero/hpbar_s.png", 40, 8);
        ensureImage("SceneGameHero/hp_p.png", 36, 6);
        ensureImage("SceneSpecial/special_need_choco.png", 24, 24);
        ensureImage("SceneSpecial/special_heal.png", 24, 24);
        ensureImage("SceneSpecial/special_angry.png", 24, 24);
        ensureImage("SceneGame/fire.png", 8, 8);
        ensureFireEffect();
        m_world = engine::Node::create();
    }

    void TearDown() override {
        // The world goes first, releasing its units while the store and the texture cache are
        // still there.
        m_world.reset();
        engine::Store::closeInstance();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    // A stand-in image unless the asset pack already has the file.
    void ensureImage(const std::string& relative, int w, int h) {
        if (engine::FileUtils::getInstance()->exists(relative)) return;
        const std::filesystem::path path = m_dir.file("assets/" + relative);
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 120, 200, 255));
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
    }

    // std::ofstream creates no folders, so this runs after the ensureImage calls that make
    // assets/SceneGame.
    void ensureFireEffect() {
        const char* relative = "SceneGame/particle_fire.plist";
        if (engine::FileUtils::getInstance()->exists(relative)) return;
        std::ofstream(m_dir.file(std::string("assets/") + relative)) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>20</integer>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>speed</key><real>40</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>startParticleSize</key><real>8</real>
  <key>textureFileName</key><string>fire.png</string>
</dict></plist>)";
    }

    // Several tests compute expected positions from the default of (100, 400), so changing it
    // breaks them.
    engine::Ptr<Hero> makeHero(int type, int workType = 0, float hp = 100, int z = 30,
                               engine::Vec2 position = engine::Vec2(100, 400)) {
        const SpriteManager* sm = SpriteManager::getInstance();
        const engine::Size sheet = sm->getHeroSheetSize(type);
        ensureImage(sm->getHeroSheetFile(type), int(sheet.width), int(sheet.height));
        engine::Ptr<Hero> hero = Hero::create(sm->getHeroSheetFile(type));
        // A failed create is handed back as null for the test to assert on.
        if (!hero) return hero;
        m_world->addChild(hero, 14);
        hero->inithero(position, type, workType, hp, m_world.get(), z);
        return hero;
    }

    void setSound(int on) { engine::Store::getInstance()->setIntegerForKey("sound", on); }

    // Outlives TearDown, so the store is closed while its folder still exists.
    TempFolder m_dir;
    engine::Ptr<engine::Node> m_world;
};
