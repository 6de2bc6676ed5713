// Derived answers of the player state: story gating, distance clamp, owned counts, texts.
#include "StateFixture.h"

namespace {

// Checks answers that the player state works out from its fields instead of returning them as
// stored. SetUp loads the state first, so each test sets only the fields its rule depends on and
// asks the getter right away. splitStr needs no state and is tested without the fixture.
class UserOptionsQueryTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        options()->loadData();
    }
};

TEST_F(UserOptionsQueryTest, AChapterReadsAsOneUntilTheOneBeforeIsCleared) {
    // State 5 means cleared: behind a 4 a stored 4 reads as 1, behind a 5 it reads as 4. {5, 0, 0}
    // shows that 1 is the answer of a closed gate and not a minimum, since an open chapter may
    // read 0.
    struct Case {
        int before, chapter, expected;
    } cases[] = {{2, 4, 1}, {4, 4, 1}, {5, 4, 4}, {5, 0, 0}, {0, 5, 1}};
    for (const Case& c : cases) {
        options()->setScenarioState(2, c.before);
        options()->setScenarioState(3, c.chapter);
        EXPECT_EQ(options()->getScenarioState(3), c.expected) << c.before << " " << c.chapter;
        EXPECT_EQ(options()->getIsClearBeforeScenario(3), c.before == 5);
    }
    options()->setScenarioState(0, 3);
    EXPECT_EQ(options()->getScenarioState(0), 3) << "the first chapter is never gated";
}

TEST_F(UserOptionsQueryTest, MovingSizeIsClampedToTheCampaignLength) {
    struct Case {
        double set, expected;
    } cases[] = {{500000, 400000}, {400000, 400000}, {399999.5, 399999.5}, {0, 0}};
    for (const Case& c : cases) {
        options()->setMovingSizeCur(c.set);
        EXPECT_EQ(options()->getMovingSizeCur(), c.expected) << c.set;
    }
}

TEST_F(UserOptionsQueryTest, JailedAndHospitalisedSoldiersCountAsOwned) {
    UserOptions* o = options();
    o->setHeroCnt(4, 3);
    o->setHeroCnt(0, 2);
    // One soldier of type 4 is jailed and one is in hospital, so 2 are kept and 3 + 2 = 5 are
    // owned. Type 0 has 2 on the base and one in hospital slot 3, which makes 3.
    o->setHeroSpecialCriminal(0, 4);
    o->setHeroSpecialHospital(19, 4);
    o->setHeroSpecialHospital(3, 0);
    EXPECT_EQ(o->getHeroKeepCnt(4), 2);
    EXPECT_EQ(o->getHeroAllCnt(4), 5);
    EXPECT_EQ(o->getHeroAllCnt(0), 3);
    // An empty slot holds -1, so a plain comparison with the type would count the empty slots
    // here.
    EXPECT_EQ(o->getHeroKeepCnt(-1), 0) << "empty slots never count";
    EXPECT_EQ(o->getHeroAllCnt(), 5) << "the total counts soldiers on the base only";
}

TEST_F(UserOptionsQueryTest, DeviceKeyIsCutTo200Characters) {
    options()->setAndroidKey(std::string(250, 'k'));
    EXPECT_EQ(options()->getAndroidKey(), std::string(200, 'k'));
    options()->setAndroidKey("abc");
    EXPECT_EQ(options()->getAndroidKey(), "abc");
}

TEST(UserOptionsSplitStr, KeepsEmptyPiecesAndThePieceAfterTheLastDelimiter) {
    using Pieces = std::vector<std::string>;
    // A text with n delimiters gives n + 1 pieces, so "a,,c," gives four and an empty text gives
    // one empty piece. A delimiter of two characters is matched as a whole.
    struct Case {
        const char* text;
        const char* delimiter;
        Pieces expected;
    } cases[] = {
        {"a,,c,", ",", {"a", "", "c", ""}},
        {"", ",", {""}},
        {"ok", ",", {"ok"}},
        {",", ",", {"", ""}},
        {"1||22||333", "||", {"1", "22", "333"}},
    };
    for (const Case& c : cases) EXPECT_EQ(UserOptions::splitStr(c.text, c.delimiter), c.expected) << c.text;
}

}  // namespace
