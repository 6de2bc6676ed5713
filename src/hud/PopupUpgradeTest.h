#pragma once
// The promotion test: a ladder lottery in search of a deserter. The player picks one of four
// lines, a runner walks it to the right crossing every rung it meets, and the result at the end
// of its line decides: the deserter found passes the test for the first soldier type waiting for
// it. The popup ends through the result message (closing it closes the popup).
#include "engine/core/Types.h"
#include "hud/LadderGame.h"
#include "hud/PopupBase.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}

class PopupUpgradeTest : public HudPopup {
public:
    explicit PopupUpgradeTest(GameUILayer& hud) : HudPopup(hud, HudPopups::UpgradeTest) {}

    void initPopupUpgradeTest();
    void showPopupUpgradeTest(bool show);
    void callBackPopupMiniGameChoice(int line);
    void callBackPopupMiniGameChoiceClose();
    void startMiniGameWithNum(int line);
    void miniGameHeroMake();
    void miniGameHeroMove();
    void setStartMiniGameMoveNext();
    void callBackMiniGameStartMoveNext();
    void callBackMiniGameStartEnd();

    int getState() const { return m_nTestState; }
    const LadderGame& getGame() const { return m_game; }
    engine::Sprite* getRunner() const { return m_spRunner; }
    engine::Sprite* getResultSprite(int line) const { return m_spResult[line]; }
    engine::MenuItem* getChoiceButton(int line) const { return m_btnChoice[line]; }
    engine::Label* getText() const { return m_lbText; }
    float getColX(int col) const { return m_fTestColX[col]; }
    static float lineY(int line);

private:
    void onHidden() override;
    // A sprite of the popup (removed when it hides).
    engine::Sprite* add(engine::Ptr<engine::Sprite> sprite, engine::Vec2 at, int z);

    LadderGame m_game;
    int m_nTestState = 0;  // 0 waiting for a choice, 1 running
    float m_fTestColX[LadderGame::kCols] = {};
    float m_fLineLeft = 0;
    engine::Sprite* m_spBox = nullptr;
    engine::Label* m_lbText = nullptr;
    engine::Sprite* m_spLine[LadderGame::kLines] = {};
    engine::Sprite* m_spResult[LadderGame::kLines] = {};
    engine::Sprite* m_spTouch[LadderGame::kLines] = {};
    engine::Sprite* m_spRung[LadderGame::kRungs] = {};
    engine::Sprite* m_spRunner = nullptr;
    engine::MenuItem* m_btnChoice[LadderGame::kLines] = {};
    engine::MenuItem* m_btnClose = nullptr;
};
