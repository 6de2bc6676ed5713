/*
 * Runs one frame of the field in two halves and writes the world to the store. runFrameOpening
 * serves the requests waiting as flags in the shared UserOptions and returns false when it has
 * used up the frame; runFrameField then steps soldiers, items, intruders, missiles and snow in a
 * fixed order, each step seeing the positions and removals left by the one before. Autosaves,
 * requested saves and the update bonus all reach saveWorld through saveData. The remaining methods
 * empty the unit lists, with soldiers leaving through removeHero so that roster and scene stay in
 * step.
 */
#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "hud/HudView.h"
#include "menu/MenuView.h"
#include "platform/HostEvents.h"
#include "platform/NativeUtils.h"
#include "state/HeroTable.h"
#include "state/UserOptions.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/Item.h"
#include "units/Missile.h"
#include "units/People.h"
#include "world/GameLayer.h"

namespace {

constexpr int kSoundKinds = 23;
constexpr int kMedicType = 20;

}  // namespace

const char* GameLayer::getLeaderboardId() { return "frostdig.leaderboard.distance"; }

bool GameLayer::runFrameOpening(float dt) {
    UserOptions* options = UserOptions::getInstance();
    // Every purchase that completed since the last frame, oldest first.
    while (options->getBuyItem() >= 0) {
        // Read before the reset to -1 below, which would otherwise lose the product.
        const int product = options->getBuyItem();
        options->setBuyItem(-1);
        if (m_menu) m_menu->setBuyItem(product);
    }
    if (options->getShowExit()) {
        if (m_hud) m_hud->showExitYnPopup(true);
        options->setShowExit(false);
        return false;
    }
    if (HostEvents::takeEscape()) {
        if (m_hud) m_hud->answerBackKey();
        return false;
    }
    if (options->getStartSave()) {
        // Cleared before saving, so one request gives one save; the popup closes only after
        // saveData returns.
        options->setStartSave(false);
        saveData();
        if (m_hud) m_hud->showSavePopup(false);
        return false;
    }
    // A stone reward from the host: the HUD's stone counter follows by itself.
    if (options->getRefreshChoco()) options->setRefreshChoco(false);
    // Stops the frame at most once per store: setCheckBonusCoin raises the stored bonus version to
    // 2 and returns false from then on.
    if (m_koreanDevice && setCheckBonusCoin()) return false;
    // Placed below the requests above, so purchases, exit and saving still work after the ending
    // has started.
    if (m_ended) return false;
    if (m_mapMoving) {
        runCheckGameMove(dt);
        return false;
    }

    options->advanceTimePlaySound(kSoundKinds, dt);
    if (m_hud && m_hud->getScenarioState() != 0) runcheckScenario(dt);
    return true;
}

void GameLayer::runFrameField(float dt) {
    const UserOptions* options = UserOptions::getInstance();
    runcheckGameEnd(dt);
    if (isFieldActive()) {
        runcheckHero(dt);
        runcheckItem(dt);
        {
            // The filter must pick the same soldiers as getIsCanDamagedHero, because
            // findHeroInReach uses this index while it is valid and that test otherwise.
            const FieldIndexScope<Hero> soldiers(m_heroIndex, m_heroes,
                                                 [](const Hero* hero) { return heroHas(hero->getType(), kHeroWorker); });
            runCheckEnermy(dt);
            runCheckEnermyMissile(dt);
        }
        {
            // Opened only after the intruders have walked and their dead are gone, so hero
            // missiles and the tower aim at this frame's field.
            const FieldIndexScope<Enermy> intruders(m_enermyIndex, m_enermies, [](const Enermy*) { return true; });
            runCheckHeroMissile(dt);
            runCheckTower(dt);
        }
        runCheckSnowMove(dt);
        runCheckSnowEffect(dt);
        runCheckPeople(dt);
        if (options->getHeroLimitUseTime(kMedicType) > 0) setFindDamagedArmor();
    }
    // Outside the active-field test, so both clocks also run while the field is inactive.
    runcheckPlayTime(dt);
    runcheckShopTime(dt);
}

void GameLayer::runcheckGameEnd(float) {
    const UserOptions* options = UserOptions::getInstance();
    // m_ended makes the ending play once; the current frame still finishes, and runFrameOpening
    // stops the following ones.
    if (m_ended || options->getMovingSizeCur() < options->getMovingSizeMax()) return;
    m_ended = true;
    if (m_hud) m_hud->addEffectEnding();
}

void GameLayer::runcheckAutosave(float dt) {
    const AutosaveClock::Due due = m_autosave.advance(dt);
    if (!due.save) return;
    saveData();
    const UserOptions* options = UserOptions::getInstance();
    // Copied now because the callback runs after the commit, when the live values may have
    // changed.
    const double coins = options->getCoin();
    const int day = options->getPlayTimeDayCnt();
    const int dayType = options->getDayType();
    const float dayTime = options->getPlayTimeDayTime();
    const bool backup = due.backup;
    // Told once the frame's writes are committed; the log then goes into the file at once, so a
    // lost or damaged log costs no more than the play since this save.
    UserOptions::getInstance()->afterCommit([=] {
        engine::Store* store = engine::Store::getInstance();
        if (store->condition() == engine::StoreCondition::MemoryOnly) {
            engine::log(engine::LogLevel::Warn, "=== autosave kept in memory only: coins %.17g", coins);
            return;
        }
        store->checkpoint();
        engine::log(engine::LogLevel::Info, "=== autosave: coins %.17g day %d type %d time %.9g", coins, day, dayType,
                    static_cast<double>(dayTime));
        if (backup) store->refreshBackup();
    });
}

void GameLayer::saveData() {
    // Every save made through here is reported to the autosave clock, not just the clock's own.
    m_autosave.saved();
    saveWorld();
}

void GameLayer::saveWorld() {
    UserOptions* options = UserOptions::getInstance();
    // The soldiers' states and the player state go in as one transaction.
    options->holdCommits();
    // Next free slot per type: soldiers of types 0, 3, 0 are saved into slots 0, 0 and 1 of their
    // types.
    int savedOfType[UserOptions::kHeroTypes] = {};
    for (Hero* hero : m_heroes.live()) {
        const int type = hero->getType();
        // A type outside the table would index past savedOfType.
        if (type < 0 || type >= UserOptions::kHeroTypes) continue;
        hero->saveData(savedOfType[type]++);
    }
    options->setRunEnough(true);
    options->saveData();
    const int day = options->getPlayTimeDayCnt();
    const int dayType = options->getDayType();
    const float dayTime = options->getPlayTimeDayTime();
    options->afterCommit([=] {
        if (engine::Store::getInstance()->condition() == engine::StoreCondition::MemoryOnly) return;
        engine::log(engine::LogLevel::Info, "=== saved: day %d type %d time %.9g", day, dayType,
                    static_cast<double>(dayTime));
    });
    // Pairs with holdCommits above; a return added between them would leave commits held.
    options->releaseCommits();
    if (NativeUtils::isSignedIn()) {
        NativeUtils::submitScore(getLeaderboardId(), static_cast<long long>(options->getMovingSizeCur()));
    }
}

void GameLayer::callBackShowAd(engine::Node*) { NativeUtils::showChartboost(); }

void GameLayer::removeAllSp() {
    removeAllHero();
    removeAllItem();
    removeAllScenario();
    removeAllEnermy();
    removeAllEnermyMissile();
    removeAllHeroMissile();
    removeAllSnowEffect();
    removeAllPeople();
}

// Takes the unit off the roster too; during a pass the roster only marks it, so the unit stays a
// valid object until the pass is over.
void GameLayer::removeHero(Hero* hero) {
    hero->removeHero();
    m_heroes.remove(hero);
    removeChild(hero, true);
}

void GameLayer::removeAllHero() {
    for (Hero* hero : m_heroes.live()) removeHero(hero);
}

void GameLayer::removeAllScenario() {
    // The list is moved out and the member cleared first, so the loop walks a list that no removal
    // can change.
    const std::vector<Hero*> units = std::move(m_scenarioHeroes);
    m_scenarioHeroes.clear();
    for (Hero* unit : units) removeHero(unit);
}

void GameLayer::removeAllSnowEffect() {
    const std::vector<engine::Sprite*> effects = std::move(m_snowEffects);
    m_snowEffects.clear();
    for (engine::Sprite* effect : effects) removeChild(effect, true);
}

void GameLayer::removeHeroByType(int type) {
    for (Hero* hero : m_heroes.live()) {
        if (hero->getType() == type) removeHero(hero);
    }
}

void GameLayer::setHeroHealingAll() {
    for (Hero* hero : m_heroes.live()) hero->setHP(hero->getHPMax());
}
