// Taps on the field through the HUD's touch router: items before soldiers, soldiers asking for
// care, jail and hospital, the hammer and its odds.
#include <initializer_list>

#include "WorldFixture.h"
#include "engine/app/Random.h"
#include "support/TouchDriver.h"
#include "units/Hero.h"
#include "units/Item.h"
#include "world/SpecialSlots.h"

namespace {
constexpr engine::Vec2 kSpot{700, 480};
}  // namespace

class TapTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        startScene();
        // Only the soldiers a test puts down stand on the field.
        field().removeAllHero();
    }
    // A soldier of `type` standing at `at` (its feet), counted in the store.
    Hero* soldierAt(int type, engine::Vec2 at) {
        options()->setHeroLv(type, 1);
        Hero* hero = m_field->setMakeGameHero(type);
        // EXPECT and an early return are used because ASSERT works only in functions that return
        // void. A caller gets null if no soldier could be made.
        EXPECT_NE(hero, nullptr);
        if (!hero) return nullptr;
        hero->setPosition(at);
        // Making a soldier for the field is paired with raising the stored count by hand, so that
        // being sent to jail or hospital can take one off again.
        options()->setHeroCnt(type, options()->getHeroCnt(type) + 1);
        return hero;
    }
    // Compares addresses only and never looks inside the hero, so it can be asked about a soldier
    // that has already left the field.
    bool onField(const Hero* hero) const {
        for (const Hero* h : field().getHeroes()) {
            if (h == hero) return true;
        }
        return false;
    }
    // The last item on the field, moved to `at`.
    Item* lastItemAt(engine::Vec2 at) {
        // At least one item must be on the field, so call this right after setAddItem().
        Item* item = field().getItems().back();
        item->setPosition(at);
        item->initItem(at);
        return item;
    }
    TouchDriver m_touch;
};

TEST_F(TapTest, AnItemTakesTheTapBeforeASoldierStandingOnIt) {
    Hero* hungry = soldierAt(0, kSpot);
    hungry->setNeedChoco();
    options()->setChoco(20);
    m_field->setAddItem();
    lastItemAt(kSpot);
    ASSERT_EQ(field().getItems().size(), 1u);

    m_touch.tap(kSpot);
    EXPECT_TRUE(field().getItems().empty());
    // Whatever was paid is kept, as the amount is random and the last check needs it: with 5 paid,
    // 20 becomes 25, and the soldier's chocolate brings it to 24.
    const double paid = options()->getChoco() - 20;
    EXPECT_TRUE(paid == 1 || paid == 5 || paid == 10) << paid;
    EXPECT_TRUE(hungry->getStateNeedChoco());

    // The next tap reaches the soldier: it gets its chocolate.
    m_touch.tap(kSpot);
    EXPECT_FALSE(hungry->getStateNeedChoco());
    EXPECT_EQ(hungry->getSpecialIconKind(), -1);
    EXPECT_DOUBLE_EQ(options()->getChoco(), 20 + paid - 1);
}

TEST_F(TapTest, AnItemBoxOpensItsPopupAndLeavesTheField) {
    m_field->setAddItemBox();
    Item* box = field().getItems().back();
    // The box is tapped where it was placed. The pointer is not used after this line, since the
    // tap takes the box off the field.
    m_touch.tap(box->getPosition());
    EXPECT_TRUE(field().getItems().empty());
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::ItemBox));
    EXPECT_TRUE(m_hud->getPopupShowing());
}

TEST_F(TapTest, CoinCartsPayOneFiveOrTenChoco) {
    // Indexed directly by the amount paid, so it needs places 0 to 10.
    bool seen[11] = {};
    for (long seed = 1; seed <= 40; ++seed) {
        // A fresh seed for each round makes the 40 draws differ from one another yet repeat
        // exactly from run to run.
        engine::randomSeed(seed);
        m_field->setAddItem();
        lastItemAt(kSpot);
        const double before = options()->getChoco();
        m_touch.tap(kSpot);
        const int paid = static_cast<int>(options()->getChoco() - before);
        // This has to stop the test, because the amount is used as an index on the next line.
        ASSERT_TRUE(paid == 1 || paid == 5 || paid == 10) << paid;
        seen[paid] = true;
    }
    EXPECT_TRUE(seen[1] && seen[5] && seen[10]);
}

TEST_F(TapTest, NothingIsTappedWhileAPopupFreezesTheField) {
    m_field->setAddItem();
    lastItemAt(kSpot);
    m_hud->showResumePopup(true);
    m_touch.tap(kSpot);
    // The item still lies there, so the tap did not get through to the field.
    EXPECT_EQ(field().getItems().size(), 1u);
}

TEST_F(TapTest, UntrainedCareSendsTheIllToHospitalAndTheAngryToJail) {
    struct Case {
        int kind;
        int mission;
    };
    for (const Case c : {Case{SpecialSlots::kHospital, 9}, Case{SpecialSlots::kJail, 8}}) {
        // Level 0 of the matching mission means untrained care: mission 9 goes with healing,
        // mission 8 with anger.
        options()->setMissionLv(c.mission, 0);
        Hero* hero = soldierAt(1, kSpot);
        if (c.kind == SpecialSlots::kHospital) hero->setNeedHealing();
        else hero->setAngry();
        const int stored = options()->getHeroCnt(1);

        m_touch.tap(kSpot);
        // After the tap the hero is only compared by address, because being sent away removes it
        // from the field.
        EXPECT_FALSE(onField(hero)) << c.kind;
        EXPECT_EQ(SpecialSlots::getType(c.kind, 0), 1) << c.kind;
        // The frame of the tap has already counted down.
        EXPECT_NEAR(SpecialSlots::getTime(c.kind, 0), c.kind == SpecialSlots::kHospital ? 1200 : 1800, 0.05);
        EXPECT_EQ(options()->getHeroCnt(1), stored - 1);
        // The counter of that building shows the soldier.
        engine::LabelAtlas* counter = c.kind == SpecialSlots::kHospital ? hud().getMeters().getHospitalCount()
                                                                        : hud().getMeters().getCriminalCount();
        EXPECT_EQ(counter->getString(), "01") << c.kind;
    }
    // Restarting keeps both: the slots and their times are stored at once.
    restartScene();
    EXPECT_EQ(SpecialSlots::getType(SpecialSlots::kHospital, 0), 1);
    // Exactly 1800 although frames have already counted down: the time stored is the one written
    // when the slot was filled, and no saveData() has run since to replace it.
    EXPECT_FLOAT_EQ(SpecialSlots::getTime(SpecialSlots::kJail, 0), 1800);
}

TEST_F(TapTest, TrainedCareTreatsOnTheSpotMostOfTheTime) {
    options()->setMissionLv(9, 3);
    Hero* hero = soldierAt(0, kSpot);
    int treated = 0;
    // The loop ends early if the soldier is sent to hospital after all, so reaching 15 means at
    // least that many treatments before the first failure.
    for (int i = 0; i < 20 && onField(hero); ++i) {
        hero->setPosition(kSpot);
        hero->setNeedHealing();
        m_touch.tap(kSpot);
        // The field is asked first, so the state is not read from a soldier that has gone.
        if (onField(hero) && !hero->getStateNeedHealing()) ++treated;
    }
    EXPECT_GE(treated, 15);
}

TEST_F(TapTest, AFullHospitalLeavesTheIllSoldierAndTheSearchGoesOn) {
    // Every hospital slot is taken, so the ill soldier has nowhere to go.
    for (int i = 0; i < SpecialSlots::kSlots; ++i) {
        SpecialSlots::setType(SpecialSlots::kHospital, i, 2);
        SpecialSlots::setTime(SpecialSlots::kHospital, i, 1200, true);
    }
    Hero* ill = soldierAt(0, kSpot);
    ill->setNeedHealing();
    // Standing 10 points to the side, this soldier is still within reach of the same tap. The tap
    // must pass over the ill one and go on to find it.
    Hero* angry = soldierAt(1, {kSpot.x + 10, kSpot.y});
    angry->setAngry();
    options()->setHamerCnt(30);

    m_touch.tap(kSpot);
    EXPECT_TRUE(onField(ill));
    EXPECT_TRUE(ill->getStateNeedHealing());
    EXPECT_FALSE(onField(angry));
    EXPECT_EQ(SpecialSlots::getType(SpecialSlots::kJail, 0), 1);
    // The tap was used up by sending the angry soldier to jail, so no hammer was spent.
    EXPECT_EQ(options()->getHamerCnt(), 30);
}

TEST_F(TapTest, AHungrySoldierWithoutChocoIsHammeredInstead) {
    options()->setChoco(0);
    options()->setHamerCnt(30);
    Hero* hungry = soldierAt(0, kSpot);
    hungry->setNeedChoco();
    m_touch.tap(kSpot);
    // With no chocolate to give, the tap falls through to the hammer: 30 becomes 29, in the store
    // and on the HUD.
    EXPECT_EQ(options()->getHamerCnt(), 29);
    EXPECT_EQ(hud().getMeters().getHammerCount()->getString(), "29");
}

TEST_F(TapTest, TheHammerNeedsHammersAndSparesSoldiersInFireMode) {
    Hero* hero = soldierAt(0, kSpot);
    options()->setHamerCnt(0);
    m_touch.tap(kSpot);
    // Without hammers the count must stay at 0 and not drop below it.
    EXPECT_EQ(options()->getHamerCnt(), 0);

    options()->setHamerCnt(5);
    hero->showFireMode();
    m_touch.tap(kSpot);
    // Now there are hammers, but a soldier in fire mode is left alone, so all 5 remain.
    EXPECT_EQ(options()->getHamerCnt(), 5);
}

TEST_F(TapTest, HammerBlowsBringFireAngerAndInjuryAtTheirOdds) {
    // The fixed seed makes the three tallies the same on each run, so the tolerances below cannot
    // fail by chance now and then.
    engine::randomSeed(77);
    Hero* hero = soldierAt(0, kSpot);
    constexpr int kBlows = 3000;
    options()->setHamerCnt(kBlows);
    int fire = 0, angry = 0, ill = 0;
    for (int i = 0; i < kBlows; ++i) {
        hero->setPosition(kSpot);
        m_touch.tap(kSpot);
        // Each bool adds 0 or 1, so the three counters hold the number of blows with that outcome.
        fire += hero->getIsFireMode();
        angry += hero->getStateAngry();
        ill += hero->getStateNeedHealing();
        // Back to a plain soldier for the next blow.
        hero->setPassTheDay();
        // Anger or illness left standing would turn the next tap into care or a trip to jail or
        // hospital instead of a blow.
        hero->setStateAngry(false);
        hero->setStateNeedHealing(false);
        hero->setClickHero();
    }
    // There were exactly as many hammers as taps, so an empty stock proves that every tap landed
    // as a blow.
    EXPECT_EQ(options()->getHamerCnt(), 0);
    // 400/1001 of the blows do something: fire 161/1001 of those, then anger 121/1001 of the
    // rest, then injury 121/1001 of what is left.
    const double acting = kBlows * 400.0 / 1001;
    // Of 3000 blows about 1198.8 act. That gives about 192.8 fires, then 121.6 cases of anger from
    // the remaining 1006, then 106.9 injuries from the last 884.4.
    const double expectFire = acting * 161 / 1001;
    const double expectAngry = (acting - expectFire) * 121 / 1001;
    const double expectIll = (acting - expectFire - expectAngry) * 121 / 1001;
    // The margin is a quarter of the expected value, about 48 either way. The rarer outcomes get
    // 30 percent, since smaller counts scatter more in proportion.
    EXPECT_NEAR(fire, expectFire, expectFire * 0.25);
    EXPECT_NEAR(angry, expectAngry, expectAngry * 0.3);
    EXPECT_NEAR(ill, expectIll, expectIll * 0.3);
}
