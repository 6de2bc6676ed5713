/*
 * Reads and changes the player's balances in the three currencies through one pair of switches,
 * which spending and granting share.
 */
#include <cmath>

#include "state/UserOptions.h"

double UserOptions::balance(Currency currency) const {
    switch (currency) {
    case Currency::Coin: return getCoin();
    case Currency::Choco: return getChoco();
    case Currency::Stone: return getReinForece();
    }
    return 0;
}

namespace {

void setBalance(UserOptions& options, Currency currency, double value) {
    switch (currency) {
    case Currency::Coin: options.setCoin(value); break;
    case Currency::Choco: options.setChoco(value); break;
    case Currency::Stone: options.setReinForece(value); break;
    }
}

}  // namespace

// Under WholeUnits the balance is floored before the comparison, so 2.9 counts as 2 and a price of
// 3 is refused. A refusal runs the callback, if there is one, and leaves the balance as it was.
bool UserOptions::spend(Currency currency, double amount, const std::function<void()>& refused, PaymentRule rule) {
    double have = balance(currency);
    if (rule == PaymentRule::WholeUnits) have = std::floor(have);
    const bool covered = rule == PaymentRule::AnyPositive ? have > 0 : amount <= have;
    if (!covered) {
        if (refused) refused();
        return false;
    }
    setBalance(*this, currency, have - amount);
    return true;
}

void UserOptions::grant(Currency currency, double amount) { setBalance(*this, currency, balance(currency) + amount); }
