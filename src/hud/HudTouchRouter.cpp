/*
 * Follows one touch from press to release. The press is offered to a fixed chain of takers, and
 * the first match ends the search; only a press that nobody takes, in the band above the buttons,
 * starts a drag. Moves then shift the panel by the distance since the previous point. The release
 * ends the drag and is a tap only if it stayed near the start in x. The start point and clock
 * saved at the press are what the release is measured against.
 */
#include "hud/HudTouchRouter.h"

#include "engine/app/Clock.h"
#include "engine/app/Log.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "world/FieldView.h"

namespace {

constexpr int kInappTab = 5;
constexpr int kTowerTab = 1;
// Measured along the panel's strip, not on the screen, so the column scrolls with the panel.
constexpr float kFreeColumnLeft = 1344, kFreeColumnRight = 1680;
constexpr float kStripRight = 1176, kStripMargin = 10;

bool inside(const engine::Sprite* sprite, engine::Vec2 p) {
    return sprite && sprite->boundingBox().containsPoint(p);
}

}  // namespace

void HudTouchRouter::began(engine::Vec2 location) {
    using P = HudPopups;
    // Recorded before any early return, because the release reads them even when a popup or
    // counter took the press.
    m_ptTouchStart = location;
    m_ptTouchLast = location;
    m_fTouchClock = engine::processorClock();

    // The prison and hospital counters answer before any popup test.
    if (inside(m_hud.getMeters().getCriminalBack(), location)) {
        engine::logDebug("=== SHOW m_spCriminalBack");
        m_hud.showSpecialPopup(true, 0);
        return;
    }
    if (inside(m_hud.getMeters().getHospitalBack(), location)) {
        engine::logDebug("=== SHOW m_spHospitalBack");
        m_hud.showSpecialPopup(true, 1);
        return;
    }
    const HudPopups& popups = m_hud.getPopups();
    // These swallow the press before the story test, so no page turns beneath them.
    if (popups.isShown(P::Exit) || popups.isShown(P::Event) || m_hud.isEnding()) return;
    if (m_hud.getScenarioState() != 0 && popups.isShown(P::Scenario)) {
        m_hud.setScenarioNext();
        return;
    }
    // While one of these is up the press simply ends here; neither the field nor the panel sees
    // it.
    for (P::Flag f : {P::Showing, P::Warn, P::UpgradeTest, P::Roulette, P::BonusChoco, P::FaceBookLike, P::Init,
                      P::Special}) {
        if (popups.isShown(f)) return;
    }
    FieldView* field = m_hud.getGameLayer();
    GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer();
    // Done before the Tradewind test, so a press meant for that popup also zeroes the field's
    // scroll speed.
    if (field) field->setScrollSpeed(0);
    if (popups.isShown(P::Tradewind)) {
        m_hud.setCheckClickTradewind(location);
        return;
    }
    if (!menu) return;

    float limit = kButtonStripTop;
    if (menu->getTabType() == kInappTab) {
        // With the panel at x -400, a press at screen x 1000 is at 1400 in the strip. That lies
        // within 1344 to 1680, so the limit rises to 290 and a press at y 200 goes to the menu
        // instead of starting a drag.
        const float inStrip = location.x - menu->getPositionX();
        engine::logDebug("===== CHECK X:%f .... sizeX %f %f", double(inStrip), double(kFreeColumnLeft),
                         double(kFreeColumnRight));
        if (inStrip >= kFreeColumnLeft && inStrip <= kFreeColumnRight) limit = kFreeColumnTop;
    }
    if (location.y < limit) {
        menu->setClickBtnMenu(location);
        return;
    }
    // The list of this tab is not dragged.
    if (menu->getTabType() == kTowerTab) return;
    if (location.y < kPanelTop && !m_hud.getPopupShowing()) {
        m_bDrag = true;
        engine::logDebug("=== DRAG START");
    }
}

void HudTouchRouter::moved(engine::Vec2 location) {
    const HudPopups& popups = m_hud.getPopups();
    if (m_hud.isEnding() || m_hud.getScenarioState() != 0) return;
    if (popups.isShown(HudPopups::Showing) || popups.isShown(HudPopups::Event) || popups.isShown(HudPopups::Warn)) {
        return;
    }
    GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer();
    if (m_bDrag && menu) {
        float upper = 0;
        if (menu->getTabType() == kInappTab) upper = m_hud.isKoreanDevice() ? menu::kInappScrollKorean : menu::kInappScroll;
        // The panel already holds the earlier moves, so only the step since the last point is
        // added; using the start point would count them twice.
        const float x = menu->getPositionX() + (location.x - m_ptTouchLast.x);
        menu->setPosition(clampPanelX(x, m_hud.getItemMaxHeight(), upper), menu->getPositionY());
    }
    m_ptTouchLast = location;
}

float HudTouchRouter::clampPanelX(float x, float listLength, float upper) {
    // A list 2000 long gives 1176 - 2000 + 10 = -814, so its right end stops 10 short of the
    // strip's edge.
    const float lower = kStripRight - listLength + kStripMargin;
    if (x < lower) return lower;
    if (x > upper) return upper;
    return x;
}

void HudTouchRouter::ended(engine::Vec2 location) {
    if (m_hud.isEnding()) return;
    // The chocolate race waiting for the player's flick takes the whole touch.
    if (m_hud.getBonusChocoState() == ChocoRace::kWaitFlick) {
        m_hud.setShootBonusChoco(m_ptTouchStart, location, m_fTouchClock);
        return;
    }
    // Only x counts, so a purely vertical move still passes as a tap.
    const float dx = location.x > m_ptTouchStart.x ? location.x - m_ptTouchStart.x : m_ptTouchStart.x - location.x;
    m_bDrag = false;
    GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer();
    // The menu hears of the release before the tap test, so it is told after a long drag too.
    if (menu) menu->setClickMenuEnd(location);
    if (m_hud.getPopups().isShown(HudPopups::Reinforce)) {
        m_hud.setCheckClickReinforce(location);
        return;
    }
    // From x 300, a release at 310 is still a tap and one at 311 is not.
    if (dx > kTapSlop) return;
    if (!m_hud.getPopupShowing()) {
        if (FieldView* field = m_hud.getGameLayer()) field->setClickEvent(location);
    }
    // The popup state is asked again because the field's click just above can open a popup through
    // the HUD.
    if (menu && menu->getTabType() == 0 && !m_hud.getPopupShowing()) menu->setClickArmorReinForce(location);
}
