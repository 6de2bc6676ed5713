/*
 * Pairs a short label with a function that raises a popup on a given HUD, so a test can walk one
 * table instead of knowing each popup's call. The caller picks an entry and runs it on the two
 * layers of a live scene. Simple entries make a single HUD call; others first put game state in
 * place or open a popup and then call one of its button handlers. What an entry changes it does
 * not undo, so state set by one can show up in a later one unless the caller starts afresh.
 */
#pragma once
// Every popup kind of the HUD with how to bring it up, for the tests that draw them all.
#include <functional>
#include <vector>

#include "hud/GameUILayerAccess.h"
#include "hud/ShopPopups.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "world/SpecialSlots.h"

// Each entry takes both layers so that the table has one signature, though only "plus-pack-owned"
// touches the menu. Neither pointer is checked before use.
struct HudPopupKind {
    const char* name;
    std::function<void(GameUILayer*, GameMakeArmorLayer*)> show;
};

// The table is built on the first call and shared by later ones. Texts are looked up inside the
// lambdas, so they come from the ResourceMap as it stands when an entry runs, not when the table
// is built.
inline const std::vector<HudPopupKind>& hudPopupKinds() {
    static const std::vector<HudPopupKind> kinds = {
        {"message", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showMessagePopup(true, ResourceMap::getInstance()->getScenarioDay2_12(21));
         }},
        {"message-title", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showMessagePopupWithPosAndTitle(true, ResourceMap::getInstance()->getTabName(0),
                                                ResourceMap::getInstance()->getTip(3), {592, 456});
         }},
        {"warning", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showWarnPopup(true, ResourceMap::getInstance()->getEventMsg(0, 5));
         }},
        {"notice", [](GameUILayer* h, GameMakeArmorLayer*) { h->showNoticePopup(true, "+440"); }},
        {"save", [](GameUILayer* h, GameMakeArmorLayer*) { h->showSavePopup(true); }},
        {"exit", [](GameUILayer* h, GameMakeArmorLayer*) { h->showExitYnPopup(true); }},
        {"night", [](GameUILayer* h, GameMakeArmorLayer*) { h->showAdYnPopup(true); }},
        {"pause", [](GameUILayer* h, GameMakeArmorLayer*) { h->showResumePopup(true); }},
        {"review", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupFaceBookLike(true, 1); }},
        {"social", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupFaceBookLike(true, 0); }},
        {"start-over", [](GameUILayer* h, GameMakeArmorLayer*) { GameUILayerAccess(*h).showPopupInit(true); }},
        {"revive", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupRelife(true); }},
        {"tip", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupTip(true); }},
        {"other-game", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupDownGame(true); }},
        {"plus-pack", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupPlusPack(true); }},
        {"plus-pack-owned", [](GameUILayer* h, GameMakeArmorLayer* m) {
             // Set before the popup opens, so that it comes up with the item already bought.
             m->setBuyItem(7);
             h->showPopupPlusPack(true);
         }},
        {"plus-pack-page2", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showPopupPlusPack(true);
             // The cast lifts const from the popup the accessor hands out, so its handler can be
             // called directly in place of a tap. The popup is opened first because the handler
             // acts on what is showing.
             const_cast<PopupPlusPack&>(GameUILayerAccess(*h).getPlusPack()).callBackPopupPlusPackRight();
         }},
        {"plus-pack-store-warning", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showPopupPlusPack(true);
             const_cast<PopupPlusPack&>(GameUILayerAccess(*h).getPlusPack()).callBackPopupPlusPackBuy();
         }},
        {"plus-pack-no-stones", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showPopupPlusPack(true);
             const_cast<PopupPlusPack&>(GameUILayerAccess(*h).getPlusPack()).callBackPopupPlusPackGetFree();
         }},
        {"reinforce", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupReinforce(true); }},
        {"item-box", [](GameUILayer* h, GameMakeArmorLayer*) { h->showItemBoxPopup(true); }},
        {"prison", [](GameUILayer* h, GameMakeArmorLayer*) {
             // Slots 0 and 7 get different types (1 and 3) and times (1799 and 61) before the
             // popup opens, so one picture covers two unlike slots.
             SpecialSlots::setType(SpecialSlots::kJail, 0, 1);
             SpecialSlots::setTime(SpecialSlots::kJail, 0, 1799, false);
             SpecialSlots::setType(SpecialSlots::kJail, 7, 3);
             SpecialSlots::setTime(SpecialSlots::kJail, 7, 61, false);
             GameUILayerAccess(*h).showSpecialPopup(true, SpecialSlots::kJail);
         }},
        {"hospital", [](GameUILayer* h, GameMakeArmorLayer*) {
             // This popup is given two inputs, the return count and one filled slot, both stored
             // before it opens.
             UserOptions::getInstance()->setReturnCnt(2);
             SpecialSlots::setType(SpecialSlots::kHospital, 19, 0);
             SpecialSlots::setTime(SpecialSlots::kHospital, 19, 1200, false);
             GameUILayerAccess(*h).showSpecialPopup(true, SpecialSlots::kHospital);
         }},
        {"route-map", [](GameUILayer* h, GameMakeArmorLayer*) {
             UserOptions::getInstance()->setMovingSizeCur(200000);
             GameUILayerAccess(*h).showPopupMapInfo(true);
         }},
    };
    return kinds;
}
