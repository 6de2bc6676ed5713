// The day events, the item box, prison and hospital and the route map, answered through the
// HUD's touch router.
#include <initializer_list>

#include "PopupFixture.h"
#include "units/Hero.h"
#include "world/SpecialSlots.h"

namespace {

// Tests the popups of the game day by opening them, tapping their buttons and comparing the
// balances, army factors, slots and messages afterwards. The fixtures start a scene in SetUp and
// reach the popups through the HUD. Taps mostly use the position the button itself reports, so
// moving a button in the layout does not break them. Options and slots keep their values between
// rounds of a loop, so the loops set again what the next round depends on.
struct Factors {
    // A value of 1 means no change. The tables below fill these by position, so their order must
    // stay the same here, in factors() and in the tables.
    float power = 1, moveSize = 1, defense = 1, hp = 1;
};

Factors factors() {
    const UserOptions* o = UserOptions::getInstance();
    return {o->getAddPercentPower(), o->getAddPercentMoveSize(), o->getAddPercentDefense(), o->getAddPercentHP()};
}

// Compares all four factors, so an event that also changes one it should leave alone fails too.
void expectFactors(const Factors& want, int type) {
    const Factors got = factors();
    EXPECT_FLOAT_EQ(got.power, want.power) << "type " << type;
    EXPECT_FLOAT_EQ(got.moveSize, want.moveSize) << "type " << type;
    EXPECT_FLOAT_EQ(got.defense, want.defense) << "type " << type;
    EXPECT_FLOAT_EQ(got.hp, want.hp) << "type " << type;
}

}  // namespace

class DayEventTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        startScene();
    }
    const PopupShopEvent& event() const { return hud().getDayEvent(); }
    // The factors stay changed after an answer. Without this reset the next answer would be
    // measured from the last one's result and not from 1.
    void resetFactors() {
        options()->setAddPercentPower(1);
        options()->setAddPercentMoveSize(1);
        options()->setAddPercentDefense(1);
        options()->setAddPercentHP(1);
    }
    std::string message() const { return m_hud->getPopups().getText(HudPopups::Showing); }
};

TEST_F(DayEventTest, PayingBoostsTheArmyAndRefusingWeakensIt) {
    struct Case {
        int type;
        double price;
        Factors paid, refused;
    };
    // Paying and refusing are not mirror images: type 0 raises power and move size when paid but
    // lowers only power when refused, and type 3 raises defense and hp but a refusal costs only
    // hp.
    const Case cases[] = {
        {0, 100, {1.15f, 1.15f, 1, 1}, {0.85f, 1, 1, 1}},
        {1, 500, {1, 1, 1.2f, 1}, {1, 1, 0.8f, 1}},
        {2, 100, {1.1f, 1, 1, 1}, {0.9f, 1, 1, 1}},
        {3, 100, {1, 1, 1.2f, 1.2f}, {1, 1, 1, 0.8f}},
    };
    ResourceMap* texts = ResourceMap::getInstance();
    for (const Case& c : cases) {
        resetFactors();
        // Enough for the dearest event, at 500, with something left over to show that just the
        // price was taken.
        options()->setChoco(600);
        m_hud->shopEventPopup(true, c.type);
        ASSERT_TRUE(m_hud->getPopupShowing());
        ASSERT_NE(event().getPayButton(), nullptr);
        m_touch.tap(event().getPayButton()->getPosition());
        EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Event)) << c.type;
        EXPECT_DOUBLE_EQ(options()->getChoco(), 600 - c.price) << c.type;
        expectFactors(c.paid, c.type);
        // Text 4 of an event is the answer to paying and text 3 the answer to refusing.
        EXPECT_EQ(message(), texts->getEventMsg(c.type, 4));
        // The answer is a popup of its own and has to be gone before the next event opens.
        m_hud->showMessagePopup(false, "");

        if (c.type == 2) continue;  // its refusal has its own test
        resetFactors();
        m_hud->shopEventPopup(true, c.type);
        m_touch.tap(event().getRefuseButton()->getPosition());
        EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Event)) << c.type;
        // Refusing is free, so the balance is still what paying left. For type 1 that is 100,
        // which also shows that a refusal needs no funds.
        EXPECT_DOUBLE_EQ(options()->getChoco(), 600 - c.price) << c.type;
        expectFactors(c.refused, c.type);
        EXPECT_EQ(message(), texts->getEventMsg(c.type, 3));
        m_hud->showMessagePopup(false, "");
    }
}

TEST_F(DayEventTest, RefusingTheGoingOutEventLetsOneToThreeSoldiersLeaveAndSaysHowMany) {
    bool seen[4] = {};
    for (long seed = 1; seed <= 30; ++seed) {
        engine::randomSeed(seed);
        options()->setAchieveMentCnt(7, 5);
        m_hud->shopEventPopup(true, 2);
        // The count goes back to 0 as soon as the event appears, before the player answers.
        EXPECT_EQ(options()->getAchieveMentCnt(7), 0);
        // The number of leavers is drawn at random, so it is measured as the difference in army
        // size and then looked for in the message.
        const int before = field().getHeroCnt();
        m_touch.tap(event().getRefuseButton()->getPosition());
        const int left = before - field().getHeroCnt();
        ASSERT_GE(left, 1);
        ASSERT_LE(left, 3);
        seen[left] = true;
        EXPECT_NE(message().find(std::to_string(left)), std::string::npos) << message();
        m_hud->showMessagePopup(false, "");
        // Everybody back for the next round.
        field().removeAllHero();
        // Six soldiers are enough for the largest loss of three, so the next round is not cut
        // short by a small army.
        for (int i = 0; i < 6; ++i) m_field->setMakeGameHero(0);
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(DayEventTest, TooLittleChocoWarnsAndKeepsTheEventUp) {
    // One less than the price of event 1, which is 500.
    options()->setChoco(499);
    m_hud->shopEventPopup(true, 1);
    const engine::Vec2 pay = event().getPayButton()->getPosition();
    m_touch.tap(pay);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Warn));
    EXPECT_EQ(m_hud->getPopups().getText(HudPopups::Warn), ResourceMap::getInstance()->getEventMsg(0, 5));
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Event));
    EXPECT_DOUBLE_EQ(options()->getChoco(), 499);
    // While the warning is up the event's buttons do nothing.
    options()->setChoco(1000);
    // Calls the handlers directly, past the touch router, to show that they hold back by
    // themselves. The balance is now high enough, so the warning is the one thing that stops them.
    // Paying would have made defense 1.2 and refusing 0.8.
    const_cast<PopupShopEvent&>(event()).callBackPopupEventGood();
    const_cast<PopupShopEvent&>(event()).callBackPopupEventBad();
    EXPECT_DOUBLE_EQ(options()->getChoco(), 1000);
    EXPECT_FLOAT_EQ(options()->getAddPercentDefense(), 1);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Event));
}

TEST_F(DayEventTest, NewsBringFireModeAndEventBonuses) {
    struct Case {
        int type;
        int fired;
        float coinBonus, carryBonus;
    };
    // The columns are the event type, the soldiers set to fire mode, and the seconds of coin and
    // carry bonus. Type 4 picks two soldiers, type 5 one soldier plus the coin bonus, and type 6
    // gives the carry bonus alone.
    for (const Case c : {Case{4, 2, 0, 0}, Case{5, 1, 180, 0}, Case{6, 0, 0, 180}}) {
        field().removeAllHero();
        // With 40 soldiers a double pick is rare, yet it remains possible, so the check for two
        // accepts one as well.
        for (int i = 0; i < 40; ++i) m_field->setMakeGameHero(0);
        // Clears both bonus times, so a bonus from the round before cannot pass for this event's.
        options()->setEventBonusTime(0, 0);
        options()->setEventBonusTime(1, 0);
        m_hud->shopEventPopup(true, c.type);
        ASSERT_NE(event().getCloseButton(), nullptr);
        m_touch.tap(event().getCloseButton()->getPosition());
        EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Event));
        int fired = 0;
        // The flag counts as 0 or 1, so the sum is the number of soldiers in fire mode.
        for (const Hero* hero : field().getHeroes()) fired += hero->getIsFireMode();
        // Two picks may land on the same soldier.
        if (c.fired == 2) EXPECT_TRUE(fired == 1 || fired == 2) << fired;
        else EXPECT_EQ(fired, c.fired) << c.type;
        // The margin allows for a little bonus time running off before the check.
        EXPECT_NEAR(options()->getEventBonusTime(0), c.coinBonus, 0.1) << c.type;
        EXPECT_NEAR(options()->getEventBonusTime(1), c.carryBonus, 0.1) << c.type;
    }
}

class ItemBoxTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        startScene();
    }
    // The box is drawn from the local time, so fixing the clock fixes the box. Seconds past 59
    // carry over into the minutes.
    void setSecond(int second) {
        engine::LocalTime t;
        t.year = 2026;
        t.month = 3;
        t.day = 10;
        t.hour = 12;
        t.minute = second / 60;
        t.second = second % 60;
        engine::setLocalTime(t);
    }
    // Maps the box type to the balance it pays into; whatever is neither coin nor choco is paid in
    // stones.
    double balance(int type) const {
        if (type == PopupItemBox::Coin) return options()->getCoin();
        if (type == PopupItemBox::Choco) return options()->getChoco();
        return options()->getReinForece();
    }
    const PopupItemBox& box() const { return hud().getItemBox(); }
};

TEST_F(ItemBoxTest, AmountsByTypeGrowWithMissionFiveAndTheAdPaysTwice) {
    // Indexed by box type, with both ends included.
    const int lowest[3] = {500, 3, 2}, highest[3] = {1500, 10, 4};
    bool seen[3] = {};
    for (int second = 0; second < 24; ++second) {
        setSecond(second);
        options()->setMissionLv(5, 0);
        m_hud->showItemBoxPopup(true);
        const int type = box().getItemBoxType();
        const int base = box().getItemBoxAmount();
        ASSERT_GE(type, 0);
        ASSERT_LE(type, 2);
        seen[type] = true;
        EXPECT_GE(base, lowest[type]);
        EXPECT_LE(base, highest[type]);
        // Closes the box without tapping a button, so the next opening starts from an untouched
        // balance.
        m_hud->showItemBoxPopup(false);

        // The same second draws the same box; three mission levels make it 1.05^3 times larger.
        options()->setMissionLv(5, 3);
        m_hud->showItemBoxPopup(true);
        EXPECT_EQ(box().getItemBoxType(), type);
        // The product is cut to a whole number: 500 becomes 578 and 10 becomes 11, while 3 gives
        // 3.47 and stays 3. Small amounts may therefore not grow at all.
        EXPECT_EQ(box().getItemBoxAmount(), static_cast<int>(base * 1.05 * 1.05 * 1.05));
        const double before = balance(type);
        // Odd seconds take the ad and even ones the plain close button, so one run covers both
        // ways out.
        const bool ad = second % 2 == 1;
        m_touch.tap((ad ? box().getAdButton() : box().getCloseButton())->getPosition());
        EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::ItemBox));
        // The ad doubles the amount after it was cut: a base of 10 pays 2 * 11 = 22, not 23.
        EXPECT_DOUBLE_EQ(balance(type) - before, (ad ? 2 : 1) * box().getItemBoxAmount()) << second;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

class SpecialPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        startScene();
    }
    const PopupSpecial& special() const { return hud().getSpecial(); }
    // Opens the popup as a player does, by tapping the jail or hospital counter, and checks that
    // the kind matches the counter.
    void open(int kind) {
        const engine::Sprite* counter =
            kind == SpecialSlots::kJail ? hud().getMeters().getCriminalBack() : hud().getMeters().getHospitalBack();
        m_touch.tap(counter->getPosition());
        ASSERT_TRUE(special().isUp());
        ASSERT_EQ(special().getKind(), kind);
    }
    // Puts somebody of the given type into a slot with 500 seconds, or 8m 20s, to go.
    void fill(int kind, int slot, int type) {
        SpecialSlots::setType(kind, slot, type);
        SpecialSlots::setTime(kind, slot, 500, true);
    }
};

TEST_F(SpecialPopupTest, TheCountersOpenItAndItsTimesRunWhileItIsUp) {
    fill(SpecialSlots::kHospital, 4, 1);
    open(SpecialSlots::kHospital);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Special));
    EXPECT_TRUE(m_hud->getPopupShowing());
    EXPECT_TRUE(shows(special().getSlot(4), "SceneSpecial/hospital_1.png"));
    // An empty slot shows picture 0 of its building and a time of zero.
    EXPECT_TRUE(shows(special().getSlot(5), "SceneSpecial/hospital_0.png"));
    EXPECT_EQ(special().getTimeLabel(5)->getString(), "0m 0s");
    stepSeconds(10);
    // 8m 9s is 489 seconds, eleven below the 500 set by fill(), so do not expect a difference of
    // exactly ten.
    EXPECT_EQ(special().getTimeLabel(4)->getString(), "8m 9s");
    // A second request (the other counter too) is ignored while it is up.
    m_touch.tap(hud().getMeters().getCriminalBack()->getPosition());
    EXPECT_EQ(special().getKind(), SpecialSlots::kHospital);
    m_touch.tap(special().getCloseButton()->getPosition());
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Special));
    EXPECT_FALSE(m_hud->getPopupShowing());
}

TEST_F(SpecialPopupTest, ReleaseAllCostsSevenStonesEveryThirdUseAndAnAdOtherwise) {
    options()->setReinForece(10);
    options()->setReturnCnt(0);
    const int kind = SpecialSlots::kJail;
    for (int use = 1; use <= 6; ++use) {
        // Empties the field and the stored counts, so the ones found after the release can only be
        // the two freed here.
        field().removeAllHero();
        options()->setHeroCnt(3, 0);
        options()->setHeroCnt(4, 0);
        options()->setHeroLv(3, 1);
        options()->setHeroLv(4, 1);
        fill(kind, 2, 3);
        fill(kind, 11, 4);
        fill(SpecialSlots::kHospital, 0, 3);  // the other building keeps its patient
        // The sixth use has to be paid in stones again, and 6 is one short of the price of 7.
        options()->setReinForece(use == 6 ? 6 : 10);
        open(kind);
        const bool stones = use % 3 == 0;
        // The button shows the price before it is tapped: stones for uses 3 and 6, an ad for the
        // others.
        EXPECT_TRUE(shows(special().getReleaseButton()->getNormalImage(),
                          stones ? "SceneSpecial/stone0.png" : "SceneSpecial/ads0.png"))
            << use;
        m_touch.tap(special().getReleaseButton()->getPosition());
        if (use == 6) {
            // Six stones are not enough: a warning, and everybody stays.
            EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Warn));
            EXPECT_TRUE(special().isUp());
            EXPECT_EQ(SpecialSlots::getType(kind, 2), 3);
            EXPECT_DOUBLE_EQ(options()->getReinForece(), 6);
            // A refused release is not counted, so the next attempt is still the one that costs
            // stones.
            EXPECT_EQ(options()->getReturnCnt(), 5);
            break;
        }
        EXPECT_FALSE(special().isUp()) << use;
        // A third use leaves 10 - 7 = 3 stones, and one paid with an ad leaves all ten.
        EXPECT_DOUBLE_EQ(options()->getReinForece(), stones ? 3 : 10) << use;
        EXPECT_EQ(options()->getReturnCnt(), use);
        // -1 marks an empty slot.
        for (int i = 0; i < SpecialSlots::kSlots; ++i) EXPECT_EQ(SpecialSlots::getType(kind, i), -1) << i;
        EXPECT_EQ(SpecialSlots::getType(SpecialSlots::kHospital, 0), 3);
        // The freed soldiers must show up both on the field and in the stored counts, one of each
        // type. Type 5 was never locked up and stays at 0.
        EXPECT_EQ(field().getHeroCnt(3), 1);
        EXPECT_EQ(field().getHeroCnt(4), 1);
        EXPECT_EQ(options()->getHeroCnt(3), 1);
        EXPECT_EQ(options()->getHeroCnt(4), 1);
        EXPECT_EQ(options()->getHeroCnt(5), 0);
        EXPECT_EQ(hud().getMeters().getCriminalCount()->getString(), "00");
    }
}

class MapInfoTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        startScene();
    }
    const PopupMapInfo& map() const { return hud().getMapInfo(); }
    void openWithMapButton() {
        // The place of the map button on the HUD, written as a fixed point; if the button moves,
        // this has to follow.
        m_touch.tap({948, 690});
        ASSERT_TRUE(map().isUp());
    }
};

TEST_F(MapInfoTest, TheMarkerStandsAtTheStartAndAtTheEndOfTheRoute) {
    struct Case {
        double metres;
        int point;
        float lineShare;
        const char* label;
    };
    // The two ends of the route: at 0 m the marker is on the first point and no line shows, at
    // 400000 m it is on point 7 with the line at full height.
    for (const Case c : {Case{0, 0, 0, "0.0% - 0.0 km"}, Case{400000, 7, 1, "100.0% - 400.0 km"}}) {
        options()->setMovingSizeCur(c.metres);
        openWithMapButton();
        // Unlike prison and hospital, the route map does not count as a popup that is showing.
        EXPECT_FALSE(m_hud->getPopupShowing());
        engine::Vec2 points[PopupMapInfo::kRoutePoints];
        // The points are worked out from the map's own position and size, so the expected marker
        // follows the map if it is moved or scaled.
        PopupMapInfo::routePoints(map().getMap()->getPosition(), map().getMap()->getContentSize(), points);
        EXPECT_NEAR(map().getMarker()->getPositionX(), points[c.point].x, 0.01) << c.metres;
        EXPECT_NEAR(map().getMarker()->getPositionY(), points[c.point].y, 0.01) << c.metres;
        // The texture keeps its full height while the visible part is cut to the share travelled.
        // The sprite is placed by its centre, so half the visible height has to be added to reach
        // the fixed top edge.
        const float fullHeight = map().getLine()->getTexture()->getContentSize().height;
        EXPECT_NEAR(map().getLine()->getTextureRect().size.height, fullHeight * c.lineShare, 0.01);
        // The visible part hangs from the line's top.
        EXPECT_NEAR(map().getLine()->getPositionY() + map().getLine()->getTextureRect().size.height / 2,
                    map().getMap()->getPositionY() + 6 + fullHeight / 2, 0.01);
        EXPECT_EQ(map().getLabel()->getString(), c.label);
        EXPECT_NEAR(map().getLabel()->getPositionX(), points[c.point].x + 153, 0.01);
        m_touch.tap(map().getCloseButton()->getPosition());
        EXPECT_FALSE(map().isUp());
    }
    // Halfway along the route's length, the marker is on the route, beyond P3.
    engine::Vec2 points[PopupMapInfo::kRoutePoints];
    PopupMapInfo::routePoints({592, 360}, {1100, 720}, points);
    // Half is measured along the length of the route and not by counting points. The y bounds
    // place the result below point 3 and above point 5.
    const engine::Vec2 half = PopupMapInfo::markerPosition(points, 0.5);
    EXPECT_LT(half.y, points[3].y);
    EXPECT_GT(half.y, points[5].y);
}
