// Units that die in the middle of the field's passes: a missile killing the last intruder of a wave,
// an intruder killing a soldier another intruder is hitting, throws that hit soldiers, strikes
// without a missile. Run under the address sanitizer, nothing may touch a removed unit.
#include <algorithm>
#include <vector>

#include "WorldFixture.h"
#include "state/LevelManager.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/Item.h"
#include "units/Missile.h"
#include "units/People.h"
#include "units/SpriteManager.h"

namespace {

template <class T>
bool holds(const std::vector<T*>& units, const T* unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

}  // namespace

class FightTest : public WorldFixture {
protected:
    void startArmy(int intrudersDue) {
        options()->setScenarioState(0, 5);
        options()->setHeroCnt(0, 10);
        options()->setHeroCnt(5, 2);
        options()->setEnemryCnt(intrudersDue);
        startScene();
    }
    Hero* firstOfType(int type) const {
        for (Hero* h : field().getHeroes()) {
            if (h->getType() == type) return h;
        }
        return nullptr;
    }
};

TEST_F(FightTest, AMissileKillsTheLastIntruderOfAWaveAndTheWaveEnds) {
    startArmy(1);  // the saved wave's one intruder comes in with the first frame
    ASSERT_TRUE(field().getEnermyAlert());
    ASSERT_EQ(field().getEnermies().size(), 1u);
    ASSERT_EQ(options()->getEnermyCnt(), 0);
    Enermy* last = field().getEnermies().front();
    Hero* gunner = firstOfType(5);
    ASSERT_TRUE(gunner);
    gunner->setPosition(500, 498);
    last->setPosition(660, 498);
    last->setWaitTime(100);  // it stands still and never strikes back
    last->setDamage(last->getHP() - 1);
    field().setFireHeroMissile(gunner);
    Missile* shot = field().getHeroMissiles().front();

    float shotX = shot->getPositionX();
    int frames = 0;
    while (holds(field().getHeroMissiles(), shot) && frames < 120) {
        shotX = shot->getPositionX();
        stepFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 120);
    EXPECT_LT(shotX, 700);  // it hit, it did not fly off
    EXPECT_EQ(last->getHP(), 0);  // still an object: the intruder pass of the next frame removes it
    stepFrames(1);
    EXPECT_TRUE(field().getEnermies().empty());
    EXPECT_TRUE(field().getEnermyAlert());
    stepFrames(1);
    EXPECT_FALSE(field().getEnermyAlert());

    // A soldier whose hit is due with nobody left in range goes back to work.
    gunner->setAction(1, false);
    gunner->setHaveAtt(true);
    field().runcheckHero(kDt);
    EXPECT_TRUE(gunner->getState() == 0 || gunner->getState() == 3) << gunner->getState();  // walking or shovelling
    EXPECT_FALSE(gunner->getHaveAtt());
}

TEST_F(FightTest, AnIntruderKillsASoldierAnotherIntruderIsHitting) {
    startArmy(0);
    Hero* victim = firstOfType(0);
    ASSERT_TRUE(victim);
    victim->setPosition(800, 630);
    victim->setWaitTime(100);
    victim->setHP(1);
    Enermy* first = field().setMakeGameEnermy(0);
    Enermy* second = field().setMakeGameEnermy(0);
    ASSERT_TRUE(first && second);
    first->setPosition(820, 630);
    second->setPosition(825, 630);
    const int lostBefore = options()->getHeroTempCnt(0);

    int frames = 0;
    while (holds(field().getHeroes(), victim) && frames < 600) {
        stepFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 600);
    EXPECT_EQ(options()->getHeroTempCnt(0), lostBefore + 1);
    EXPECT_EQ(options()->getHeroCnt(0), 9);
    // With nobody left in reach both walk on.
    stepSeconds(1.5f);
    EXPECT_EQ(first->getState(), 0);
    EXPECT_EQ(second->getState(), 0);
    EXPECT_LT(first->getPositionX(), 820);
}

TEST_F(FightTest, ThrowsFlyLeftAndHurtTheFirstSoldierInTheirWay) {
    startArmy(0);
    Hero* target = firstOfType(0);
    target->setPosition(600, 498);
    target->setWaitTime(100);
    Enermy* thrower = field().setMakeGameEnermy(3);
    ASSERT_TRUE(thrower);
    thrower->setPosition(900, 498);
    thrower->setAction(1, false);
    thrower->setHaveAtt(true);
    field().runCheckEnermy(kDt);
    ASSERT_EQ(field().getEnermyMissiles().size(), 1u);
    EXPECT_EQ(thrower->getState(), 0);
    Missile* rock = field().getEnermyMissiles().front();
    EXPECT_LT(rock->getPositionX(), 900);
    const float hp = target->getHP();
    for (int i = 0; i < 120 && !field().getEnermyMissiles().empty(); ++i) field().runCheckEnermyMissile(kDt);
    EXPECT_TRUE(field().getEnermyMissiles().empty());
    EXPECT_FLOAT_EQ(target->getHP(), hp - LevelManager::getInstance()->getEnermyBasicAttPower(3));
}

TEST_F(FightTest, AreaDamageReachesEveryCentreWithinItsRadiusAndTheStrikerAimsAtTheNearest) {
    startArmy(0);
    Enermy* near = field().setMakeGameEnermy(0);
    Enermy* edge = field().setMakeGameEnermy(0);
    Enermy* far = field().setMakeGameEnermy(0);
    const float h = near->getContentSize().height;
    near->setPosition(600, 500 - h / 2);
    edge->setPosition(649, 500 - h / 2);
    far->setPosition(651, 500 - h / 2);
    const float full = far->getHP();
    field().setDamageEnermy({600, 500}, 10, 50);
    EXPECT_FLOAT_EQ(near->getHP(), full - 10);
    EXPECT_FLOAT_EQ(edge->getHP(), full - 10);
    EXPECT_FLOAT_EQ(far->getHP(), full);

    Hero* soldier = firstOfType(0);
    soldier->setPosition(640, 480);
    EXPECT_EQ(field().getNearestEnermy(soldier), edge->getPosition());
    field().removeAllEnermy();
    EXPECT_EQ(field().getNearestEnermy(soldier), engine::Vec2(100, 0));
}

TEST_F(FightTest, ExplosiveShotsHurtTheCrowdAndTheStrikerHitsTheFieldWithoutTargets) {
    options()->setSelectTower(3);
    startArmy(0);
    // The wide rocket meets the first intruder while its centre is still more than 50 points short
    // of it; a second stands just above its path within 50 of the blast, a third further along.
    const engine::Vec2 muzzle =
        field().getTowerWeapon()->getPosition() + SpriteManager::getInstance()->getTowerMissileStart(3);
    std::vector<Enermy*> crowd;
    for (engine::Vec2 at : {engine::Vec2(600, 0), engine::Vec2(540, 40), engine::Vec2(760, 0)}) {
        Enermy* e = field().setMakeGameEnermy(0);
        e->setPosition(at.x, muzzle.y + at.y - e->getContentSize().height / 2);
        e->setWaitTime(100);
        crowd.push_back(e);
    }
    const float full = crowd[0]->getHP();
    field().runCheckTower(kDt);
    ASSERT_EQ(field().getHeroMissiles().size(), 1u);
    for (int i = 0; i < 240 && !field().getHeroMissiles().empty(); ++i) field().runCheckHeroMissile(kDt);
    ASSERT_TRUE(field().getHeroMissiles().empty());
    const float damage = static_cast<float>(LevelManager::getInstance()->getTowerPower(3, options()->getTowerLv(3)));
    EXPECT_FLOAT_EQ(crowd[0]->getHP(), std::max(0.0f, full - damage));
    EXPECT_FLOAT_EQ(crowd[1]->getHP(), std::max(0.0f, full - damage));
    EXPECT_FLOAT_EQ(crowd[2]->getHP(), full);

    // With nobody on the field the striker's blow lands at x 100.
    field().removeAllEnermy();
    options()->setHeroCnt(16, 1);
    Hero* striker = m_field->setMakeGameHero(16);
    ASSERT_TRUE(striker);
    striker->setPosition(400, 476);
    const size_t children = m_field->getChildren().size();
    field().setFireHeroMissile(striker);
    ASSERT_EQ(m_field->getChildren().size(), children + 1);
    EXPECT_FLOAT_EQ(m_field->getChildren().back()->getPositionX(), 100);
    EXPECT_TRUE(field().getHeroMissiles().empty());
}

TEST_F(FightTest, CiviliansComeInTurnNearTheSnowFrontAndLeaveTheFieldForGood) {
    startArmy(0);
    const float front = field().getSnowStartPos().x + 86;
    People* popUp = field().setMakeGamePeople(5);
    People* slanted = field().setMakeGamePeople(0);
    People* walker = field().setMakeGamePeople(3);
    ASSERT_TRUE(popUp && slanted && walker);
    EXPECT_GE(popUp->getPositionX(), static_cast<int>(front));
    EXPECT_LE(popUp->getPositionX(), static_cast<int>(front) + 140);
    EXPECT_FLOAT_EQ(walker->getPositionX(), static_cast<float>(static_cast<int>(walker->getContentSize().width + 1184)));
    EXPECT_EQ(walker->getDirection(), engine::Vec2(-1, 0));
    EXPECT_LT(slanted->getDirection().x, 0);
    EXPECT_NEAR(slanted->getDirection().x * slanted->getDirection().x + slanted->getDirection().y * slanted->getDirection().y, 1, 1e-4);
    EXPECT_GE(walker->getTargetPos().x, static_cast<int>(front));
    EXPECT_LE(walker->getTargetPos().x, static_cast<int>(front) + 140);

    // Walked in, turned, walked out past the right edge: gone from the field.
    for (int i = 0; i < 60 * 40 && !field().getPeoples().empty(); ++i) {
        const auto before = field().getPeoples();
        field().runCheckPeople(kDt);
        for (People* p : field().getPeoples()) {
            if (std::find(before.begin(), before.end(), p) == before.end()) field().removePeople(p);  // only these three
        }
    }
    EXPECT_TRUE(field().getPeoples().empty());
}

TEST_F(FightTest, FieldItemsLeaveWithTheirGlowAndTeardownEmptiesEveryList) {
    startArmy(0);
    m_field->setAddItem();
    m_field->setAddItemBox();
    ASSERT_EQ(field().getItems().size(), 2u);
    Item* cart = field().getItems()[0];
    Item* box = field().getItems()[1];
    ASSERT_NE(cart->getSpBack(), nullptr);
    EXPECT_EQ(box->getType(), 1);
    const engine::Vec2 boxAt = box->getPosition();
    field().runcheckItem(0.1f);
    EXPECT_EQ(box->getPosition(), boxAt);
    EXPECT_EQ(cart->getSpBack()->getPosition(), cart->getPosition());

    const size_t children = m_field->getChildren().size();
    cart->setPositionX(-101);
    field().runcheckItem(kDt);
    EXPECT_EQ(field().getItems(), std::vector<Item*>{box});
    EXPECT_EQ(m_field->getChildren().size(), children - 2);  // the cart and its glow

    // Every kind of unit on the field, then the teardown of the field's units.
    field().setMakeGameEnermy(3);
    field().setMakeGamePeople(0);
    field().setFireEnermyMissile(field().getEnermies().front());
    field().setFireHeroMissile(firstOfType(5));
    m_field->removeAllSp();
    EXPECT_TRUE(field().getHeroes().empty());
    EXPECT_TRUE(field().getItems().empty());
    EXPECT_TRUE(field().getEnermies().empty());
    EXPECT_TRUE(field().getPeoples().empty());
    EXPECT_TRUE(field().getEnermyMissiles().empty());
    EXPECT_TRUE(field().getHeroMissiles().empty());
    for (const auto& child : m_field->getChildren()) {
        EXPECT_EQ(dynamic_cast<Hero*>(child.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Enermy*>(child.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Missile*>(child.get()), nullptr);
        EXPECT_EQ(dynamic_cast<People*>(child.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Item*>(child.get()), nullptr);
    }
    stepFrames(5);  // and the field runs on without them
}
