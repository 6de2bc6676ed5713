// The soldier's special states and their save, the random rewards of setAction, and the shared
// sound cool-down slots.
#include "state/LevelManager.h"
#include "test_hero_fixture.h"

// Samples both ends of the excluded range, 7 and 22, and one type inside it. Type 6, just below
// the range, shows that the same call does work there. The icon is a child of the world and not of
// the soldier, so it has to be removed separately from the unit.
TEST_F(HeroTest, SpecialStatesSkipTypesSevenToTwentyTwo) {
    for (int type : {7, 20, 22}) {
        auto hero = makeHero(type);
        hero->setNeedChoco();
        hero->setNeedHealing();
        hero->setAngry();
        EXPECT_FALSE(hero->getStateNeedChoco()) << type;
        EXPECT_FALSE(hero->getStateNeedHealing()) << type;
        EXPECT_FALSE(hero->getStateAngry()) << type;
        EXPECT_EQ(hero->getSpecialIcon(), nullptr) << type;
    }
    auto soldier = makeHero(6);
    soldier->setAngry();
    EXPECT_TRUE(soldier->getStateAngry());
    EXPECT_EQ(soldier->getSpecialIconKind(), 2);
    ASSERT_NE(soldier->getSpecialIcon(), nullptr);
    EXPECT_EQ(soldier->getSpecialIcon()->getParent(), m_world.get());
}

// The order matters: illness is set first, so the later hunger call has to be ignored and the icon
// has to stay at kind 1.
TEST_F(HeroTest, HungryOnlyWhileNotIllOrAngry) {
    auto hero = makeHero(0);
    hero->setNeedHealing();
    hero->setNeedChoco();
    EXPECT_FALSE(hero->getStateNeedChoco());
    EXPECT_EQ(hero->getSpecialIconKind(), 1);
}

// The first day end leaves the soldier hungry; the second clears the hunger and picks one of the
// two moods at random. Comparing the two flags with ASSERT_NE proves that exactly one is set. Over
// 20 rounds both outcomes have to turn up, and the fixed seed keeps the split the same in each
// run.
TEST_F(HeroTest, HungrySoldierTurnsAngryOrIllAfterTwoDayEnds) {
    int angry = 0, ill = 0;
    for (int round = 0; round < 20; ++round) {
        auto hero = makeHero(round % 6);
        hero->setNeedChoco();
        EXPECT_EQ(hero->getSpecialIconKind(), 0);
        hero->setPassTheDay();
        EXPECT_TRUE(hero->getStateNeedChoco());
        EXPECT_FALSE(hero->getStateAngry() || hero->getStateNeedHealing());
        hero->setPassTheDay();
        EXPECT_FALSE(hero->getStateNeedChoco());
        ASSERT_NE(hero->getStateAngry(), hero->getStateNeedHealing());
        EXPECT_EQ(hero->getSpecialIconKind(), hero->getStateAngry() ? 2 : 1);
        (hero->getStateAngry() ? angry : ill) += 1;
    }
    EXPECT_GT(angry, 0);
    EXPECT_GT(ill, 0);
}

// One day end is too few to turn hunger into another mood, so the icon is still there for
// setClickHero to remove.
TEST_F(HeroTest, DayEndStopsFireModeAndServingRemovesIcon) {
    auto hero = makeHero(0);
    hero->showFireMode();
    hero->setNeedChoco();
    EXPECT_TRUE(hero->getIsFireMode());
    hero->setPassTheDay();
    EXPECT_FALSE(hero->getIsFireMode());
    EXPECT_EQ(hero->getFireEffect(), nullptr);
    // Counted after the day end, so the fire effect that setPassTheDay removed can't affect the
    // difference of one.
    const size_t children = m_world->getChildrenCount();
    hero->setClickHero();
    EXPECT_EQ(hero->getSpecialIcon(), nullptr);
    EXPECT_EQ(m_world->getChildrenCount(), children - 1);
}

// Five units of one type are saved under ordinals 0 to 4, so each needs its own set of keys. An
// icon kind of -1 stands for no icon.
TEST_F(HeroTest, SpecialStatesSurviveSaveAndLoad) {
    struct Case {
        bool choco, healing, angry, fire;
        int icon;
    };
    const Case cases[] = {
        {true, false, false, false, 0},
        {false, true, false, true, 1},
        {false, false, true, false, 2},
        {false, false, false, true, -1},
        {false, false, false, false, -1},
    };
    for (int ordinal = 0; ordinal < 5; ++ordinal) {
        const Case& c = cases[ordinal];
        auto saved = makeHero(3);
        if (c.choco) saved->setNeedChoco();
        if (c.healing) saved->setNeedHealing();
        if (c.angry) saved->setAngry();
        if (c.fire) saved->showFireMode();
        saved->saveData(ordinal);
    }
    engine::Store::closeInstance();  // the next reads come from the file

    char key[64];
    // The key holds the type and then the ordinal; 3 and 1 pick the second case, the ill soldier.
    // Renaming the key would lose the states in existing saves.
    std::snprintf(key, sizeof key, "hero_%d_%d_m_bStateNeedHealing", 3, 1);
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(engine::Store::getInstance()->getIntegerForKey(key, -1), 1);
    for (int ordinal = 0; ordinal < 5; ++ordinal) {
        const Case& c = cases[ordinal];
        auto loaded = makeHero(3);
        loaded->loadData(ordinal);
        EXPECT_EQ(loaded->getStateNeedChoco(), c.choco) << ordinal;
        EXPECT_EQ(loaded->getStateNeedHealing(), c.healing) << ordinal;
        EXPECT_EQ(loaded->getStateAngry(), c.angry) << ordinal;
        // Only the first saved state comes back: fire mode only when no mood was saved.
        EXPECT_EQ(loaded->getIsFireMode(), c.fire && !c.choco && !c.healing && !c.angry) << ordinal;
        EXPECT_EQ(loaded->getSpecialIconKind(), c.icon) << ordinal;
    }
    // Another type's ordinal has nothing stored.
    auto other = makeHero(4);
    // Uses the ordinal under which the ill soldier of type 3 was saved, so a key without the type
    // would wrongly make this unit ill.
    other->loadData(1);
    EXPECT_FALSE(other->getStateNeedHealing());
}

// The number of day ends already passed isn't restored. The saved soldier had one behind it and
// would turn on the next, but the loaded copy is still hungry after that day end.
TEST_F(HeroTest, LoadedHungerCountsTwoDaysAgain) {
    auto saved = makeHero(0);
    saved->setNeedChoco();
    saved->setPassTheDay();
    saved->saveData(0);
    auto loaded = makeHero(0);
    loaded->loadData(0);
    loaded->setPassTheDay();
    EXPECT_TRUE(loaded->getStateNeedChoco());
}

// The test learns the coin threshold in advance by drawing from the same seed that setAction will
// use. The unit is made before seeding, because any draws during its creation would shift the
// sequence. A new random draw placed ahead of the coin roll in setAction would break this test.
TEST_F(HeroTest, RandomCoinPopsWhenWorkReachesThreshold) {
    auto hero = makeHero(0);
    // The coin threshold is the first draw of setAction.
    engine::randomSeed(11);
    const int threshold = int(engine::randomNext() % 100);
    engine::randomSeed(11);
    hero->setAction(kHeroWork, false);
    const float workTime = LevelManager::getInstance()->getHeroWorkTime(0);
    // With a threshold of 40 the first step stops at 39.5 percent of the work and the next reaches
    // 40.1. A threshold of 0 is due at once, leaving no earlier moment to check.
    if (threshold > 0) {
        hero->update(workTime * (float(threshold) - 0.5f) / 100);
        EXPECT_FALSE(hero->getHaveRandomCoin()) << threshold;
    }
    hero->update(workTime * 0.6f / 100);
    // Even the highest threshold of 99 ends at 98.5 + 0.6 = 99.1 percent, so the work can't have
    // finished yet.
    ASSERT_EQ(hero->getState(), kHeroWork);
    EXPECT_TRUE(hero->getHaveRandomCoin()) << threshold;
    hero->setHaveRandomCoin(false);
    EXPECT_FALSE(hero->getHaveRandomCoin());
}

// Fifty rolls give a find plenty of chances to be drawn, and the update to 99 percent of the work
// time would bring a pending one out while the unit is still working.
TEST_F(HeroTest, OnlyRewardTypesRollRewards) {
    for (int type : {6, 7, 19, 20, 21, 22, 23}) {
        auto hero = makeHero(type);
        for (int i = 0; i < 50; ++i) hero->setAction(kHeroWork, false);
        hero->update(LevelManager::getInstance()->getHeroWorkTime(type) * 0.99f);
        EXPECT_FALSE(hero->getHaveRandomCoin()) << type;
        EXPECT_FALSE(hero->getHaveRandomChoco()) << type;
        EXPECT_FALSE(hero->getHaveRandomStone()) << type;
    }
}

namespace {

struct RewardCounts {
    int choco = 0, stone = 0;
};

// Rolls many actions with a fixed seed and counts the chocolate and stone finds.
RewardCounts countRewards(Hero& hero, int rolls) {
    // Each call replays the same random sequence, so a difference between two results comes from
    // changed options and not from luck.
    engine::randomSeed(2024);
    RewardCounts counts;
    for (int i = 0; i < rolls; ++i) {
        // Cleared before every roll; a flag left set would be counted again in each later round.
        hero.setHaveRandomChoco(false);
        hero.setHaveRandomStone(false);
        hero.setAction(kHeroWork, false);
        // Work almost done: every pending find is due whatever its threshold.
        hero.update(LevelManager::getInstance()->getHeroWorkTime(hero.getType()) * 0.9999f);
        counts.choco += hero.getHaveRandomChoco();
        counts.stone += hero.getHaveRandomStone();
    }
    return counts;
}

}  // namespace

TEST_F(HeroTest, ChocoAndStoneBoostsRaiseTheChance) {
    auto hero = makeHero(0);
    // At the rates given below, 3000 rolls yield about 119 chocolates and 6 stones, well inside
    // the limits.
    const RewardCounts plain = countRewards(*hero, 3000);
    // About 4 in 101 for choco and 2 in 1001 for stones.
    EXPECT_GT(plain.choco, 60);
    EXPECT_LT(plain.choco, 190);
    EXPECT_LT(plain.stone, 25);

    // Kind 4 is set with no time left, so the count must match exactly; that also needs the same
    // number of random draws as in the plain run.
    UserOptions::getInstance()->setHeroReinForeceState(0, 4);
    const RewardCounts expired = countRewards(*hero, 3000);
    EXPECT_EQ(expired.choco, plain.choco);  // the kind stays set after its time ran out, but no longer counts
    // Remaining time is what makes the kind set above take effect.
    UserOptions::getInstance()->setHeroReinForeceTime(0, 1800);
    const RewardCounts choco = countRewards(*hero, 3000);
    EXPECT_GT(choco.choco, plain.choco);

    // Kind 5 replaces the chocolate boost and the mission level changes with it; the time of 1800
    // isn't set again.
    UserOptions::getInstance()->setHeroReinForeceState(0, 5);
    UserOptions::getInstance()->setMissionLv(4, 20);
    const RewardCounts stone = countRewards(*hero, 3000);
    EXPECT_GT(stone.stone, plain.stone);
}

// A slot holds the time since its sound last played, and playing sets it to 0. Type 5 reads and
// resets slot 0 when it walks, so a crowd of mixed types shares one footstep rhythm. The values
// tried place the cool-down above 0.5 and at no more than 0.75.
TEST_F(HeroTest, WalkingSoundSlotIsSharedAcrossTypes) {
    setSound(1);
    UserOptions* options = UserOptions::getInstance();
    // 999 lies far beyond the cool-down, so the first request in each slot is free to play.
    options->setTimePlaySound(0, kHeroWalk, 999);
    options->setTimePlaySound(0, kHeroWork, 999);
    options->setTimePlaySound(5, kHeroWork, 999);
    auto first = makeHero(0);
    auto second = makeHero(5);

    first->setAction(kHeroWalk, true);
    EXPECT_FLOAT_EQ(options->getTimePlaySound(0, kHeroWalk), 0);
    options->setTimePlaySound(0, kHeroWalk, 0.5f);  // the field's frames within the cool-down
    second->setAction(kHeroWalk, true);
    EXPECT_FLOAT_EQ(options->getTimePlaySound(0, kHeroWalk), 0.5f);  // still cooling: silent
    options->setTimePlaySound(0, kHeroWalk, 0.75f);
    second->setAction(kHeroWalk, true);
    EXPECT_FLOAT_EQ(options->getTimePlaySound(0, kHeroWalk), 0);

    // Work sounds keep a slot per type.
    first->setAction(kHeroWork, true);
    // Follows directly after the work sound of type 0; with a shared slot this request would be
    // silent and the slot of type 5 would stay at 999.
    second->setAction(kHeroWork, true);
    EXPECT_FLOAT_EQ(options->getTimePlaySound(0, kHeroWork), 0);
    EXPECT_FLOAT_EQ(options->getTimePlaySound(5, kHeroWork), 0);
}

// A sound that plays resets its slot to 0, so an untouched 999 proves silence. Three causes are
// tried in turn: sound switched off in the store, a type without a sound for the action, and a
// false second argument to setAction.
TEST_F(HeroTest, NoSoundWhenSwitchedOffOrSilent) {
    UserOptions* options = UserOptions::getInstance();
    options->setTimePlaySound(0, kHeroWalk, 999);
    options->setTimePlaySound(7, kHeroWork, 999);
    setSound(0);
    makeHero(0)->setAction(kHeroWalk, true);
    EXPECT_FLOAT_EQ(options->getTimePlaySound(0, kHeroWalk), 999);
    setSound(1);
    makeHero(7)->setAction(kHeroWork, true);  // a type without a work sound
    EXPECT_FLOAT_EQ(options->getTimePlaySound(7, kHeroWork), 999);
    makeHero(0)->setAction(kHeroWalk, false);
    EXPECT_FLOAT_EQ(options->getTimePlaySound(0, kHeroWalk), 999);
}
