#pragma once
// What the field and the menu may ask of the HUD: the popups they open, the story's next steps,
// whether a popup or a story holds the game, and the counters they changed.
// The HUD (GameUILayer) is the one implementation.
#include <string>

class HudView {
public:
    // ---- what holds the game ------------------------------------------------------------------
    // True while any popup that freezes the field is up.
    virtual bool getPopupShowing() const = 0;
    // Non-zero while a story runs.
    virtual int getScenarioState() const = 0;

    // ---- the story ----------------------------------------------------------------------------
    virtual void setScenarioNext() = 0;
    virtual void setScenarioDay1Sun() = 0;
    virtual void setScenarioDay1Dark() = 0;
    // The story-day call for day k (2..12).
    virtual void setScenarioDay(int k) = 0;
    // The end of the campaign: the ending plays.
    virtual void addEffectEnding() = 0;

    // ---- popups (a bool first: show or close) ---------------------------------------------------
    virtual void showExitYnPopup(bool show) = 0;
    virtual void showSavePopup(bool show) = 0;
    virtual void showAdYnPopup(bool show) = 0;
    virtual void showMessagePopup(bool show, const std::string& text) = 0;
    virtual void showWarnPopup(bool show, const std::string& text) = 0;
    virtual void showNoticePopup(bool show, const std::string& text) = 0;
    virtual void showPopupFaceBookLike(bool show, int kind) = 0;
    virtual void showPopupDownGame(bool show) = 0;
    virtual void showPopupMsgWithUpgradeTest(bool show) = 0;
    virtual void showPopupTip(bool show) = 0;
    virtual void showPopupRelife(bool show) = 0;
    virtual void shopEventPopup(bool show, int kind) = 0;
    virtual void showItemBoxPopup(bool show) = 0;
    virtual void showPopupReinforce(bool show) = 0;
    virtual void showPopupPlusPack(bool show) = 0;
    virtual void showPopupRoulette(bool show) = 0;
    virtual void showPopupBonusChoco(bool show) = 0;
    virtual void showPopupTradewind(bool show) = 0;
    // Tells the player once what the store found, when it is not sound.
    virtual void showStoreNotice() = 0;

    // ---- counters -------------------------------------------------------------------------------
    virtual void refreshCoin() = 0;
    virtual void refreshChoco() = 0;
    virtual void refreshStone() = 0;
    virtual void refreshPlayTime() = 0;
    virtual void refreshDayCnt() = 0;
    virtual void refreshHamerCnt() = 0;
    virtual void refreshRemainSnowSize(float panelsLeft) = 0;
    virtual void refreshMovingSize() = 0;
    virtual void refreshHospital() = 0;
    virtual void refreshCriminal() = 0;
    virtual void refreshSpecialTime() = 0;
    virtual void refreshPlusPack() = 0;

    // ---- timers the frame runs ------------------------------------------------------------------
    virtual void runCheckPlusPack(float dt) = 0;
    virtual void runCheckPlusPack2(float dt) = 0;
    virtual void runcheckRoulette(float dt) = 0;
    virtual void runcheckBonusChoco(float dt) = 0;
    virtual void runCheckRelife(float dt) = 0;
    virtual void runCheckTip(float dt) = 0;

protected:
    ~HudView() = default;
};
