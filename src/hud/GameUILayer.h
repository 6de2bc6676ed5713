#pragma once
// The HUD of the game scene, its topmost layer: currency counters, the day clock, the field
// counters, the six tab buttons of the management panel, the pause and map buttons, the story
// pages and the popups. It is the scene's single touch receiver and routes every touch to a
// popup, the panel or the field. Each concern is a small part beside this file.
#include <string>

#include "engine/core/Layer.h"
#include "hud/DayPopups.h"
#include "hud/GeneralPopups.h"
#include "hud/HudClock.h"
#include "hud/HudCurrency.h"
#include "hud/HudEnding.h"
#include "hud/HudMeters.h"
#include "hud/HudNotes.h"
#include "hud/HudPopups.h"
#include "hud/HudStory.h"
#include "hud/HudTabs.h"
#include "hud/HudTouchRouter.h"
#include "hud/HudView.h"
#include "hud/PopupHost.h"
#include "hud/PopupUpgradeTest.h"
#include "hud/ChocoRace.h"
#include "hud/CrossPromotionPopup.h"
#include "hud/PopupRoulette.h"
#include "hud/ShopPopups.h"
#include "menu/MenuLayout.h"

class FieldView;
class GameMakeArmorLayer;

class GameUILayer : public engine::Layer, public PopupHost, public HudView {
public:
    // Width of one card of the management list: the list's scroll length is cards x this.
    static constexpr float kMenuItemWidth = menu::kCardWidth;

    static engine::Ptr<GameUILayer> create();
    ~GameUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Last in the frame: the counters follow the player state (each changes only when its value does).
    void update(float dt) override;

    // ---- wiring, by the game scene ------------------------------------------------------------
    void setGameLayer(FieldView* field) { m_gameLayer = field; }
    void setMakeArmorLayer(GameMakeArmorLayer* menu) { m_makeArmorLayer = menu; }
    FieldView* getGameLayer() const { return m_gameLayer; }
    GameMakeArmorLayer* getMakeArmorLayer() const { return m_makeArmorLayer; }
    void setItemMaxHeight();
    // Completes the scene: on a fresh store starts the opening (the squad walks in) and stores
    // the starting army (three soldiers of type 0 and two of type 1), then refreshes the field.
    void setInitLast();

    // ---- what the field and the menu may ask (HudView) ----------------------------------------
    bool getPopupShowing() const override { return m_popups.anyBlocking(); }
    int getScenarioState() const override { return m_story.getState(); }
    void setScenarioNext() override;
    void setScenarioDay1Sun() override;
    void setScenarioDay1Dark() override;
    void setScenarioDay(int k) override;
    void addEffectEnding() override;
    void showExitYnPopup(bool show) override;
    void showSavePopup(bool show) override;
    void showAdYnPopup(bool show) override;
    void showMessagePopup(bool show, const std::string& text) override;
    void showWarnPopup(bool show, const std::string& text) override;
    void showNoticePopup(bool show, const std::string& text) override;
    void showPopupFaceBookLike(bool show, int kind) override;
    void showPopupDownGame(bool show) override;
    void showPopupMsgWithUpgradeTest(bool show) override;
    void showPopupTip(bool show) override;
    void showPopupRelife(bool show) override;
    void shopEventPopup(bool show, int kind) override;
    void showItemBoxPopup(bool show) override;
    void showPopupReinforce(bool show) override;
    void showPopupPlusPack(bool show) override;
    void showPopupRoulette(bool show) override;
    void showPopupBonusChoco(bool show) override;
    // The cross-promotion list (hud/CrossPromotionHud.cpp); touches go to it while it is up.
    void showPopupTradewind(bool show) override;
    void showStoreNotice() override;
    void showOfferWall(int wall) override;
    // Escape: closes the popup on top, else asks whether to quit.
    void answerBackKey() override;
    void refreshRemainSnowSize(float panelsLeft) override;
    void refreshPlusPack() override;

    // ---- popups the host's answers also open (hud/HostAnswers) -------------------------------------
    void showResumePopup(bool show);
    void showMessagePopupWithPosAndTitle(bool show, const std::string& title, const std::string& text,
                                         engine::Vec2 at);

    // ---- the popups' host (PopupHost) -----------------------------------------------------------
    HudPopups& getPopups() override { return m_popups; }
    const HudPopups& getPopups() const { return m_popups; }
    engine::Node* popupLayer() override { return this; }

    // ---- timers the game scene's step runs ------------------------------------------------------
    void runCheckPlusPack(float dt);
    void runCheckPlusPack2(float dt);
    void runcheckRoulette(float dt);
    void runcheckBonusChoco(float dt);
    void runCheckRelife(float dt);
    void runCheckTip(float dt);

    // ---- touches, and the end of the campaign for the desktop host ------------------------------
    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;
    void onTouchesCancelled(const engine::TouchSet& touches) override;
    bool isEnding() const { return m_ending.isEnding(); }

private:
    friend class GameUILayerAccess;
    // The HUD's own parts, built around it, reach the rest of it.
    friend class ChocoRace;
    friend class HudNote;
    friend class HudStory;
    friend class HudTouchRouter;
    friend class PopupDownGame;
    friend class PopupItemBox;
    friend class PopupMapInfo;
    friend class PopupPause;
    friend class PopupPlusPack;
    friend class PopupReview;
    friend class PopupRoulette;
    friend class PopupShopEvent;
    friend class PopupSpecial;
    friend class PopupStartOver;
    friend class PopupUpgradeTest;

    // ---- wiring -------------------------------------------------------------------------------
    float getItemMaxHeight() const { return m_fItemMaxHeight; }

    // ---- tabs and buttons ---------------------------------------------------------------------
    void initMenu();
    void refreshMenu();
    void refreshMenuIndex();
    int getMenuIndex() const { return m_nMenuIndex; }
    // Tab buttons 1-6 (tab index 0-5).
    void callBackMenu1();
    void callBackMenu2();
    void callBackMenu3();
    void callBackMenu4();
    void callBackMenu5();
    void callBackMenu6();
    void callBackMenuPause();
    void callBackMenuShowMap();
    void showTabMenu(bool show);
    // The story's own tab change: the list length counts 164 per card there.
    void selectTabForStory(int tab);

    // ---- counters -----------------------------------------------------------------------------
    // Every counter from the player state.
    void refreshCounters();
    void refreshCoin();
    void refreshChoco();
    void refreshStone();
    void refreshPlayTime();
    void refreshDayCnt();
    void refreshDayTypeIcon();
    void refreshHamerCnt();
    void setShowHammer(bool show);
    void refreshMovingSize();
    void refreshHospital();
    void refreshCriminal();
    void refreshSpecialTime();
    void refreshMapInfo();

    // ---- popups (a bool first: show or close) ---------------------------------------------------
    void showMessagePopupWithPos(bool show, const std::string& text, engine::Vec2 at);
    void showSpecialPopup(bool show, int kind);
    void showPopupMapInfo(bool show);
    void showPopupUpgradeTest(bool show);
    const CrossPromotionPopup* getCrossPromotion() const { return &m_crossPromotion; }
    CrossPromotionPopup* getCrossPromotion() { return &m_crossPromotion; }
    void showPopupInit(bool show);
    // The message, warning or notice box that is up.
    const HudNotes& getNotes() const { return m_notes; }
    const PopupPause& getPause() const { return m_pause; }
    const PopupRelife& getRelife() const { return m_relife; }
    const PopupTip& getTip() const { return m_tip; }
    const PopupPlusPack& getPlusPack() const { return m_plusPack; }
    const PopupReinforce& getReinforce() const { return m_reinforce; }
    const PopupShopEvent& getDayEvent() const { return m_dayEvent; }
    const PopupItemBox& getItemBox() const { return m_itemBox; }
    const PopupSpecial& getSpecial() const { return m_special; }
    const PopupMapInfo& getMapInfo() const { return m_mapInfo; }
    // The popup of `flag` that is up, or nullptr (for looking at a popup's nodes).
    const PopupBase* getPopup(HudPopups::Flag flag) const;
    // Set by showPopupMsgWithUpgradeTest: closing that message opens the promotion test.
    bool getOpenTestAfterMsg() const { return m_bOpenTestAfterMsg; }
    // Set by the end of a promotion test: closing its result message closes the test.
    void setCloseTestAfterMsg(bool close) { m_bCloseTestAfterMsg = close; }
    bool getCloseTestAfterMsg() const { return m_bCloseTestAfterMsg; }
    // Clicks inside the cross-promotion list and the reinforcement popup.
    void setCheckClickTradewind(engine::Vec2 location);
    void setCheckClickReinforce(engine::Vec2 location);

    // ---- mini-games: the roulette, the chocolate race, the promotion test -----------------------
    void initPopupRoulette();
    void refreshPopupRouletteChoco();
    void refreshPopupRouletteCnt();
    void callBackPopupRouletteStart();
    void callBackPopupRouletteClose();
    const PopupRoulette& getRoulette() const { return m_roulette; }
    void initPopupBonusChoco();
    void refreshPopupBonusChoco();
    void callBackPopupBonusChocoStart();
    void callBackPopupBonusChocoExit();
    // The race's state: 2 while it waits for the player's flick.
    int getBonusChocoState() const { return m_chocoRace.getState(); }
    // The player's flick, from the touch router: a touch from `from` to `to` begun at `began`.
    void setShootBonusChoco(engine::Vec2 from, engine::Vec2 to, clock_t began);
    const ChocoRace& getChocoRace() const { return m_chocoRace; }
    void initPopupUpgradeTest();
    // Choices 1-4 pick ladder lines 0-3.
    void callBackPopupMiniGameChoice1();
    void callBackPopupMiniGameChoice2();
    void callBackPopupMiniGameChoice3();
    void callBackPopupMiniGameChoice4();
    void callBackPopupMiniGameChoiceClose();
    void startMiniGameWithNum(int line);
    const PopupUpgradeTest& getUpgradeTest() const { return m_upgradeTest; }

    // ---- story --------------------------------------------------------------------------------
    // The opening of a new game: the squad walks in (the field stages it).
    void setScenarioDay1Make3Hero();
    void showScenarioPopup(bool show);
    void refreshScenarioDay1Sun();
    void refreshScenarioDay1Dark();
    const HudStory& getStory() const { return m_story; }
    void setScenarioDay2();
    void setScenarioDay3();
    void setScenarioDay4();
    void setScenarioDay5();
    void setScenarioDay6();
    void setScenarioDay7();
    void setScenarioDay8();
    void setScenarioDay9();
    void setScenarioDay10();
    void setScenarioDay11();
    void setScenarioDay12();

    // ---- the end of the campaign --------------------------------------------------------------
    void callBackGameEnd();

    // ---- the parts, for the router and for looking at the HUD ----------------------------------
    bool isKoreanDevice() const { return m_koreanDevice; }
    const HudTouchRouter& getRouter() const { return m_router; }
    const HudMeters& getMeters() const { return m_meters; }
    const HudClock& getClock() const { return m_clock; }
    const HudTabs& getTabs() const { return m_tabs; }
    const HudCurrency& getCoinPanel() const { return m_coin; }
    const HudCurrency& getChocoPanel() const { return m_choco; }
    const HudCurrency& getStonePanel() const { return m_stone; }
    const HudEnding& getEnding() const { return m_ending; }

    GameUILayer() = default;
    void callBackMenu(int tab);
    void selectTab(int tab, float itemWidth);
    void callBackMessagePopupClose();
    void playClick() const;

    FieldView* m_gameLayer = nullptr;
    GameMakeArmorLayer* m_makeArmorLayer = nullptr;
    int m_nMenuIndex = 0;
    float m_fItemMaxHeight = 0;
    bool m_bOpenTestAfterMsg = false;
    bool m_bCloseTestAfterMsg = false;
    bool m_koreanDevice = false;  // the device language, read once at creation

    HudCurrency m_coin, m_choco, m_stone;
    HudClock m_clock;
    HudMeters m_meters;
    HudTabs m_tabs;
    HudPopups m_popups;
    // The popups register with m_popups, so they come after it.
    HudNotes m_notes{*this};
    PopupSave m_save{*this};
    PopupExit m_exit{*this};
    PopupNight m_night{*this};
    PopupPause m_pause{*this, m_notes.slot()};
    PopupReview m_review{*this};
    PopupStartOver m_startOver{*this};
    PopupRelife m_relife{*this};
    PopupTip m_tip{*this};
    PopupDownGame m_downGame{*this};
    PopupPlusPack m_plusPack{*this};
    PopupReinforce m_reinforce{*this};
    PopupShopEvent m_dayEvent{*this};
    PopupItemBox m_itemBox{*this};
    PopupSpecial m_special{*this};
    PopupMapInfo m_mapInfo{*this};
    CrossPromotionPopup m_crossPromotion{*this};
    HudStory m_story{*this};
    HudEnding m_ending;
    HudTouchRouter m_router{*this};
    PopupRoulette m_roulette{*this};
    ChocoRace m_chocoRace{*this};
    PopupUpgradeTest m_upgradeTest{*this};
};
