// Buying a reinforcement from its popup: the option buttons are hit by the router on touch end.
#include "PopupFixture.h"
#include "state/LevelManager.h"
#include "text/ResourceMap.h"

class ReinforcePopupTest : public PopupFixture {
protected:
    static engine::Vec2 option(int i) { return {166 + 170 * static_cast<float>(i), 231}; }
};

TEST_F(ReinforcePopupTest, PurchasesAreRefusedWhileOneRunsOrStonesAreShort) {
    startScene();
    // A soldier row's reinforce badge selects its type and opens the popup.
    const engine::Sprite* icon = m_menu->getRowIcon(0);
    ASSERT_NE(icon, nullptr);
    m_touch.tap({icon->getPositionX() + m_menu->getPositionX(), icon->getPositionY()});
    ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Reinforce));
    m_hud->showPopupReinforce(false);
    const int type = m_menu->getSelectHeroReinforeceIndex();
    EXPECT_EQ(type, 0);
    const double price = LevelManager::getInstance()->getHeroReinForeItemStartStone(type);
    ASSERT_GT(price, 0);
    const struct {
        const char* name;
        double stones;
        int runningState;
        float runningTime;
        std::string warning;
    } refusals[] = {
        {"one is running", price * 10, 2, 100, ResourceMap::getInstance()->getCommonMsg(1)},
        {"too few stones", price - 1, -1, 0, ResourceMap::getInstance()->getEventMsg(0, 5)},
        {"a finished one does not count", price - 1, 2, 0, ResourceMap::getInstance()->getEventMsg(0, 5)},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        options()->setReinForece(c.stones);
        options()->setHeroReinForeceState(type, c.runningState);
        options()->setHeroReinForeceTime(type, c.runningTime);
        m_hud->showPopupReinforce(true);
        m_touch.tap(option(3));
        ASSERT_TRUE(m_hud->getPopups().isShown(HudPopups::Warn));
        EXPECT_EQ(hud().getNotes().getText()->getString(), c.warning);
        EXPECT_EQ(options()->getReinForece(), c.stones);
        EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Reinforce));  // the popup that asked stays up
        m_touch.tap({592, 288});
        m_hud->showPopupReinforce(false);
    }

    // Between the buttons nothing happens; on one the option is bought.
    options()->setReinForece(price + 5);
    options()->setHeroReinForeceState(type, -1);
    m_hud->showPopupReinforce(true);
    m_touch.tap({option(1).x + 85, 231});
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Reinforce));
    EXPECT_EQ(options()->getReinForece(), price + 5);
    m_touch.tap(option(4));
    EXPECT_FALSE(m_hud->getPopups().isShown(HudPopups::Reinforce));
    EXPECT_NEAR(options()->getReinForece(), 5, 1e-9);
    EXPECT_EQ(hud().getStonePanel().getNumber()->getString(), "5");  // the HUD shows what is left
    EXPECT_EQ(options()->getHeroReinForeceState(type), 4);
    EXPECT_GT(options()->getHeroReinForeceTime(type), 0);
}
