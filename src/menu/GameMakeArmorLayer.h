#pragma once
// The management menu: the strip of cards along the bottom of the game scene where coins, choco
// and stones are spent. Six tabs (soldiers, towers, quests, training, items, in-app shop) share
// one set of card slots; the HUD routes touches here and switches the tabs. Each tab's rules live
// in a file of their own (MenuHeroes, MenuTowers, MenuQuests, MenuMissions, MenuShop, MenuStore).
#include <string>

#include "engine/core/Layer.h"
#include "menu/BuyDelegate.h"
#include "menu/MenuLayout.h"
#include "menu/MenuView.h"

namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class FieldView;
class HudView;
class ImageNum;
class Progress;

class GameMakeArmorLayer : public engine::Layer, public BuyDelegate, public MenuView {
public:
    enum Tab { kTabHeroes = 0, kTabTowers = 1, kTabQuests = 2, kTabMissions = 3, kTabShop = 4, kTabInapp = 5 };
    // Button looks: payable with choco or stones, payable with coins, not payable or unavailable.
    enum BtnState { kBtnChoco = 0, kBtnCoin = 1, kBtnOff = 2 };
    // Captions on a card's button.
    enum Caption { kCapBuy = 0, kCapAdd = 1, kCapUpgrade = 2, kCapStart = 3, kCapTime = 4, kCapNone = 5 };
    static constexpr int kRowSlots = 50;
    static constexpr int kHeroRows = 23;
    static constexpr int kStats = 4;
    static constexpr int kFreeBoxes = 4;
    static constexpr float kRowWidth = menu::kCardWidth;

    static engine::Ptr<GameMakeArmorLayer> create();
    ~GameMakeArmorLayer() override;
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void setGameLayer(FieldView* field) { m_gameLayer = field; }
    void setGameUILayer(HudView* hud) { m_gameUILayer = hud; }
    FieldView* getGameLayer() const { return m_gameLayer; }
    HudView* getGameUILayer() const { return m_gameUILayer; }

    // ---- tabs and button looks ----------------------------------------------------------------
    void setChangeTab(int tab);
    int getTabType() const { return m_nTabType; }
    int getItemCnt() const { return m_nItemCnt; }
    void refreshBtnState() override;
    // Asks for refreshBtnState within about a second (income that arrives every frame).
    void refreshBtnStateBuffer() override;

    // ---- touches from the HUD's router (design coordinates) ------------------------------------
    // Touch begin in the button strip: presses the card under it; its row, or -1.
    int setClickBtnMenu(engine::Vec2 point);
    // Every touch end: a press released on the same card clicks it; no press goes to the free column.
    void setClickMenuEnd(engine::Vec2 point);
    // A tap on the soldier tab: a soldier icon may open the reinforcement choice.
    void setClickArmorReinForce(engine::Vec2 point);
    int getSelectMenuIndex() const { return m_nSelectMenuIndex; }

    // ---- soldiers -------------------------------------------------------------------------------
    void setChangeTabArmor(int count);
    void refreshHeroInfo();
    void refreshHeroInfoByIndex(int row) override;
    void refreshHeroState(int row);
    void refreshHeroCnt();
    void refreshHeroCntByType(int type) override;
    void refreshHeroHiddenNeedTest();
    void setClickMenuArmor(int row);
    int getSelectHeroReinforeceIndex() const { return m_nSelectHeroReinforeceIndex; }
    void setSelectArmorSetReinForce(int kind);
    void refreshHeroReinForceState();
    void refreshHeroReinForceStateByIndex(int type);
    void runCheckReinForce(float dt);
    void runCheckArmorTime(float dt);

    // ---- quests and training missions -----------------------------------------------------------
    void refreshQuestInfoByIndex(int quest);
    void setClickMenuQuest(int quest);
    void runCheckQuestTime(float dt);
    void refreshMissionInfoByIndex(int mission);
    void setClickMenuMission(int mission);
    void runCheckMissionTime(float dt);

    // ---- shop items -----------------------------------------------------------------------------
    void refreshShopInfoByIndex(int item);
    void refreshShopRemainTime(int item) override;
    void setClickMenuShop(int item);

    // ---- towers ---------------------------------------------------------------------------------
    void refreshTowerInfoByIndex(int tower);
    void refreshTowerState(int tower);
    void setChangeTower(int count);
    void setClickMenuTower(int tower);
    void runCheckTowerFuel(float dt);

    // ---- in-app store, free-play column, purchase completion ---------------------------------------
    void refreshInappInfoByIndex(int row);
    void setClickMenuInapp(int row);
    void setClickMenuInappAdd(int product);
    void setBuyPlusPack(int product);
    void refreshInAppMiniGame();
    void setClickMenuFree(engine::Vec2 point);
    void runCheckInAppMiniGame(float dt) override;
    void setBuyItem(int product) override;
    void buied_item(int product) override;

    // ---- what a card shows (for tests and tools looking at the strip) ---------------------------
    engine::Sprite* getRowBox(int row) const { return valid(row) ? m_spBox[row] : nullptr; }
    engine::Sprite* getRowButton(int row) const { return valid(row) ? m_spBtn[row] : nullptr; }
    engine::Sprite* getRowIcon(int row) const { return valid(row) ? m_spIcon[row] : nullptr; }
    engine::Sprite* getRowCaption(int row) const { return valid(row) ? m_spCaption[row] : nullptr; }
    engine::Label* getRowName(int row) const { return valid(row) ? m_lbName[row] : nullptr; }
    ImageNum* getRowPrice(int row) const { return valid(row) ? m_numPrice[row] : nullptr; }
    ImageNum* getRowLevel(int row) const { return valid(row) ? m_numLv[row] : nullptr; }
    engine::LabelAtlas* getRowTime(int row) const { return valid(row) ? m_numTime[row] : nullptr; }
    engine::LabelAtlas* getRowCount(int row) const { return valid(row) ? m_numCnt[row] : nullptr; }
    Progress* getRowProgress(int row) const { return valid(row) ? m_progress[row] : nullptr; }
    engine::Sprite* getRowReinforce(int row) const { return valid(row) ? m_spReinforce[row] : nullptr; }
    engine::Label* getRowRefill(int row) const { return valid(row) ? m_lbRefill[row] : nullptr; }
    engine::Sprite* getRowEquipped(int row) const { return valid(row) ? m_spEquipped[row] : nullptr; }
    engine::Sprite* getRowClass(int row) const { return valid(row) ? m_spClass[row] : nullptr; }
    engine::Label* getRowStatName(int stat, int row) const {
        return valid(row) && stat >= 0 && stat < kStats ? m_lbStatName[stat][row] : nullptr;
    }
    engine::Label* getRowHelp(int row) const { return valid(row) ? m_lbHelp[row] : nullptr; }
    int getRowBtnState(int row) const { return valid(row) ? m_nBtnState[row] : kBtnOff; }
    engine::Sprite* getFreeButton(int box) const { return box >= 0 && box < kFreeBoxes ? m_spFreeBtn[box] : nullptr; }

private:
    GameMakeArmorLayer() = default;
    static bool valid(int row) { return row >= 0 && row < kRowSlots; }

    // Card slots (MenuCards.cpp).
    void removeRow(int row);
    void removeAllRows();
    void buildRow(int row);
    void buildCardTexts(int row);
    engine::Vec2 rowBoxPos(int row) const;
    engine::Sprite* addSprite(const std::string& file, engine::Vec2 at, int z);
    ImageNum* addNumber(const std::string& file, int w, int h, engine::Vec2 at, int alignment, int z);
    bool usesSideCells(int row) const;
    void setBtnCell(int row, float cellY);
    void setCaption(int row, int caption);
    void placePriceIcon(int row);
    void replacePriceIcon(int row, const char* file);
    void setPrice(int row, double price);
    void showPrice(int row, bool shown);
    void showTimer(int row, bool shown);
    void setTimerText(int row, float seconds);
    void applyPressedLook(int row);
    int hitButton(engine::Vec2 layerPoint) const;
    void setClickMenu(engine::Vec2 point);
    void warn();
    // Takes `price` from the choco or the coins and refreshes that counter; with too little it warns
    // and takes nothing.
    bool spendCoinOrChoco(double price, bool inChoco);
    bool popupShowing() const;
    bool scenarioRunning() const;
    bool onKoreanDevice() const;
    void removeTowerSingles();

    // Each tab's button rule: stores visibility of price and timer, returns the state and caption.
    struct Look {
        int state;
        int caption;
    };
    Look heroLook(int row);
    Look questLook(int row);
    Look missionLook(int row);
    Look shopLook(int row);
    void towerLook(int row);
    void inappLook(int row);
    bool isHeroLocked(int type) const;
    bool isReinforceable(int type) const;
    void placeReinforceBadge(int type, engine::Vec2 at, int kind);
    double questPrice(int quest, bool& inChoco) const;
    double missionPrice(int mission, bool& inChoco) const;
    void selectTower(int tower);
    void showStoreOff();
    void removeFreeColumn();
    void buildFreeColumn();
    void grantCurrency(int product);

    FieldView* m_gameLayer = nullptr;
    HudView* m_gameUILayer = nullptr;

    int m_nTabType = 0;
    int m_nItemCnt = 0;
    int m_nSelectMenuIndex = -1;
    int m_nSelectHeroReinforeceIndex = -1;
    int m_nHeroTypeByRow[kHeroRows] = {};
    bool m_bRefreshBtnState = false;
    float m_fRefreshBtnStateTime = 0;

    // One slot per card element and row; null when absent. All are children of this layer.
    engine::Sprite* m_spBox[kRowSlots] = {};
    engine::Label* m_lbName[kRowSlots] = {};
    engine::Sprite* m_spIcon[kRowSlots] = {};
    engine::Sprite* m_spClass[kRowSlots] = {};
    ImageNum* m_numLv[kRowSlots] = {};
    ImageNum* m_numStat[kStats][kRowSlots] = {};
    engine::Sprite* m_spStatPoint[kStats][kRowSlots] = {};
    engine::Sprite* m_spStatTenth[kStats][kRowSlots] = {};
    engine::LabelAtlas* m_numCnt[kRowSlots] = {};
    engine::Sprite* m_spCntSlash[kRowSlots] = {};
    engine::LabelAtlas* m_numMax[kRowSlots] = {};
    ImageNum* m_numPrice[kRowSlots] = {};
    engine::Sprite* m_spPriceIcon[kRowSlots] = {};
    engine::Sprite* m_spBtn[kRowSlots] = {};
    int m_nBtnState[kRowSlots] = {};
    float m_fBtnCellY[kRowSlots] = {};
    engine::Sprite* m_spCaption[kRowSlots] = {};
    engine::LabelAtlas* m_numTime[kRowSlots] = {};
    engine::Sprite* m_spTimeIcon[kRowSlots] = {};
    Progress* m_progress[kRowSlots] = {};
    engine::Sprite* m_spCoinMax[kRowSlots] = {};
    engine::Sprite* m_spReinforce[kRowSlots] = {};
    Progress* m_progressReinforce[kRowSlots] = {};
    engine::Sprite* m_spFuelTime[kRowSlots] = {};
    engine::Sprite* m_spEquipped[kRowSlots] = {};
    engine::Label* m_lbRefill[kRowSlots] = {};
    // What a card's numbers and its item or training do, in words.
    engine::Label* m_lbStatName[kStats][kRowSlots] = {};
    engine::Label* m_lbHelp[kRowSlots] = {};

    // The in-app tab's free-play column and the tower tab's side pieces and price tag.
    engine::Sprite* m_spFreeBox[kFreeBoxes] = {};
    engine::Sprite* m_spFreeBtn[kFreeBoxes] = {};
    engine::Sprite* m_spFreeCaption[2] = {};
    engine::Sprite* m_spFreeTimeIcon = nullptr;
    engine::LabelAtlas* m_numFreeTime = nullptr;
    engine::Sprite* m_spTowerSide[2] = {};
    engine::Sprite* m_spTowerPriceTag = nullptr;
};
