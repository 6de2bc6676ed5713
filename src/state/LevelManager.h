#pragma once
// Every balance number of the game: pure functions of a type index, a level and the player
// state. Growth rules repeat a multiplication per level and round after each step; that
// precision is part of the balance, so none of them is a closed power.
#include "engine/core/Types.h"

class LevelManager {
public:
    // Asked for many times a frame; the manager holds no state, so it needs no construction.
    static LevelManager* getInstance() { return &s_instance; }

    // Soldier types 0..23.
    float getHeroWaitTime(int type);
    float getHeroSpeedMoveTime(int type);
    float getHeroSpeedBringTime(int type);
    float getHeroWorkTime(int type);
    float getHeroHP(int type);
    float getHeroAttPower(int type);
    float getHeroBringSize(int type, int level);
    double getHeroGetCoinByBringMax(int type);
    double getHeroGetCoinByBring(int type, int level);
    double getHeroGetCoinByRandom(int type, int level);
    int getHeroMax(int type);
    double getHeroBuyPrice(int type);
    double getHeroUpgradePrice(int type, int level);
    double getHeroBuyChocoPrice(int type);
    double getHeroBuyChocoPriceWithLv(int type, int level);
    int getHeroEnableDayCnt(int type);
    float getHeroReinForeceTime(int type);
    double getHeroReinForeStone(int type);
    double getHeroReinForeItemStartStone(int type);
    bool getIsAttMode(int type);
    bool getIsAttMissile(int type);
    float getHeroMissileSpeed(int type);
    float getHeroMissileTerm(int type);
    engine::Size getHeroAttRange(int type);

    // Intruder types 0..5.
    float getEnermyBasicHP(int type);
    float getEnermyRealHP(int type, int level);
    double getEnermyBasicRewardCoin(int type);
    double getEnermyRealRewardCoin(int type, int level);
    engine::Size getEnermyAttRange(int type);
    float getEnermyBasicAttPower(int type);

    // Quests 0..15.
    float getQuestTimeMax(int quest);
    int getQuestCoinBase(int quest);
    int getQuestCoin(int quest, int level);
    double getQuestUpgradePriceStart(int quest);
    double getQuestUpgradePrice(int quest, int level);
    int getQuestChocoPrice(int quest, int n);

    // Training missions 0..13.
    int getMissionChocoPrice(int mission, int level);
    int getMissionStartPrice(int mission, int level);
    double getMissionTimeMax(int mission);

    // Shop items 0..10 and in-app products 0..9.
    int getItemShopPrice(int item);
    float getInAppPrice(int product);
    int getInAppChocoCnt(int product);

    // Towers 0..3.
    double getTowerFuel(int tower, int n);
    double getTowerPower(int tower, int n);
    double getTowerUpgradeCost(int tower, int n);
    double getTowerSpeed(int tower, int level);
    double getTowerReload(int tower);
    float getTowerFireTerm(int tower);
    float getTowerFireSpeed(int tower);
    float getTowerRefillTime(int tower);

    float getPeopleSpeed(int type);
    double getSnowMoveSize(int n);

private:
    LevelManager() = default;
    static LevelManager s_instance;
};
