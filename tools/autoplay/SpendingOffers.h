#pragma once
// What the menu sells right now and at what price, read from the balance tables and the player
// state by the menu's own rules: a soldier card recruits at every tenth level (choco, coins for
// the coin recruits, stones for the rented soldiers) and upgrades for coins in between; a quest
// steps up for coins and, at every seventh level, for choco; an idle training starts for choco at
// every fourth level and for coins in between; the selected tower upgrades for stones.
#include <vector>

struct Offer {
    enum Kind { Recruit, Upgrade, QuestStep, Training, TowerUpgrade };
    enum Currency { Coins, Choco, Stones };
    Kind kind;
    int index;  // soldier type, quest, training mission or tower
    Currency currency;
    double price;
};

// Every offer open today: locked soldier cards, trainings under way and free clicks are left out
// (a price of 0 is no purchase: an upgrade of a rented soldier costs nothing).
std::vector<Offer> openOffers();
const char* offerName(Offer::Kind kind);
