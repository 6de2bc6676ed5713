// Rewards the title pays before the game is first loaded (the common coupon, the share reward,
// install points) go into the stored balances; the first load's fresh state keeps them, and they
// are still in the store after the game has run and closed.
#include <filesystem>
#include <vector>

#include "StateFixture.h"

namespace {

struct Payment {
    double choco, stone;
};

struct TitleReward {
    const char* name;
    std::vector<Payment> payments;
    double choco, stone;  // in all
};

const TitleReward kRewards[] = {
    {"common coupon", {{20, 10}}, 20, 10},
    {"share reward", {{30, 0}}, 30, 0},
    {"install points", {{25, 0}}, 25, 0},
    {"all three", {{20, 10}, {30, 0}, {25, 0}}, 75, 10},
};

}  // namespace

class TitleRewardsTest : public StateFixture {};

TEST_F(TitleRewardsTest, RewardsPaidBeforeTheFirstLoadSurviveItAndTheFirstExit) {
    for (const TitleReward& reward : kRewards) {
        restart();
        std::filesystem::remove_all(m_folder.path());
        std::filesystem::create_directory(m_folder.path());
        // A leftover of an earlier install is cleared by the first payment.
        store()->setDoubleForKey("m_choco", 999);
        store()->flush();
        for (const Payment& payment : reward.payments) {
            if (payment.choco != 0) options()->setLoadAndAddChoco(payment.choco);
            if (payment.stone != 0) options()->setLoadAndAddStone(payment.stone);
        }
        options()->setStoredInteger("wintrgate7", 1);

        options()->loadData();  // the first start: a fresh state
        EXPECT_EQ(options()->getChoco(), reward.choco) << reward.name;
        EXPECT_EQ(options()->getReinForece(), reward.stone) << reward.name;
        EXPECT_EQ(options()->getCoin(), 0) << reward.name;
        options()->setRunEnough(true);
        options()->saveData();  // as leaving the game does
        restart();

        EXPECT_EQ(store()->getDoubleForKey("m_choco", -1), reward.choco) << reward.name;
        EXPECT_EQ(store()->getDoubleForKey("m_reinForce", -1), reward.stone) << reward.name;
        EXPECT_EQ(store()->getIntegerForKey("wintrgate7", 0), 1) << reward.name;
    }
}

// Starting over is no first load: only a redeemed server coupon keeps the balances then.
TEST_F(TitleRewardsTest, StartingOverKeepsOnlyTheChocoAsBefore) {
    options()->setLoadAndAddStone(10);
    options()->loadData();
    options()->setRunEnough(true);
    options()->setChoco(40);
    options()->saveData();
    options()->resetForNewGame();
    EXPECT_EQ(options()->getChoco(), 40);
    EXPECT_EQ(options()->getReinForece(), 0);
}
