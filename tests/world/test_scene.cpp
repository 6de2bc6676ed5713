// The game scene's layers, the field's start-up and restore, saving the roster.
#include <map>

#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/store/Store.h"
#include "scenes/GameUIBackLayer.h"
#include "support/LogCapture.h"
#include "units/Hero.h"
#include "WorldFixture.h"
#include "state/DayStamp.h"

namespace {

// Types without a soldier get no key, so comparing the result with a literal map also proves that
// no other type stands on the field.
std::map<int, int> countByType(const GameLayerAccess& field) {
    std::map<int, int> counts;
    for (const Hero* hero : field.getHeroes()) ++counts[hero->getType()];
    return counts;
}

// Marks the opening story done so only the stored roster comes on the field.
void skipOpening() { UserOptions::getInstance()->setScenarioState(0, 5); }

}  // namespace

class SceneTest : public WorldFixture {};

TEST_F(SceneTest, LayersStackInOrderAndKnowEachOther) {
    // The capture opens before the scene starts because the start-up lines counted below are
    // written during that call.
    LogCapture log;
    startScene();
    const auto& children = m_scene->getChildren();
    // An ASSERT, since the lines below index children 0 to 3 and must not run on a shorter list.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_NE(dynamic_cast<GameUIBackLayer*>(children[0].get()), nullptr);
    EXPECT_EQ(children[1].get(), m_field);
    EXPECT_EQ(children[2].get(), m_menu);
    EXPECT_EQ(children[3].get(), m_hud);
    // Each layer's z order equals its place in the child list: back layer 0, field 1, menu 2, HUD
    // 3.
    for (int z = 0; z < 4; ++z) EXPECT_EQ(children[z]->getZOrder(), z);

    EXPECT_EQ(field().getGameUILayer(), m_hud);
    EXPECT_EQ(field().getMakeArmorLayer(), m_menu);
    EXPECT_EQ(m_menu->getGameLayer(), m_field);
    EXPECT_EQ(m_menu->getGameUILayer(), m_hud);
    EXPECT_EQ(m_hud->getGameLayer(), m_field);
    EXPECT_EQ(m_hud->getMakeArmorLayer(), m_menu);
    EXPECT_TRUE(m_field->isScheduled("update") || m_field->isRunning());

    // Exactly one line of each kind is expected, so a layer that set itself up twice would fail
    // here as well as one that never finished.
    EXPECT_EQ(log.countContaining("===== GAME INIT END"), 1);
    EXPECT_EQ(log.countContaining("======= GameUILayer setInitLast END"), 1);
    EXPECT_NE(field().getTent(), nullptr);
    EXPECT_FALSE(field().getTent()->isVisible());
}

TEST_F(SceneTest, FreshStoreStartsWithTheOpeningsArmy) {
    startNewGame();
    // After the new game the state has the same value that skipOpening() writes in the other
    // tests, which is why the restart below goes straight to the stored roster.
    EXPECT_EQ(options()->getScenarioState(0), 5);
    EXPECT_EQ(options()->getHeroLv(0), 1);
    EXPECT_EQ(options()->getHeroLv(1), 1);
    EXPECT_EQ(options()->getHeroCnt(0), 3);
    EXPECT_EQ(options()->getHeroCnt(1), 2);
    // The squad walks in as story units first; the soldiers come with the hand-over.
    EXPECT_TRUE(field().getHeroes().empty());
    // Three of type 0 plus two of type 1 make the five story units.
    EXPECT_EQ(field().getScenarioHeroes().size(), 5u);

    // A second start on the same store restores the same five from the counts.
    restartScene();
    EXPECT_EQ(countByType(field()), (std::map<int, int>{{0, 3}, {1, 2}}));
}

TEST_F(SceneTest, RestoreLoadsEachSoldierUnderItsIndexWithinTheType) {
    skipOpening();
    options()->setHeroCnt(0, 2);
    options()->setHeroCnt(4, 3);
    options()->setHeroCnt(23, 4);  // the plus-pack type is never restored by count
    // The key holds the type and then the soldier's zero-based index within that type: hero_4_2 is
    // the third of the three type-4 soldiers, hero_0_1 the second of the two type-0 ones.
    engine::Store::getInstance()->setIntegerForKey("hero_4_2_m_bStateAngry", 1);
    engine::Store::getInstance()->setIntegerForKey("hero_0_1_m_bStateNeedChoco", 1);
    LogCapture log;
    startScene();

    EXPECT_EQ(countByType(field()), (std::map<int, int>{{0, 2}, {4, 3}}));
    EXPECT_EQ(log.countContaining("=== HERO CNT 3"), 1);
    EXPECT_EQ(log.countContaining("=== HERO CNT 2"), 1);
    std::vector<const Hero*> type0, type4;
    // Anything that is not type 0 lands in type4, which is right only because the map check above
    // allows no types but 0 and 4. The pushes keep the field's order, so position k in each list
    // is expected to be index k in the store.
    for (const Hero* hero : field().getHeroes()) (hero->getType() == 0 ? type0 : type4).push_back(hero);
    EXPECT_FALSE(type0[0]->getStateNeedChoco());
    EXPECT_TRUE(type0[1]->getStateNeedChoco());
    EXPECT_FALSE(type4[0]->getStateAngry());
    EXPECT_FALSE(type4[1]->getStateAngry());
    EXPECT_TRUE(type4[2]->getStateAngry());
}

TEST_F(SceneTest, SaveWritesTheKthSoldierOfATypeUnderKAndANewSceneRestoresIt) {
    skipOpening();
    options()->setHeroCnt(0, 2);
    options()->setHeroCnt(4, 3);
    options()->setPlayTimeDayTime(123.5f);
    options()->setPlayTimeDayCnt(6);
    startScene();
    // Give the last type-4 soldier a state, whatever its place among the others.
    Hero* lastOfType4 = nullptr;
    // There is no break on purpose: each match overwrites the one before, leaving the soldier that
    // must be saved under index 2.
    for (Hero* hero : field().getHeroes()) {
        if (hero->getType() == 4) lastOfType4 = hero;
    }
    ASSERT_NE(lastOfType4, nullptr);
    lastOfType4->setAngry();
    m_field->saveData();

    engine::Store* store = engine::Store::getInstance();
    // The default of -1 tells a key that was never written from a stored 0, so these checks also
    // prove that calm soldiers are saved explicitly.
    EXPECT_EQ(store->getIntegerForKey("hero_4_0_m_bStateAngry", -1), 0);
    EXPECT_EQ(store->getIntegerForKey("hero_4_1_m_bStateAngry", -1), 0);
    EXPECT_EQ(store->getIntegerForKey("hero_4_2_m_bStateAngry", -1), 1);
    EXPECT_EQ(store->getIntegerForKey("hero_0_1_m_bStateAngry", -1), 0);

    // The new scene has to rebuild everything from the store, both the soldiers' states and the
    // play time set before the first start.
    restartScene();
    EXPECT_FLOAT_EQ(options()->getPlayTimeDayTime(), 123.5f);
    EXPECT_EQ(options()->getPlayTimeDayCnt(), 6);
    int angryType4 = 0;
    const Hero* lastRestored = nullptr;
    for (const Hero* hero : field().getHeroes()) {
        if (hero->getType() != 4) continue;
        angryType4 += hero->getStateAngry() ? 1 : 0;
        lastRestored = hero;
    }
    // The two checks work together: a single angry type-4 soldier, and it is the last one, so the
    // state came back under its own index and did not spread to the others.
    EXPECT_EQ(angryType4, 1);
    EXPECT_TRUE(lastRestored->getStateAngry());
}

TEST_F(SceneTest, PlusPackTwoAddsTenSoldiersOnTopOfTheRoster) {
    skipOpening();
    options()->setHeroCnt(0, 3);
    options()->setPlusPack2(5000, true);
    // Both halves of the stamp come from one reading, so the day and the second of that day belong
    // to the same moment even around midnight.
    const DayStamp bought = currentDayStamp();  // as the purchase stamps it
    options()->setPlusPack2Time1(bought.dayKey);
    options()->setPlusPack2Time2(bought.secondOfDay);
    startScene();
    // The three soldiers come from the stored count, while the ten of type 23 come from the pack
    // alone, as no count was set for that type.
    EXPECT_EQ(countByType(field()), (std::map<int, int>{{0, 3}, {23, 10}}));
}

TEST_F(SceneTest, NightStartShowsTheTentAndHidesTheSoldiers) {
    // Day type 1 is night. It is set before the start because the test is about what start-up
    // itself shows; an ordinary start leaves the tent hidden.
    options()->setDayType(1);
    startScene();
    EXPECT_TRUE(field().getTent()->isVisible());
    for (const Hero* hero : field().getHeroes()) EXPECT_FALSE(hero->isVisible());
}

TEST_F(SceneTest, TeardownRemovesEveryUnitAndLogs) {
    startScene();
    LogCapture log;
    // These three point at layers owned through the scene, so they are cleared before the scene is
    // released and nothing can follow them afterwards. The log opened after the start and
    // therefore holds teardown lines only.
    m_field = nullptr;
    m_hud = nullptr;
    m_menu = nullptr;
    m_scene.reset();
    engine::Director::getInstance()->reset();
    EXPECT_EQ(log.countContaining("=====~GameLayer"), 1);
    EXPECT_EQ(log.countContaining("=====~GameUIBackLayer"), 1);
}

TEST_F(SceneTest, TheTowerCarriesTheSelectedWeaponAtRestWithItsMarksHidden) {
    skipOpening();
    // The choice of tower has to be in the store before the scene starts, since the weapon is
    // examined as start-up left it.
    options()->setSelectTower(2);
    startScene();
    const engine::Sprite* weapon = field().getTowerWeapon();
    ASSERT_NE(weapon, nullptr);
    const engine::Size sheet = weapon->getTexture()->getContentSize();
    // The resting frame: row 2, column 0 of the 4 x 3 sheet, at half its width on the tower.
    EXPECT_EQ(weapon->getTextureRect(), engine::Rect(0, sheet.height * 2 / 3, sheet.width / 4, sheet.height / 3));
    EXPECT_FLOAT_EQ(weapon->getPositionX(), sheet.width / 8);
    EXPECT_FLOAT_EQ(weapon->getPositionY(), 530);
    EXPECT_EQ(weapon->getZOrder(), 50);
    EXPECT_FALSE(field().getTowerReloadMark()->isVisible());
    EXPECT_FALSE(field().getTowerNumber()->isVisible());

    // Going back to sliding replaces the weapon and keeps its height.
    m_field->setTowerMoveMode();
    // The weapon is fetched again because the earlier pointer belongs to the sprite that has just
    // been replaced.
    EXPECT_NE(field().getTowerWeapon(), nullptr);
    EXPECT_FLOAT_EQ(field().getTowerWeapon()->getPositionY(), 530);
}
