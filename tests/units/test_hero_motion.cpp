// The soldier's frame choice, timers, attack rhythm, speeds, work cycle and random walk.
#include "state/LevelManager.h"
#include "test_hero_fixture.h"

using engine::Rect;
using engine::Vec2;

// makeHero relies on this null result to stop before it touches the unit.
TEST_F(HeroTest, CreateWithoutSheetGivesNoUnit) {
    EXPECT_EQ(Hero::create("SceneGameHero/no_such_sheet.png"), nullptr);
}

// The expected cell follows from clock / animation time * frame count, cut to a whole index and
// then split by the column count. For the type 0 attack, 0.3 / 0.5 * 8 = 4.8 gives index 4, which
// in a grid of 4 columns is column 0 of row 1. Each case uses a new unit because updateAni adds to
// the clock instead of setting it.
TEST_F(HeroTest, FrameFollowsAnimationClock) {
    struct Case {
        int type, action;
        float clock;
        int column, row;  // expected frame within the action's block
    };
    const Case cases[] = {
        {0, kHeroWalk, 0.0f, 0, 0},
        {0, kHeroWalk, 0.25f, 4, 0},   // 8 x 1 frames over 0.5 s
        {0, kHeroWalk, 0.49f, 7, 0},
        {0, kHeroAttack, 0.3f, 0, 1},  // 4 x 2: index 4 starts the second row
        {0, kHeroWork, 0.1f, 1, 0},
        {10, kHeroAttack, 0.2f, 0, 1},   // 3 x 3: index 3
        {10, kHeroAttack, 0.49f, 1, 2},  // index 8 is never shown: held at 7
        {14, kHeroCarry, 0.45f, 3, 1},   // 4 x 2: index 7
    };
    const SpriteManager* sm = SpriteManager::getInstance();
    for (const Case& c : cases) {
        auto hero = makeHero(c.type);
        ASSERT_TRUE(hero);
        hero->setAction(c.action, false);
        hero->updateAni(c.clock);
        // The cell is relative to its action's block, so the block's start on the sheet is added
        // to get the texture rectangle.
        const engine::Size f = sm->getSpriteSize(c.type, c.action);
        const Vec2 start = sm->getSpriteStart(c.type, c.action);
        EXPECT_EQ(hero->getTextureRect(),
                  Rect(start.x + static_cast<float>(c.column) * f.width, start.y + static_cast<float>(c.row) * f.height, f.width, f.height))
            << "type " << c.type << " action " << c.action << " clock " << c.clock;
        // Frame sizes differ between actions, so the content size has to change along with the
        // texture rectangle.
        EXPECT_EQ(hero->getContentSize(), f);
    }
}

// The overshoot is dropped, not carried over: a remainder of 0.1 s would give index 1 and a
// rectangle starting at x = 26.
TEST_F(HeroTest, AnimationClockWrapsToFirstFrame) {
    auto hero = makeHero(0);
    hero->updateAni(0.3f);
    hero->updateAni(0.3f);  // 0.6 > 0.5: back to 0
    EXPECT_EQ(hero->getTextureRect().origin, Vec2(0, 0));
}

// Nineteen steps reach 1.9 s, just inside the wait of 2 s, and five more reach 2.4 s. Both checks
// keep clear of the 2 s mark, where rounding in the repeated 0.1 could tip the result.
TEST_F(HeroTest, WaitingUnitStandsStillAndDoesNotAnimate) {
    auto hero = makeHero(0);
    hero->setWaitTime(2);
    const Rect frame = hero->getTextureRect();
    for (int i = 0; i < 19; ++i) hero->update(0.1f);
    EXPECT_EQ(hero->getPosition(), Vec2(100, 400));
    EXPECT_EQ(hero->getTextureRect(), frame);
    for (int i = 0; i < 5; ++i) hero->update(0.1f);
    EXPECT_GT(hero->getPositionX(), 100);
    EXPECT_NE(hero->getTextureRect(), frame);
}

// A full second would carry a walking unit well away from its start, so an unchanged position
// shows that update skipped the movement.
TEST_F(HeroTest, InvisibleUnitDoesNothing) {
    auto hero = makeHero(0);
    hero->setVisible(false);
    hero->update(1);
    EXPECT_EQ(hero->getPosition(), Vec2(100, 400));
}

// The limit is strict: 120 steps of 0.5 s make exactly 60 s, since 0.5 has no rounding error, and
// nothing is added yet. The next step passes 60 s and adds 3, taking 10 to 13, while 99 stops at
// the maximum of 100.
TEST_F(HeroTest, RegenerationAddsThreeHpAfterSixtySecondsUpToMax) {
    struct Case {
        float start, afterSixty, afterMore;
    };
    const Case cases[] = {{10, 10, 13}, {99, 99, 100}};
    for (const Case& c : cases) {
        auto hero = makeHero(7, 0, 100);
        hero->setHP(c.start);
        for (int i = 0; i < 120; ++i) hero->update(0.5f);
        EXPECT_FLOAT_EQ(hero->getHP(), c.afterSixty) << c.start;
        hero->update(0.5f);
        EXPECT_FLOAT_EQ(hero->getHP(), c.afterMore) << c.start;
    }
}

TEST_F(HeroTest, HpNeverBelowZero) {
    auto hero = makeHero(0);
    hero->setHP(-5);
    EXPECT_EQ(hero->getHP(), 0);
}

// The vertical offset runs through a cycle that depends on the type. Type 15 repeats after three
// shots (-6, 6, 0, then -6 again), type 14 switches between 6 and 0, and type 13 stays at 0.
// Before the first shot the offset is zero.
TEST_F(HeroTest, MuzzleOffsetsAlternateOnEveryShot) {
    struct Case {
        int type;
        std::vector<float> padY;
    };
    const Case cases[] = {{15, {-6, 6, 0, -6}}, {14, {6, 0, 6}}, {13, {0, 0}}};
    for (const Case& c : cases) {
        auto hero = makeHero(c.type);
        hero->setAction(kHeroAttack, false);
        EXPECT_EQ(hero->getAttPad(), Vec2(0, 0));
        const float interval = LevelManager::getInstance()->getHeroMissileTerm(c.type);
        for (float y : c.padY) {
            // Cleared by hand so that the next check sees a new shot and not the flag of the
            // previous one.
            hero->setHaveAtt(false);
            hero->update(interval);
            EXPECT_TRUE(hero->getHaveAtt()) << c.type;
            EXPECT_EQ(hero->getAttPad(), Vec2(0, y)) << c.type;
        }
    }
}

// Time adds up over updates: 0.6 of the interval is too little, and the second step brings it to
// 1.2.
TEST_F(HeroTest, AttackDueOnlyWhenIntervalReached) {
    auto hero = makeHero(0);
    hero->setAction(kHeroAttack, false);
    const float interval = LevelManager::getInstance()->getHeroMissileTerm(0);
    hero->update(interval * 0.6f);
    EXPECT_FALSE(hero->getHaveAtt());
    hero->update(interval * 0.6f);
    EXPECT_TRUE(hero->getHaveAtt());
}

// Fire mode multiplies the speeds by 4, anger by 0.5 and illness by 0.3, and fire mode combines
// with either mood: 4 * 0.3 = 1.2. The moods don't combine with each other; with both set, anger
// alone counts, giving 0.5 and not 0.15. Fire mode leaves the work factor as it is.
TEST_F(HeroTest, MoodsAndFireModeScaleSpeedsAndWork) {
    struct Case {
        bool fire, angry, healing;
        float speed, work;
    };
    const Case cases[] = {
        {false, false, false, 1, 1},     {true, false, false, 4, 1},      {false, true, false, 0.5f, 0.5f},
        {false, false, true, 0.3f, 0.33f}, {true, true, false, 2, 0.5f},  {true, false, true, 1.2f, 0.33f},
        {false, true, true, 0.5f, 0.5f},
    };
    LevelManager* lm = LevelManager::getInstance();
    for (const Case& c : cases) {
        auto hero = makeHero(0);
        if (c.fire) hero->showFireMode();
        hero->setStateAngry(c.angry);
        hero->setStateNeedHealing(c.healing);
        EXPECT_FLOAT_EQ(hero->getHeroMoveSpeed(), lm->getHeroSpeedMoveTime(0) * c.speed);
        EXPECT_FLOAT_EQ(hero->getHeroBringSpeed(), lm->getHeroSpeedBringTime(0) * c.speed);
        EXPECT_FLOAT_EQ(hero->getHeroWorkTime(2), 2 * c.work);
    }
}

// Checks that update moves the unit by the combined factor, 4 * 0.5 = 2, and not only that the
// getter reports it.
TEST_F(HeroTest, AngrySoldierInFireModeWalksAtTwiceBaseSpeed) {
    auto hero = makeHero(0);
    hero->setAngry();
    hero->showFireMode();
    hero->update(0.25f);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 100 + LevelManager::getInstance()->getHeroSpeedMoveTime(0) * 2 * 0.25f);
}

// Work type 2 starts in the carry action, so no setAction is needed. Carrying uses the bring speed
// and lowers x, where walking raises it.
TEST_F(HeroTest, CarryMovesLeft) {
    auto hero = makeHero(0, 2);
    ASSERT_EQ(hero->getState(), kHeroCarry);
    hero->update(0.5f);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 100 - LevelManager::getInstance()->getHeroSpeedBringTime(0) * 0.5f);
}

TEST_F(HeroTest, FirstActionByWorkType) {
    // Indexed by work type: 1 and 9 start working, 2 starts carrying and the others start walking.
    const int expected[] = {kHeroWalk, kHeroWork, kHeroCarry, kHeroWalk, kHeroWalk,
                            kHeroWalk, kHeroWalk, kHeroWalk, kHeroWalk, kHeroWork};
    for (int workType = 0; workType < 10; ++workType) {
        auto hero = makeHero(0, workType);
        EXPECT_EQ(hero->getState(), expected[workType]) << workType;
        EXPECT_EQ(hero->getIsWorkWithSnow(), workType != 5 && workType != 6 && workType != 8) << workType;
    }
}

// The two updates bring the work to 0.5 and then 1.1 of its time, one check on each side of the
// end. The snow flag tested is separate from getIsWorkWithSnow: work type 5 reports false there,
// yet ends its work with getHaveSnowBring true.
TEST_F(HeroTest, WorkEndsByWorkType) {
    struct Case {
        int type, workType;
        int nextAction;
        bool snow, chocoAtOnce;
    };
    const Case cases[] = {
        {0, 0, kHeroCarry, true, false},
        {7, 0, kHeroCarry, true, false},
        {8, 0, kHeroCarry, false, false},  // coin recruits bring no snow
        {0, 5, kHeroWalk, true, true},
        {0, 7, kHeroWalk, true, false},
    };
    for (const Case& c : cases) {
        auto hero = makeHero(c.type, c.workType);
        hero->setAction(kHeroWork, false);
        // Starts from a known false, so a true flag at the end was set during the updates below.
        hero->setHaveRandomChoco(false);
        const float workTime = LevelManager::getInstance()->getHeroWorkTime(c.type);
        hero->update(workTime * 0.5f);
        EXPECT_EQ(hero->getState(), kHeroWork) << c.type << "/" << c.workType;
        EXPECT_FALSE(hero->getHaveSnowBring());
        hero->update(workTime * 0.6f);
        EXPECT_EQ(hero->getState(), c.nextAction) << c.type << "/" << c.workType;
        EXPECT_EQ(hero->getHaveSnowBring(), c.snow) << c.type << "/" << c.workType;
        if (c.chocoAtOnce) {
            EXPECT_TRUE(hero->getHaveRandomChoco());
        }
    }
}

// Only the target's y steers the walk. The x direction comes from the move flag, where 1 means
// left and a flipped sprite, so the unit may well walk away from the target's x of 0. Each
// setRandomMove uses up one of the remaining moves.
TEST_F(HeroTest, RandomWalkSteersTowardsTargetLane) {
    auto hero = makeHero(0);
    hero->setIsRandomMove(true);
    hero->setTargetPos(Vec2(0, 401));
    const int countBefore = hero->getRandomMoveCnt();
    hero->setRandomMove();
    EXPECT_EQ(hero->getRandomMoveCnt(), countBefore - 1);
    EXPECT_EQ(hero->isFlipX(), hero->getMoveFlag() == 1);
    const float speed = hero->getHeroMoveSpeed();
    hero->update(1);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 401);  // half the walking speed would overshoot: stops on the lane
    EXPECT_FLOAT_EQ(hero->getPositionX(), hero->getMoveFlag() == 1 ? 100 - speed : 100 + speed);
}

// Both ends of each range are allowed: 5 to 14 for work type 5 and 2 to 6 for work type 0. Forty
// rounds sample the ranges, and the fixed seed makes every run draw the same values.
TEST_F(HeroTest, RandomWalkCountRangeByWorkType) {
    for (int round = 0; round < 40; ++round) {
        auto wanderer = makeHero(0, 5);
        auto other = makeHero(0, 0);
        wanderer->setResetRandomMoveCnt();
        other->setResetRandomMoveCnt();
        EXPECT_GE(wanderer->getRandomMoveCnt(), 5);
        EXPECT_LE(wanderer->getRandomMoveCnt(), 14);
        EXPECT_GE(other->getRandomMoveCnt(), 2);
        EXPECT_LE(other->getRandomMoveCnt(), 6);
    }
}

// The aiming time comes from the sprite table, 1 s for type 16, and the extra 0.01 s steps past
// its end. The action that follows depends on the one that ended: ready leads to attack, the
// special action of type 20 back to walking.
TEST_F(HeroTest, ReadyToAttackTurnsIntoAttackAndHealBackToWalk) {
    auto gunner = makeHero(16);
    gunner->setAction(kHeroReady, false);
    gunner->update(SpriteManager::getInstance()->getSpriteTime(16, kHeroReady) + 0.01f);
    EXPECT_EQ(gunner->getState(), kHeroAttack);

    auto medic = makeHero(20);
    medic->setAction(kHeroSpecial, false);
    medic->update(0.51f);
    EXPECT_EQ(medic->getState(), kHeroWalk);
}

TEST_F(HeroTest, HeavyAttackerAimsFromItsBack) {
    auto hero = makeHero(22);
    hero->setAction(kHeroReady, false);
    EXPECT_EQ(hero->getAnchorPoint(), Vec2(0.1f, 0));
    hero->setAction(kHeroAttack, false);
    EXPECT_EQ(hero->getAnchorPoint(), Vec2(0.1f, 0));
    hero->setAction(kHeroWalk, false);
    EXPECT_EQ(hero->getAnchorPoint(), Vec2(0.5f, 0));
}
