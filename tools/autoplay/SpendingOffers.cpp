/*
 * Builds the list of possible purchases from the player state in UserOptions and the prices in
 * LevelManager. A helper turns one soldier, quest or training into a single offer, with the level
 * choosing currency and price, and openOffers() gathers them and drops those without a positive
 * price. No list is kept here, so a caller must ask again after a purchase.
 */
#include "SpendingOffers.h"

#include "state/LevelManager.h"
#include "state/UserOptions.h"

namespace {

constexpr int kMenuHeroTypes = 23;  // soldier cards: types 0 to 22
constexpr int kQuestChocoStep = 7;
constexpr int kTrainingChocoStep = 4;

UserOptions* options() { return UserOptions::getInstance(); }
LevelManager* levels() { return LevelManager::getInstance(); }

bool isStoneSoldier(int type) { return type >= 19 && type <= 22; }
bool isCoinRecruit(int type) { return type == 8 || type == 9; }

// A soldier whose enable day is 5 opens at day count 4, provided its need test has come down to 0.
bool isLocked(int type) {
    return options()->getHeroNeedTest(type) > 0 ||
           options()->getPlayTimeDayCnt() < levels()->getHeroEnableDayCnt(type) - 1;
}

Offer heroOffer(int type) {
    const int level = options()->getHeroLv(type);
    // Level 0 passes the test too, so a new card starts with a recruit. At level 10 with 2 of 3
    // soldiers it recruits again; with 3 of 3 it offers the coin upgrade instead, so a full type
    // can still level up.
    const bool recruits = level % 10 == 0 && options()->getHeroAllCnt(type) < levels()->getHeroMax(type);
    if (!recruits) return {Offer::Upgrade, type, Offer::Coins, levels()->getHeroUpgradePrice(type, level)};
    if (isCoinRecruit(type)) return {Offer::Recruit, type, Offer::Coins, levels()->getHeroUpgradePrice(type, level)};
    if (isStoneSoldier(type)) return {Offer::Recruit, type, Offer::Stones, levels()->getHeroReinForeStone(type)};
    return {Offer::Recruit, type, Offer::Choco, levels()->getHeroBuyChocoPriceWithLv(type, level)};
}

Offer questOffer(int quest) {
    const int level = options()->getQuestLv(quest);
    // Level 0 is kept out although it divides by 7, so a new quest starts for coins. The choco
    // price is looked up by the number of sevens: level 14 asks for entry 2.
    if (level > 0 && level % kQuestChocoStep == 0) {
        return {Offer::QuestStep, quest, Offer::Choco,
                static_cast<double>(levels()->getQuestChocoPrice(quest, level / kQuestChocoStep))};
    }
    return {Offer::QuestStep, quest, Offer::Coins, levels()->getQuestUpgradePrice(quest, level)};
}

Offer trainingOffer(int mission) {
    const int level = options()->getMissionLv(mission);
    // Unlike quests, level 0 counts here: the first training costs choco, levels 1 to 3 cost
    // coins, and level 4 costs choco again.
    if (level % kTrainingChocoStep == 0) {
        return {Offer::Training, mission, Offer::Choco, static_cast<double>(levels()->getMissionChocoPrice(mission, level))};
    }
    return {Offer::Training, mission, Offer::Coins, static_cast<double>(levels()->getMissionStartPrice(mission, level))};
}

}  // namespace

std::vector<Offer> openOffers() {
    std::vector<Offer> offers;
    for (int type = 0; type < kMenuHeroTypes; ++type) {
        if (!isLocked(type)) offers.push_back(heroOffer(type));
    }
    for (int quest = 0; quest < UserOptions::kQuests; ++quest) offers.push_back(questOffer(quest));
    for (int mission = 0; mission < UserOptions::kMissions; ++mission) {
        if (options()->getTimeMission(mission) <= 0) offers.push_back(trainingOffer(mission));
    }
    const int tower = options()->getSelectTower();
    const int level = options()->getTowerLv(tower);
    // A dry tower is left out because the same click refuels it instead, which buyRound does
    // before it shops.
    if (level >= 1 && options()->getTowerFuelRefillTime(tower) <= 0) {
        offers.push_back({Offer::TowerUpgrade, tower, Offer::Stones, levels()->getTowerUpgradeCost(tower, level)});
    }
    std::vector<Offer> priced;
    for (const Offer& offer : offers) {
        // A free offer would win the search for the cheapest and, by leaving the balance
        // unchanged, end the buying in its currency.
        if (offer.price > 0) priced.push_back(offer);
    }
    return priced;
}

const char* offerName(Offer::Kind kind) {
    switch (kind) {
        case Offer::Recruit: return "recruit";
        case Offer::Upgrade: return "soldier upgrade";
        case Offer::QuestStep: return "quest step";
        case Offer::Training: return "training";
        case Offer::TowerUpgrade: return "tower upgrade";
    }
    return "?";
}
