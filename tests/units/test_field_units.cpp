// Intruders, civilians, missiles and field items on their own: flight, bobbing, bars, attack timing,
// bounces and turns.
#include "engine/app/Random.h"
#include "state/LevelManager.h"
#include "test_hero_fixture.h"
#include "units/Enermy.h"
#include "units/Item.h"
#include "units/Missile.h"
#include "units/People.h"
#include "widgets/Progress.h"

namespace {
// One frame at 60 frames per second.
constexpr float kDt = 1.0f / 60.0f;
}  // namespace

// Adds makers for the field units to the hero fixture, whose m_world serves as their parent. The
// makers return null when creation fails, so a test should assert the result before using it.
class FieldUnitTest : public HeroTest {
protected:
    engine::Ptr<Missile> makeMissile() {
        auto missile = Missile::create("SceneGameHero/hero_basic.png");
        if (missile) m_world->addChild(missile, 14);
        return missile;
    }
    // The intruder starts at (900, 450), and the tests below measure its walk from there. The bars
    // are created after inithero has given it its HP and world.
    engine::Ptr<Enermy> makeEnermy(int type, float hp = 50) {
        auto enermy = Enermy::create(SpriteManager::getInstance()->getEnermySheetFile(type));
        if (!enermy) return enermy;
        m_world->addChild(enermy, 14);
        enermy->inithero({900, 450}, type, 0, hp, m_world.get(), 27);
        enermy->setCreateWorkBar();
        return enermy;
    }
    engine::Ptr<People> makePeople(int type, engine::Vec2 at, engine::Vec2 direction) {
        auto people = People::create(SpriteManager::getInstance()->getPeopleSheetFile(type));
        if (!people) return people;
        m_world->addChild(people, 14);
        people->inithero(at, type, direction, m_world.get(), 27);
        return people;
    }
};

TEST_F(FieldUnitTest, StraightShotFliesAlongItsDirectionAndEndsOffTheField) {
    auto missile = makeMissile();
    ASSERT_TRUE(missile);
    // The second point only sets the direction. At speed 300, 0.05 s covers 15, from x 30 to 15,
    // which is already past the aim at 20 and still flying. Another 0.06 s covers 18 and ends at
    // -3, off the left side.
    missile->initData(Missile::kStraight, {30, 300}, {20, 300}, 7);
    EXPECT_EQ(missile->getSpeed(), 300);
    EXPECT_EQ(missile->getDamage(), 7);
    missile->update(0.05f);
    EXPECT_FLOAT_EQ(missile->getPositionX(), 15);
    EXPECT_FLOAT_EQ(missile->getPositionY(), 300);
    EXPECT_FALSE(missile->getIsRemove());
    missile->update(0.06f);
    EXPECT_TRUE(missile->getIsRemove());

    // Launching the same missile again also shows that initData clears the removed flag. At speed
    // 1000 it is at 1150 after one step, still on the field, and at 1200 after two, beyond the
    // right side.
    missile->initData(Missile::kStraight, {1100, 300}, {1200, 300}, 7);
    missile->setSpeed(1000);
    missile->update(0.05f);
    EXPECT_FALSE(missile->getIsRemove());
    missile->update(0.05f);
    EXPECT_TRUE(missile->getIsRemove());
}

TEST_F(FieldUnitTest, ArcPeaksHalfWayAndEndsWhenItComesDown) {
    auto missile = makeMissile();
    ASSERT_TRUE(missile);
    // The arc factor is drawn at launch from 0.50 to 0.80; find the launch with 0.50.
    bool found = false;
    // Seeding makes each launch repeatable. The exact comparison with 0.5f relies on the draw
    // producing that very value; if no seed below 500 does, the ASSERT after the loop ends the
    // test.
    for (long seed = 1; seed < 500 && !found; ++seed) {
        engine::randomSeed(seed);
        missile->initData(Missile::kArc, {100, 300}, {500, 300}, 1);
        ASSERT_GE(missile->getArcFactor(), 0.5f);
        ASSERT_LE(missile->getArcFactor(), 0.8f);
        found = missile->getArcFactor() == 0.5f;
    }
    ASSERT_TRUE(found);
    // The flight covers 400 at speed 100, so it lasts 4 s. After 2 s the missile is at x 300 and
    // 100 above its start; at 3.9 s it still flies, and at 4.1 s it is down.
    missile->setSpeed(100);
    missile->update(2.0f);  // t = 0.5
    EXPECT_FLOAT_EQ(missile->getPositionX(), 300);
    EXPECT_NEAR(missile->getPositionY(), 400, 1e-3);
    EXPECT_FALSE(missile->getIsRemove());
    missile->update(1.9f);
    EXPECT_FALSE(missile->getIsRemove());
    missile->update(0.2f);
    EXPECT_TRUE(missile->getIsRemove());

    // Aimed higher than it starts: over at once.
    missile->initData(Missile::kArc, {100, 300}, {500, 400}, 1);
    missile->update(kDt);
    EXPECT_TRUE(missile->getIsRemove());
}

TEST_F(FieldUnitTest, PickupBobsAroundItsHomeAndItemBoxStaysPut) {
    auto item = Item::create("SceneGame/gold_ck0.png");
    auto glow = engine::Sprite::create("SceneGame/gold_ck1.png");
    ASSERT_TRUE(item && glow);
    m_world->addChild(glow, 112);
    m_world->addChild(item, 112);
    item->setPosition(400, 500);
    item->initItem({400, 500});
    item->setSpBack(glow.get());
    item->update(0.25f);  // up 15
    EXPECT_FLOAT_EQ(item->getPositionY(), 515);
    item->update(0.1f);  // up 6 more: past home + 20, turns from the next frame
    EXPECT_FLOAT_EQ(item->getPositionY(), 521);
    // The direction has turned, so 0.1 s at 60 per second brings it 6 down, from 521 to 515.
    item->update(0.1f);
    EXPECT_FLOAT_EQ(item->getPositionY(), 515);
    // The glow turns 400 degrees per second over the 0.25 + 0.1 + 0.1 s played so far, which makes
    // 180.
    EXPECT_FLOAT_EQ(glow->getRotation(), 400 * 0.45f);
    EXPECT_EQ(glow->getPosition(), item->getPosition());

    item->setType(1);
    // Saved because type 1 must hold the glow at the angle it has, not set it back to zero.
    const float rotation = glow->getRotation();
    item->update(0.5f);
    EXPECT_FLOAT_EQ(item->getPositionY(), 515);
    EXPECT_FLOAT_EQ(glow->getRotation(), rotation);
}

TEST_F(FieldUnitTest, IntruderWalksLeftAttacksOnItsPassAndWaitsFourSecondsToThrow) {
    auto enermy = makeEnermy(3);
    ASSERT_TRUE(enermy);
    EXPECT_EQ(enermy->getContentSize(), SpriteManager::getInstance()->getEnermySpriteSize(3, 0));
    enermy->update(0.5f);
    EXPECT_FLOAT_EQ(enermy->getPositionX(), 900 - LevelManager::getInstance()->getHeroSpeedBringTime(3) * 0.5f);
    EXPECT_TRUE(enermy->getIsCanFireMissile() == false);
    // With the first half second this makes 4.5 s, past the four-second wait.
    for (int i = 0; i < 8; ++i) enermy->update(0.5f);
    EXPECT_TRUE(enermy->getIsCanFireMissile());

    // Switching to the attack starts the throw clock again, so the missile is no longer ready.
    enermy->setAction(1, false);
    EXPECT_FALSE(enermy->getIsCanFireMissile());
    const float x = enermy->getPositionX();
    int frames = 0;
    // The attack must land within 31 frames, about half a second. The counter is kept for the loop
    // further down, so it measures time since the switch.
    for (; frames < 31 && !enermy->getHaveAtt(); ++frames) enermy->update(kDt);
    EXPECT_TRUE(enermy->getHaveAtt());
    EXPECT_FLOAT_EQ(enermy->getPositionX(), x);  // stands while it attacks
    // Staying in the attack does not restart the clock; only a new switch does.
    enermy->setAction(1, false);
    // Runs on to 242 frames after the switch, just over 4 s. Had the repeated setAction restarted
    // the clock around frame 30, only some 212 frames would have counted and the next check would
    // fail.
    for (; frames < 4 * 60 + 2; ++frames) enermy->update(kDt);
    EXPECT_TRUE(enermy->getIsCanFireMissile());
    // Going to action 0 and back is a real switch, so the clock starts over.
    enermy->setAction(0, false);
    enermy->setAction(1, false);
    EXPECT_FALSE(enermy->getIsCanFireMissile());

    // 80 damage against 50 HP stops at 0 rather than going to -30.
    enermy->setDamage(80);
    EXPECT_EQ(enermy->getHP(), 0);
}

TEST_F(FieldUnitTest, BarsBySizeAndHidingKeepsAHiddenBarHidden) {
    auto small = makeEnermy(3), large = makeEnermy(4);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->getHPBarBack()->getContentSize(), engine::Sprite::create("SceneGameHero/hpbar_s.png")->getContentSize());
    EXPECT_EQ(large->getHPBarBack()->getContentSize(), engine::Sprite::create("SceneGameHero/hpbar_l.png")->getContentSize());
    // The bars hang on the world, not on the unit, so they do not vanish with it and removeHero
    // has to take them out itself.
    EXPECT_EQ(small->getHPBarBack()->getParent(), m_world.get());
    EXPECT_TRUE(small->getHPBarBack()->isVisible());

    small->show(false);
    EXPECT_FALSE(small->getHPBarBack()->isVisible());
    EXPECT_FALSE(small->getHPBar()->isVisible());
    small->show(true);
    EXPECT_TRUE(small->getHPBarBack()->isVisible());
    // Hides the bar by hand before the unit is hidden. Showing the unit again must restore that
    // earlier state, not simply turn the bar on.
    small->getHPBarBack()->setVisible(false);
    small->getHPBar()->setVisible(false);
    small->show(false);
    small->show(true);
    EXPECT_FALSE(small->getHPBarBack()->isVisible());

    small->removeHero();
    EXPECT_EQ(small->getHPBarBack(), nullptr);
    // Six children before the removal: two intruders with a bar and a back each. removeHero takes
    // the small one's bar and back but leaves the unit itself in the world.
    EXPECT_EQ(m_world->getChildren().size(), 4u);  // two intruders, the large one's bar and back
}

TEST_F(FieldUnitTest, CivilianBouncesOffTheLowestLaneAndTurnsAtItsPoint) {
    const float speed = LevelManager::getInstance()->getPeopleSpeed(2);
    auto people = makePeople(2, {700, 420}, {0, -1});
    ASSERT_TRUE(people);
    people->setTargetPos({500, 420});
    EXPECT_TRUE(people->isFlipX());
    // Dividing by the speed makes one update move exactly 15, whatever speed the level data hold.
    // The civilian goes from 420 to 405, bounces, and the same step brings it back to 420.
    const float dt = 15 / speed;
    people->update(dt);
    EXPECT_NEAR(people->getPositionY(), 405, 1e-3);
    EXPECT_GT(people->getDirection().y, 0);
    people->update(dt);
    EXPECT_NEAR(people->getPositionY(), 420, 1e-3);

    auto walker = makePeople(2, {700, 500}, {-1, 0});
    walker->setTargetPos({600, 500});
    int frames = 0;
    // The cap of 600 frames, 10 s, ends the loop if the civilian never turns.
    while (walker->getIsAppear() && frames < 600) {
        walker->update(kDt);
        ++frames;
    }
    EXPECT_FALSE(walker->getIsAppear());
    // The turn comes in the first frame past the point, so it stands slightly left of 600.
    EXPECT_LT(walker->getPositionX(), 600);
    EXPECT_FALSE(walker->isFlipX());
    const float x = walker->getPositionX();
    walker->update(kDt);
    EXPECT_GT(walker->getPositionX(), x);
}

TEST_F(FieldUnitTest, SceneCiviliansPlayTheirSceneBeforeLeaving) {
    // Kind 5 pops up, plays its scene four passes, pauses once, waits 2 s, then turns and leaves.
    auto popUp = makePeople(5, {800, 500}, {-1, 0});
    ASSERT_TRUE(popUp);
    popUp->setTargetPos({900, 500});  // never turns at its point
    EXPECT_EQ(popUp->getState(), 5);
    // t runs on through the three loops, so the expected times are measured from the start: 2 s
    // for the scene, 2.8 s with the pause pass, 4.8 s after the wait.
    float t = 0;
    while (popUp->getState() == 5 && t < 10) {
        popUp->update(kDt);
        t += kDt;
    }
    EXPECT_NEAR(t, 4 * 0.5f, 0.1f);
    EXPECT_EQ(popUp->getState(), 3);
    EXPECT_FLOAT_EQ(popUp->getPositionX(), 800);
    // A positive wait time marks the end of the pause pass and the start of the 2 s wait.
    while (popUp->getWaitTime() <= 0 && t < 10) {
        popUp->update(kDt);
        t += kDt;
    }
    EXPECT_NEAR(t, 2 + 0.8f, 0.1f);
    EXPECT_TRUE(popUp->getIsAppear());
    while (popUp->getState() != 0 && t < 10) {
        popUp->update(kDt);
        t += kDt;
    }
    EXPECT_NEAR(t, 4.8f, 0.1f);
    EXPECT_FALSE(popUp->getIsAppear());
    popUp->update(kDt);
    EXPECT_GT(popUp->getPositionX(), 800);

    // Kind 4 walks in to its point, plays its scene there, then walks back out.
    auto actor = makePeople(4, {620, 500}, {-1, 0});
    actor->setTargetPos({600, 500});
    while (actor->getIsAppear()) actor->update(kDt);
    EXPECT_EQ(actor->getState(), 5);
    // Taken from the unit rather than assumed to be 600, because it may have walked a little past
    // its point.
    const float x = actor->getPositionX();
    t = 0;
    while (actor->getState() == 5 && t < 10) {
        ASSERT_FLOAT_EQ(actor->getPositionX(), x);  // stands for its scene
        actor->update(kDt);
        t += kDt;
    }
    // Three whole passes after the one already running when it turned.
    EXPECT_GT(t, 1.5f);
    // The running pass adds at most 0.5 s to the 1.5 s of the three whole ones. The extra 0.05
    // leaves room for frame rounding.
    EXPECT_LE(t, 2.05f);
    // No update follows the loop, so the one that ended the scene must already have moved it to
    // the right.
    EXPECT_GT(actor->getPositionX(), x);
}
