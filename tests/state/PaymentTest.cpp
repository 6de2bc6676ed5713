// Every payment and reward goes through spend and grant: a refused payment takes nothing and
// shows its refusal once; each rule decides what covers a price.
#include <string>

#include "StateFixture.h"

namespace {

class PaymentTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        options()->loadData();
    }
};

// Covered compares the balance as it is. WholeUnits drops the fraction first: 30.9 counts as 30
// and cannot pay 31, and 40.75 less 30 leaves 10, not 10.75. AnyPositive only asks for more than
// zero and may leave a debt, as 0.5 less 1 leaves -0.5. A refusal keeps the balance with its
// fraction.
TEST_F(PaymentTest, EachRuleDecidesWhatCoversAPrice) {
    struct Case {
        const char* name;
        PaymentRule rule;
        double balance, price;
        bool paid;
        double after;
    };
    const Case cases[] = {
        {"exact balance", PaymentRule::Covered, 30, 30, true, 0},
        {"short by a fraction", PaymentRule::Covered, 29.5, 30, false, 29.5},
        {"fraction dropped when paid", PaymentRule::WholeUnits, 40.75, 30, true, 10},
        {"whole units short", PaymentRule::WholeUnits, 30.9, 31, false, 30.9},
        {"any chocolate feeds a soldier", PaymentRule::AnyPositive, 0.5, 1, true, -0.5},
        {"none left", PaymentRule::AnyPositive, 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        options()->setChoco(c.balance);
        int refusals = 0;
        EXPECT_EQ(options()->spend(Currency::Choco, c.price, [&] { ++refusals; }, c.rule), c.paid) << c.name;
        // Counting the calls catches a refusal shown twice as well as one shown for a payment that
        // went through.
        EXPECT_EQ(refusals, c.paid ? 0 : 1) << c.name;
        EXPECT_DOUBLE_EQ(options()->getChoco(), c.after) << c.name;
    }
}

TEST_F(PaymentTest, EachCurrencyIsItsOwnBalance) {
    options()->setCoin(100);
    options()->setChoco(7);
    options()->setReinForece(3);
    EXPECT_TRUE(options()->spend(Currency::Coin, 60));
    // Stone is the balance set by setReinForece: 3 cannot pay 4 and stays 3, so the grant of 2
    // makes 5.
    EXPECT_FALSE(options()->spend(Currency::Stone, 4)) << "a refusal without anything to show";
    options()->grant(Currency::Stone, 2);
    options()->grant(Currency::Choco, 0.5);
    EXPECT_EQ(options()->balance(Currency::Coin), 40);
    EXPECT_EQ(options()->balance(Currency::Choco), 7.5);
    EXPECT_EQ(options()->balance(Currency::Stone), 5);
    EXPECT_EQ(options()->getReinForece(), 5);
}

}  // namespace
