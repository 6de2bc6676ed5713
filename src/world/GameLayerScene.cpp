/*
 * Builds the game field layer and takes it down again. Creation runs the set-up and yields null if
 * that fails; the set-up resets the counters of the frame loop, lays out map and snow, places tent
 * and tower, and then brings back the soldiers and running effects that the saved options call
 * for. The panels need their picture number and snow kind before the map is drawn, because the
 * drawing reads both. Tent, tower and tower marks are kept as bare pointers to children of the
 * layer.
 */
#include "world/GameLayer.h"

#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "platform/NativeUtils.h"
#include "scenes/GameScene.h"
#include "state/SoundSetting.h"
#include "state/UserOptions.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/Item.h"
#include "units/Missile.h"
#include "units/People.h"

namespace {

constexpr int kZTent = 12, kZTower = 50, kZTowerMarks = 51;
constexpr int kPlusPackSoldierType = 23;
constexpr int kPlusPackSoldiers = 10;
constexpr int kFireShopItem = 5;

}  // namespace

engine::Ptr<engine::Scene> GameLayer::scene() { return GameScene::create(); }

engine::Ptr<GameLayer> GameLayer::create() {
    engine::Ptr<GameLayer> layer = engine::adopt(new GameLayer());
    // On failure the only handle ends here, and the half-built layer goes with it.
    return layer->init() ? layer : nullptr;
}

bool GameLayer::init() {
    if (isSoundOn()) engine::AudioEngine::getInstance()->stopBackgroundMusic();
    if (!engine::Layer::init()) return false;
    UserOptions* options = UserOptions::getInstance();

    m_fireEffect = nullptr;
    m_mapMoving = false;
    m_ended = false;
    m_enermyAlert = false;
    m_musicPhase = 0;
    m_peopleTimer = 0;
    // Zero brings in the first civilian on the first runCheckPeople call; that call then draws the
    // real interval.
    m_peopleInterval = 0;
    m_towerMode = 0;
    m_towerSoundCooldown = 100;
    m_snowEffectCounter = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        m_panels[i] = Panel();
        m_panels[i].imageIndex = static_cast<int>(engine::randomBelow(5));
        // Panel 0 carries the snow's edge and the rest are full. rebuildMap sets up the same
        // pattern after each map move.
        m_panels[i].snowKind = i == 0 ? 1 : 2;
    }
    m_towerShotCnt = 0;

    setChangeMap(options->getDayType() == 1 ? 1 : 0);

    if (auto tent = engine::Sprite::create("SceneGame/tent.png")) {
        tent->setPosition(183, 461);
        tent->setAnchorPoint({0.5f, 0});
        addChild(tent, kZTent);
        m_tent = tent.get();
    }
    if (auto tower = engine::Sprite::create("SceneGameTower/tower0.png")) {
        tower->setPosition(tower->getContentSize().width / 2, 531);
        addChild(tower, kZTower);
        m_tower = tower.get();
    }
    if (auto reload = engine::Sprite::create("SceneGameTower/reload.png")) {
        reload->setAnchorPoint({0, 0.5f});
        addChild(reload, kZTowerMarks);
        m_towerReload = reload.get();
    }
    if (auto number = engine::LabelAtlas::create("1", "SceneGameUINum/bnum_2428.png", 24, 28, '0')) {
        addChild(number, kZTowerMarks);
        m_towerNum = number.get();
    }
    // At night the tent is shown unless night work is on; by day it is hidden.
    if (m_tent) m_tent->setVisible(options->getDayType() == 1 && !isNightWork());

    for (int type = 0; type < UserOptions::kHeroTypes - 1; ++type) {
        const int count = options->getHeroCnt(type);
        if (count <= 0) continue;
        engine::logDebug("=== HERO CNT %d", count);
        for (int k = 0; k < count; ++k) {
            Hero* hero = setMakeGameHero(type);
            if (!hero) continue;
            // The slot number counts within one type, starting at 0. A soldier that could not be
            // made still uses up his number, so those after him load their own data.
            hero->loadData(k);
            if (hero->getState() == 3) hero->refreshBarPos();
        }
    }

    m_needChocoCountdown = 2;
    for (int& checkpoint : m_waveCheckpoints) checkpoint = 0;
    m_itemBoxCounter = 0;
    // Counted in pixels of cut snow, 1000 to 5000; cutSnow draws a new value after each box.
    m_itemBoxThreshold = static_cast<float>(1000 + engine::randomBelow(4001));

    setTowerMoveMode();

    if (options->getPlusPack2() > 0) {
        // These ten come on top of the restored soldiers and load no saved slot.
        for (int i = 0; i < kPlusPackSoldiers; ++i) setMakeGameHero(kPlusPackSoldierType);
    }
    m_koreanDevice = engine::currentLanguage() == engine::Language::Korean;
    if (m_koreanDevice) NativeUtils::checkNextAppsPoint();
    if (options->getEnermyCnt() > 0) m_enermyAlert = true;
    if (options->getShopContinueTime(kFireShopItem) > 0) addEffectFireMode();

    engine::logDebug("===== GAME INIT END");
    return true;
}

GameLayer::~GameLayer() {
    engine::logDebug("=====~GameLayer");
    // Units go first, while the layer still has its children. The two lists cleared last are only
    // emptied; the snow chunks in them were already released as children.
    removeAllSp();
    removeAllChildren(true);
    m_scenarioHeroes.clear();
    m_snowEffects.clear();
}
