// Every tab of the card strip, scrolled over its whole length, in each text language, read by the
// layout check. The strip runs past the screen's edges: what lies beyond them is not looked at.
#include <algorithm>
#include <string>

#include "layout/LayoutFixture.h"
#include "platform/DesktopHost.h"

class LayoutMenu : public LayoutFixture {
protected:
    // Opens each tab and reads it a screen at a time from its start to the strip's end.
    void readEveryTab(const std::string& name) {
        for (int tab = 0; tab < 6; ++tab) {
            SCOPED_TRACE(tab);
            m_touch.tap(tabButton(tab));
            ASSERT_EQ(m_menu->getTabType(), tab);
            const float start = m_menu->getPositionX();
            const float end = std::min(start, 1184.0f - hud().getItemMaxHeight());
            for (float x = start, page = 0;; x = std::max(end, x - 1000), ++page) {
                m_menu->setPositionX(x);
                expectReadable(name + std::to_string(tab) + "-page-" + std::to_string(int(page)));
                if (x <= end) break;
            }
        }
    }
};

TEST_P(LayoutMenu, EveryTabReadsAlongItsStrip) {
    options()->setChoco(1e6);
    startDrawnScene();
    readEveryTab("tab-");
}

// Late in the campaign: every soldier unlocked and high, towers and trainings levelled, items
// running on their timers: long numbers on the cards.
TEST_P(LayoutMenu, EveryTabReadsLateInTheCampaign) {
    options()->setPlayTimeDayCnt(60);
    options()->setChoco(1e9);
    for (int type = 0; type < 23; ++type) {
        options()->setHeroLv(type, 40);
        options()->setHeroCnt(type, 99);
    }
    // High towers: their fuel and power run to six digits beside the stat names.
    for (int i = 0; i < 4; ++i) options()->setTowerLv(i, 40);
    for (int i = 0; i < 11; ++i) options()->setMissionLv(i, 40);
    for (int i = 0; i < 16; ++i) options()->setShopContinueTime(i, 1799);
    startDrawnScene();
    readEveryTab("late-tab-");
}

LAYOUT_LANGUAGES(LayoutMenu);
