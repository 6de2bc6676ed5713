/*
 * Runs the story as one state number that setScenarioNext moves on. States 1 to 3 are the opening,
 * 4 to 21 the tutorial pages, 22 and 23 the first night, and from 24 on each story day has a start
 * state and an open-page state; 0 means no story. The setScenario calls choose where to enter, the
 * refresh methods derive text and pointer from the state, and closing a day page hands out what
 * that day unlocks.
 */
#include "hud/HudStory.h"

#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "widgets/Progress.h"
#include "world/FieldView.h"

namespace {

// The opening: 1 the squad walks in, 2 it has arrived, 3 it is handed over (ended by the field
// calling setScenarioDay1Sun).
constexpr int kWalkingIn = 1, kArrived = 2;
constexpr int kTutorialFirst = 4, kTutorialLast = 21;
constexpr int kFirstNight = 22, kFirstNightAsked = 23;
constexpr int kFirstStoryDay = 2, kLastStoryDay = 12;
// The state each story day 2..12 starts in; the page opens on the next step, closes on the one after.
constexpr int kDayStates[] = {24, 26, 28, 30, 33, 35, 37, 39, 41, 43, 45};
// The first of each story day's lines; day 5 has one line, every other day two.
constexpr int kDayLines[] = {0, 2, 4, 6, 7, 9, 11, 13, 15, 17, 19};
constexpr int kOneLineDay = 5;
// The day whose page opens the coin carts, the one that opens the item boxes, the one with a gift.
constexpr int kGoldChocoDay = 3, kItemBoxDay = 5, kGiftDay = 8, kUpgradeTestDay = 12;
constexpr double kGiftChoco = 30, kGiftStones = 10;
// Tutorial pages 12 to 18 show the tabs: 12 and 13 the soldiers' tab, then one tab a page.
constexpr int kFirstTabPage = 12, kLastTabPage = 18;
constexpr int kTopLeftPage = 11;
constexpr float kTopLeftDrop = 11;
constexpr float kScreenHeight = 720;
constexpr engine::Vec2 kWeightBox{1038, 632};

// Returns 0 for a state that starts no day: 26 gives day 3, 27 gives 0.
int dayOfStartState(int state) {
    for (int k = kFirstStoryDay; k <= kLastStoryDay; ++k) {
        if (kDayStates[k - kFirstStoryDay] == state) return k;
    }
    return 0;
}

// A missing node gives a default position, so the tutorial can go on without it.
engine::Vec2 positionOf(const engine::Node* node) { return node ? node->getPosition() : engine::Vec2(); }

}  // namespace

// Shows no popup; it sets the first state and sends the truck if there is a field.
void HudStory::setScenarioDay1Make3Hero() {
    m_nScenarioState = kWalkingIn;
    if (FieldView* field = m_hud.getGameLayer()) field->setScenarioMakeTruck();
}

// The state has to be set before the refresh, which derives both line and pointer from it.
void HudStory::setScenarioDay1Sun() {
    m_nScenarioState = kTutorialFirst;
    showScenarioPopup(true);
    refreshScenarioDay1Sun();
}

void HudStory::setScenarioDay1Dark() {
    m_nScenarioState = kFirstNight;
    showScenarioPopup(true);
    refreshScenarioDay1Dark();
}

// Only sets the start state; the page opens at the next setScenarioNext. A day outside 2 to 12
// leaves the state alone.
void HudStory::setScenarioDay(int k) {
    if (k >= kFirstStoryDay && k <= kLastStoryDay) m_nScenarioState = kDayStates[k - kFirstStoryDay];
}

void HudStory::showScenarioPopup(bool show) { m_popup.show(show); }

// Moves the story one step. States 0, 3 and 23 match no branch, so a call there does nothing: the
// story then waits for one of the setScenario calls.
void HudStory::setScenarioNext() {
    const int state = m_nScenarioState;
    if (state == kWalkingIn || state == kArrived) {
        m_nScenarioState = state + 1;
    } else if (state >= kTutorialFirst && state < kTutorialLast) {
        m_nScenarioState = state + 1;
        refreshScenarioDay1Sun();
    } else if (state == kTutorialLast) {
        // The last tutorial page closes, the heroes turn, and the first tab is selected again
        // after the tour of the tabs.
        showScenarioPopup(false);
        if (FieldView* field = m_hud.getGameLayer()) field->setScenarioTurn3Hero();
        m_hud.selectTabForStory(0);
        m_nScenarioState = 0;
    } else if (state == kFirstNight) {
        showScenarioPopup(false);
        m_hud.showAdYnPopup(true);
        // Set after the question is shown, so a further step can't ask it twice.
        m_nScenarioState = kFirstNightAsked;
    } else if (const int day = dayOfStartState(state)) {
        // Day 2 goes from 24 to 25 here, and the call after that closes its page.
        m_nScenarioState = state + 1;
        openDayPage(day);
    } else if (dayOfStartState(state - 1) != 0) {
        closeDayPage(state);
    }
}

void HudStory::openDayPage(int k) {
    showScenarioPopup(true);
    refreshScenarioDay(k);
    // On day 3 the buttons are refreshed as the page opens; closeDayPage doesn't do it for that
    // day.
    if (k == kGoldChocoDay) refreshPanelButtons();
}

void HudStory::closeDayPage(int state) {
    showScenarioPopup(false);
    // The member is cleared at once, so the day below is worked out from the parameter: 31 gives
    // day 5.
    m_nScenarioState = 0;
    const int day = dayOfStartState(state - 1);
    UserOptions* options = UserOptions::getInstance();
    FieldView* field = m_hud.getGameLayer();
    if (day == kGoldChocoDay) {
        // The option is stored before the field is told to add its items, so the field finds it
        // already set.
        options->setOpenGoldChoco(1);
        if (field) field->setAddItem();
    } else if (day == kItemBoxDay) {
        options->setOpenItemBox(1);
        if (field) field->setAddItemBox();
    } else if (day == kUpgradeTestDay) {
        m_hud.showPopupMsgWithUpgradeTest(true);
    } else {
        if (day == kGiftDay) {
            // The gift is granted first, then both panels are refreshed to show the new balances.
            options->grant(Currency::Choco, kGiftChoco);
            options->grant(Currency::Stone, kGiftStones);
            m_hud.refreshChoco();
            m_hud.refreshStone();
        }
        // Reached on the days without an unlock or test of their own, the gift day included.
        refreshPanelButtons();
    }
}

void HudStory::refreshPanelButtons() {
    if (GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer()) menu->refreshBtnState();
}

// Expects a state from 4 to 21. It clears the last page's pointer first, since pages 4 and 21 have
// none of their own.
void HudStory::refreshScenarioDay1Sun() {
    m_popup.removePointer();
    m_popup.setLine(ResourceMap::getInstance()->getScenarioDay1Sun(m_nScenarioState - kTutorialFirst));
    const Pointer pointer = pointerFor(m_nScenarioState);
    m_popup.setPointer(pointer.file, pointer.at);
    if (m_nScenarioState == kTopLeftPage && m_popup.getPointer()) {
        const engine::Size size = m_popup.getPointer()->getContentSize();
        // The position depends on the loaded image's size, so it is set after setPointer. An image
        // of 200 by 60 is put at 100, 679.
        m_popup.getPointer()->setPosition(size.width / 2, kScreenHeight - size.height / 2 - kTopLeftDrop);
    }
    // The tab being explained is opened along with its page.
    if (pointer.tab >= 0) m_hud.selectTabForStory(pointer.tab);
}

// Picks the image and place for a tutorial state. Places taken from HUD nodes follow the layout,
// while the fixed ones must be changed by hand when the layout moves.
HudStory::Pointer HudStory::pointerFor(int state) const {
    const HudMeters& meters = m_hud.getMeters();
    switch (state) {
        case 5: return {"SceneGameScenario/box1.png", {592, 522}};
        case 6: return {"SceneGameScenario/box2.png", {430, 689}};
        case 7: return {"SceneGameScenario/box3.png", kWeightBox};
        case 8: return {"SceneGameScenario/box4.png", positionOf(m_hud.getChocoPanel().getPanel())};
        case 9: {
            // One frame covers both counters, so it is centred halfway between them: 60 and 166
            // give 113.
            const engine::Vec2 prison = positionOf(meters.getCriminalBack());
            const engine::Vec2 hospital = positionOf(meters.getHospitalBack());
            return {"SceneGameScenario/box5.png", {(prison.x + hospital.x) / 2, prison.y}};
        }
        case 10: return {"SceneGameScenario/box6.png", positionOf(meters.getHammer())};
        case kTopLeftPage: return {"SceneGameScenario/box7.png", {}};
        case 19: return {"SceneGameScenario/box10.png", {94, 154}};
        case 20: return {"SceneGameScenario/box11.png", {1026, 688}};
        default: break;
    }
    if (state >= kFirstTabPage && state <= kLastTabPage) {
        // States 12 and 13 give tab 0, 14 gives tab 1 and 18 gives tab 5.
        const int tab = state <= kFirstTabPage + 1 ? 0 : state - kFirstTabPage - 1;
        return {"SceneGameScenario/box8.png", m_hud.getTabs().getTabPosition(tab), tab};
    }
    return {};
}

void HudStory::refreshScenarioDay1Dark() {
    m_popup.setLine(ResourceMap::getInstance()->getScenarioDay1Dark(m_nScenarioState - kFirstNight));
}

void HudStory::refreshScenarioDay(int k) {
    if (k < kFirstStoryDay || k > kLastStoryDay) return;
    ResourceMap* texts = ResourceMap::getInstance();
    const int line = kDayLines[k - kFirstStoryDay];
    if (k == kOneLineDay) {
        m_popup.setLine(texts->getScenarioDay2_12(line));
    } else {
        m_popup.setLines(texts->getScenarioDay2_12(line), texts->getScenarioDay2_12(line + 1));
    }
}
