#pragma once
// What the field and the menu may ask of the HUD: the popups they open, the story's next steps,
// whether a popup or a story holds the game. The HUD keeps its counters up to date by itself from
// the player state. The HUD (GameUILayer) is the one implementation.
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
    // Offer wall 1 or 2; on the desktop, which has none, a message that says so.
    virtual void showOfferWall(int wall) = 0;
    // Escape: closes the popup on top, else asks whether to quit.
    virtual void answerBackKey() = 0;

    // ---- what the HUD cannot read from the player state ---------------------------------------
    // The snow still to carry before the map moves, in panels.
    virtual void refreshRemainSnowSize(float panelsLeft) = 0;
    // The plus-pack popup after a pack was bought or ran out.
    virtual void refreshPlusPack() = 0;

protected:
    ~HudView() = default;
};
