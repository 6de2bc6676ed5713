// The tower's weapon: sliding, firing at intruders in its line, bursts, reloading with its label,
// and refuelling that suspends it.
#include <cmath>
#include <string>

#include "WorldFixture.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "state/LevelManager.h"
#include "units/Enermy.h"
#include "units/Missile.h"
#include "units/SpriteManager.h"

// Steps the tower on its own, frame by frame, and checks its mode after each stretch: 0 and 1
// while sliding, 2 while firing, 3 while reloading. Each test picks a weapon before the scene
// starts, places an intruder at the muzzle's height and then runs only the tower. Missiles are
// never stepped here, so they pile up and their number is the total fired so far. Timings and
// damage are read from LevelManager, while the remaining firing, reload and refuel times live in
// the options, where tests set them directly.
class TowerTest : public WorldFixture {
protected:
    // ASSERT_NE needs a void function. The selection stays in the options, where putInLine reads
    // it back for the muzzle offset.
    void startWithWeapon(int weapon) {
        options()->setScenarioState(0, 5);
        options()->setSelectTower(weapon);
        startScene();
        ASSERT_NE(field().getTowerWeapon(), nullptr);
    }
    // An intruder standing in the weapon's line of fire at x.
    Enermy* putInLine(float x) {
        // May return null, so callers wrap the call in ASSERT_TRUE.
        Enermy* enermy = field().setMakeGameEnermy(0);
        if (!enermy) return nullptr;
        const engine::Vec2 muzzle = field().getTowerWeapon()->getPosition() +
                                    SpriteManager::getInstance()->getTowerMissileStart(options()->getSelectTower());
        // Lowered by half the body height, so the line of fire passes half a height above the
        // intruder's position. The weapon slides, so this holds only for where it stands at the
        // time of the call.
        enermy->setPosition(x, muzzle.y - enermy->getContentSize().height / 2);
        return enermy;
    }
    size_t shots() const { return field().getHeroMissiles().size(); }
    // Runs the tower alone (missiles stay where they are fired).
    void runTower(int frames) {
        for (int i = 0; i < frames; ++i) field().runCheckTower(kDt);
    }
    // Frames that surely cover one firing interval: rounded up, plus one for float error in the
    // summed steps. A term of 0.5 at a step of 1/60 gives 30 + 1 = 31.
    int framesPerInterval(int weapon) const {
        return static_cast<int>(std::ceil(LevelManager::getInstance()->getTowerFireTerm(weapon) / kDt)) + 1;
    }
};

TEST_F(TowerTest, SlidesUpAndDownItsSideWhileNothingIsInLine) {
    startWithWeapon(0);
    engine::Sprite* weapon = field().getTowerWeapon();
    const float start = weapon->getPositionY();
    runTower(30);
    EXPECT_NEAR(weapon->getPositionY(), start + 25, 1e-2);
    EXPECT_EQ(field().getTowerMode(), 0);
    float top = start;
    // Capped at 1200 frames, so a weapon that never turns round fails the mode check below instead
    // of looping forever.
    for (int i = 0; i < 60 * 20 && field().getTowerMode() == 0; ++i) {
        runTower(1);
        top = std::max(top, field().getTowerWeapon()->getPositionY());
    }
    EXPECT_EQ(field().getTowerMode(), 1);
    const engine::Sprite* tower = field().getTower();
    EXPECT_GT(top, tower->getPositionY() + tower->getContentSize().height / 2 - weapon->getContentSize().height / 2 + 16);
    EXPECT_EQ(shots(), 0u);
}

TEST_F(TowerTest, HeavyWeaponFiresThreeShotsATurnThenReloadsCountingWholeSeconds) {
    startWithWeapon(2);
    options()->setTowerReloadWait(2, 100);  // firing time to spare: the burst decides
    ASSERT_TRUE(putInLine(700));
    // One step both finds the target and fires the first shot of the burst.
    runTower(1);
    EXPECT_EQ(field().getTowerMode(), 2);
    EXPECT_EQ(shots(), 1u);
    runTower(framesPerInterval(2));
    EXPECT_EQ(shots(), 2u);
    runTower(framesPerInterval(2));
    EXPECT_EQ(shots(), 3u);
    EXPECT_EQ(field().getTowerMode(), 2);
    // The third shot does not start the reload: the mode is still 2 after it, and changes only
    // once a further interval has passed without a fourth shot.
    runTower(framesPerInterval(2));
    EXPECT_EQ(shots(), 3u);
    ASSERT_EQ(field().getTowerMode(), 3);
    for (const Missile* m : field().getHeroMissiles()) {
        EXPECT_FLOAT_EQ(m->getSpeed(), LevelManager::getInstance()->getTowerFireSpeed(2));
        EXPECT_EQ(m->getDamage(), LevelManager::getInstance()->getTowerPower(2, options()->getTowerLv(2)));
    }

    // The label counts the reload down in whole seconds, then firing resumes with a shot.
    const float reload = static_cast<float>(LevelManager::getInstance()->getTowerReload(2));
    // Equal to the full time only while no countdown step has run, so the frames run above must
    // not be padded.
    EXPECT_FLOAT_EQ(options()->getTowerReload(2), reload);
    EXPECT_TRUE(field().getTowerReloadMark()->isVisible());
    EXPECT_TRUE(field().getTowerNumber()->isVisible());
    EXPECT_EQ(field().getTowerNumber()->getString(), std::to_string(static_cast<int>(reload)));
    while (field().getTowerMode() == 3) {
        runTower(1);
        const float left = options()->getTowerReload(2);
        // Asked again because the step that ends the reload also hides the label. The cast drops
        // the fraction: 2.9 seconds left reads "2".
        if (field().getTowerMode() == 3) {
            ASSERT_EQ(field().getTowerNumber()->getString(), std::to_string(static_cast<int>(left)));
        }
    }
    EXPECT_EQ(field().getTowerMode(), 2);
    EXPECT_FALSE(field().getTowerReloadMark()->isVisible());
    EXPECT_FALSE(field().getTowerNumber()->isVisible());
    EXPECT_EQ(options()->getTowerReload(2), 0);
    // Three from the burst and one from the step that ended the reload.
    EXPECT_EQ(shots(), 4u);
    // The firing time is refilled to the length of the reload, replacing the 100 set at the start.
    EXPECT_FLOAT_EQ(options()->getTowerReloadWait(2), reload);
}

TEST_F(TowerTest, UsedUpFiringTimeAlsoMeansReload) {
    startWithWeapon(0);
    options()->setTowerReloadWait(0, 1);
    ASSERT_TRUE(putInLine(700));
    runTower(1);
    ASSERT_EQ(field().getTowerMode(), 2);
    int frames = 0;
    while (field().getTowerMode() == 2 && frames < 600) {
        runTower(1);
        ++frames;
    }
    EXPECT_EQ(field().getTowerMode(), 3);
    // The step that entered firing is not in the count, hence some slack.
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 1.0f, 2 * kDt);
    EXPECT_EQ(options()->getTowerReloadWait(0), 0);
    EXPECT_FLOAT_EQ(options()->getTowerReload(0), static_cast<float>(LevelManager::getInstance()->getTowerReload(0)));
    // Weapon 0 fired about once per interval meanwhile.
    EXPECT_NEAR(static_cast<double>(shots()), 1.0 / LevelManager::getInstance()->getTowerFireTerm(0), 1.5);
}

TEST_F(TowerTest, RocketFiresOnceAndReloadsOnlyIfATargetIsStillInLine) {
    startWithWeapon(3);
    Enermy* target = putInLine(700);
    ASSERT_TRUE(target);
    runTower(1);
    ASSERT_EQ(shots(), 1u);
    EXPECT_TRUE(field().getHeroMissiles().front()->getIsHaveExplosion());
    runTower(framesPerInterval(3));
    EXPECT_EQ(shots(), 1u);
    EXPECT_EQ(field().getTowerMode(), 3);

    // Once more after the reload, but the target is gone before the interval: back to sliding.
    while (field().getTowerMode() == 3) runTower(1);
    EXPECT_EQ(shots(), 2u);
    // The target pointer must not be used after this.
    field().removeEnermy(target);
    runTower(1);
    // Either sliding direction will do.
    EXPECT_LE(field().getTowerMode(), 1);
    runTower(framesPerInterval(3));
    EXPECT_EQ(shots(), 2u);
    EXPECT_LE(field().getTowerMode(), 1);
}

TEST_F(TowerTest, NeverAimsLeftOfTheWeaponAndStandsStillWhileRefuelling) {
    startWithWeapon(0);
    ASSERT_TRUE(putInLine(field().getTowerWeapon()->getPositionX() - 5));
    runTower(60);
    EXPECT_LE(field().getTowerMode(), 1);
    EXPECT_EQ(shots(), 0u);

    // Refuelling: nothing moves, nothing fires, even with a target in line.
    ASSERT_TRUE(putInLine(600));
    options()->setTowerFuelRefillTime(0, 30);
    const float y = field().getTowerWeapon()->getPositionY();
    // Saved because the weapon may be sliding either way by now.
    const int mode = field().getTowerMode();
    runTower(120);
    EXPECT_EQ(field().getTowerMode(), mode);
    EXPECT_FLOAT_EQ(field().getTowerWeapon()->getPositionY(), y);
    EXPECT_EQ(shots(), 0u);

    options()->setTowerFuelRefillTime(0, 0);
    // The weapon has not moved since the target was placed, so it is still in line and one step is
    // enough to enter firing.
    runTower(1);
    EXPECT_EQ(field().getTowerMode(), 2);
    // The light weapons fire at their interval, not on entering.
    EXPECT_EQ(shots(), 0u);
    runTower(framesPerInterval(0));
    EXPECT_EQ(shots(), 1u);
}
