/*
 * Forwards calls one for one to the GameUILayer it is given, adding no checks, caching or logic.
 * GameUILayer names the class below as a friend, which is what lets the calls reach its private
 * members. Calls act at once on the live HUD, so a refresh or popup made here has the same effects
 * as when the HUD's own parts make it. The references and pointers handed back lead into the HUD
 * itself and show later changes without being fetched again.
 */
#pragma once
// A look inside the HUD for tests, benchmarks, the autoplayer and the browser page's status line:
// its counters and panels, each popup's state, the mini-games and the story, and the refreshes and
// popups the game itself reaches only through the HUD's own parts.
#include <string>

#include "hud/GameUILayer.h"

class GameUILayerAccess {
public:
    // Keeps a plain reference and takes no share in the layer's ownership, so the HUD must outlive
    // this object and whatever its getters returned.
    explicit GameUILayerAccess(GameUILayer& hud) : m_hud(hud) {}

    float getItemMaxHeight() const { return m_hud.getItemMaxHeight(); }
    // Tab index 0 to 5, one less than the number in callBackMenu1 to callBackMenu6.
    int getMenuIndex() const { return m_hud.getMenuIndex(); }
    void refreshCounters() { m_hud.refreshCounters(); }
    void refreshCoin() { m_hud.refreshCoin(); }
    void refreshChoco() { m_hud.refreshChoco(); }
    void refreshStone() { m_hud.refreshStone(); }
    void refreshPlayTime() { m_hud.refreshPlayTime(); }
    void refreshDayCnt() { m_hud.refreshDayCnt(); }
    void refreshHamerCnt() { m_hud.refreshHamerCnt(); }
    void setShowHammer(bool show) { m_hud.setShowHammer(show); }
    void refreshMovingSize() { m_hud.refreshMovingSize(); }
    void refreshHospital() { m_hud.refreshHospital(); }
    void refreshCriminal() { m_hud.refreshCriminal(); }
    void showSpecialPopup(bool show, int kind) { m_hud.showSpecialPopup(show, kind); }
    void showPopupMapInfo(bool show) { m_hud.showPopupMapInfo(show); }
    void showPopupUpgradeTest(bool show) { m_hud.showPopupUpgradeTest(show); }
    // Being const here does not make m_hud const, so this call picks the HUD's non-const overload
    // and the pointer gains its const on return.
    const CrossPromotionPopup* getCrossPromotion() const { return m_hud.getCrossPromotion(); }
    CrossPromotionPopup* getCrossPromotion() { return m_hud.getCrossPromotion(); }
    void showPopupInit(bool show) { m_hud.showPopupInit(show); }
    const HudNotes& getNotes() const { return m_hud.getNotes(); }
    const PopupPause& getPause() const { return m_hud.getPause(); }
    const PopupRelife& getRelife() const { return m_hud.getRelife(); }
    const PopupTip& getTip() const { return m_hud.getTip(); }
    const PopupPlusPack& getPlusPack() const { return m_hud.getPlusPack(); }
    const PopupShopEvent& getDayEvent() const { return m_hud.getDayEvent(); }
    const PopupItemBox& getItemBox() const { return m_hud.getItemBox(); }
    const PopupSpecial& getSpecial() const { return m_hud.getSpecial(); }
    const PopupMapInfo& getMapInfo() const { return m_hud.getMapInfo(); }
    // Gives nullptr while the popup of that flag is not up, so check the result before using it.
    const PopupBase* getPopup(HudPopups::Flag flag) const { return m_hud.getPopup(flag); }
    // This flag and the next are read-only here: the HUD sets them while a message is linked to
    // the promotion test.
    bool getOpenTestAfterMsg() const { return m_hud.getOpenTestAfterMsg(); }
    bool getCloseTestAfterMsg() const { return m_hud.getCloseTestAfterMsg(); }
    void setCheckClickTradewind(engine::Vec2 location) { m_hud.setCheckClickTradewind(location); }
    const PopupRoulette& getRoulette() const { return m_hud.getRoulette(); }
    const ChocoRace& getChocoRace() const { return m_hud.getChocoRace(); }
    void callBackPopupBonusChocoStart() { m_hud.callBackPopupBonusChocoStart(); }
    const PopupUpgradeTest& getUpgradeTest() const { return m_hud.getUpgradeTest(); }
    const HudStory& getStory() const { return m_hud.getStory(); }
    void callBackGameEnd() { m_hud.callBackGameEnd(); }
    const HudTouchRouter& getRouter() const { return m_hud.getRouter(); }
    const HudMeters& getMeters() const { return m_hud.getMeters(); }
    const HudClock& getClock() const { return m_hud.getClock(); }
    const HudTabs& getTabs() const { return m_hud.getTabs(); }
    const HudCurrency& getCoinPanel() const { return m_hud.getCoinPanel(); }
    const HudCurrency& getChocoPanel() const { return m_hud.getChocoPanel(); }
    const HudCurrency& getStonePanel() const { return m_hud.getStonePanel(); }
    const HudEnding& getEnding() const { return m_hud.getEnding(); }

private:
    // A reference member cannot be reseated, so an accessor stays with one HUD and cannot be
    // assigned to.
    GameUILayer& m_hud;
};
