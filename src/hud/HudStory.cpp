#include "hud/HudStory.h"

#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

constexpr int kTutorialFirst = 4, kTutorialLast = 21;
constexpr int kFirstNight = 22, kFirstNightAsked = 23;
// The state each story day 2..12 starts in; the page opens on the next step, closes on the one after.
constexpr int kDayStates[] = {24, 26, 28, 30, 33, 35, 37, 39, 41, 43, 45};
// Tutorial pages 12 to 18 show the tabs, one after the other.
constexpr int kFirstTabPage = 12, kLastTabPage = 18;
constexpr double kDay8Choco = 30, kDay8Stones = 10;

bool isDayStart(int state) {
    for (int s : kDayStates) {
        if (s == state) return true;
    }
    return false;
}

}  // namespace

void HudStory::showPage(bool show) { m_hud.getPopups().set(HudPopups::Scenario, show, m_nScenarioState); }

void HudStory::setScenarioDay1Sun() {
    m_nScenarioState = kTutorialFirst;
    showPage(true);
}

void HudStory::setScenarioDay1Dark() {
    m_nScenarioState = kFirstNight;
    showPage(true);
}

void HudStory::setScenarioDay(int k) {
    if (k >= 2 && k <= 12) m_nScenarioState = kDayStates[k - 2];
}

void HudStory::setScenarioNext() {
    const int state = m_nScenarioState;
    if (state >= kTutorialFirst && state < kTutorialLast) {
        m_nScenarioState = state + 1;
        showPage(true);
        if (m_nScenarioState >= kFirstTabPage && m_nScenarioState <= kLastTabPage) {
            m_hud.selectTabForStory(m_nScenarioState <= kFirstTabPage + 1 ? 0 : m_nScenarioState - kFirstTabPage - 1);
        }
    } else if (state == kTutorialLast) {
        showPage(false);
        m_hud.selectTabForStory(0);
        m_nScenarioState = 0;
    } else if (state == kFirstNight) {
        showPage(false);
        m_hud.showAdYnPopup(true);
        m_nScenarioState = kFirstNightAsked;
    } else if (isDayStart(state)) {
        m_nScenarioState = state + 1;
        showPage(true);
        if (state == 26 && m_hud.getMakeArmorLayer()) m_hud.getMakeArmorLayer()->refreshBtnState();
    } else if (isDayStart(state - 1)) {
        closeDayPage(state);
    }
}

void HudStory::closeDayPage(int state) {
    showPage(false);
    m_nScenarioState = 0;
    UserOptions* options = UserOptions::getInstance();
    GameLayer* field = m_hud.getGameLayer();
    GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer();
    if (state == 27) {
        options->setOpenGoldChoco(1);
        if (field) field->setAddItem();
    } else if (state == 31) {
        options->setOpenItemBox(1);
        if (field) field->setAddItemBox();
    } else if (state == 46) {
        m_hud.showPopupMsgWithUpgradeTest(true);
    } else {
        if (state == 38) {
            options->setChoco(options->getChoco() + kDay8Choco);
            options->setReinForece(options->getReinForece() + kDay8Stones);
            m_hud.refreshChoco();
            m_hud.refreshStone();
        }
        if (menu) menu->refreshBtnState();
    }
}
