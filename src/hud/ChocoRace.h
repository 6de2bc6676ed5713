#pragma once
// The chocolate race popup: five pies in five lanes, four shot by the computer in turn and one
// (lane 2) flicked by the player; the pie that comes to rest nearest the finish line wins. A race
// costs 1 choco and a win pays 5. The pies slide in the frame loop's hook; the flick comes from
// the touch router when the race waits for it.
#include <ctime>

#include "engine/core/Types.h"
#include "hud/ChocoPhysics.h"
#include "hud/PopupBase.h"

namespace engine {
class Label;
class MenuItem;
class Node;
class Sprite;
}
class ChocoBall;
class ImageNum;

class ChocoRace : public HudPopup {
public:
    enum State { kIdle = 0, kComputerTurn = 1, kWaitFlick = 2, kPlayerMoving = 3 };
    static constexpr double kEntryPrice = 1, kWinPrize = 5;

    explicit ChocoRace(GameUILayer& hud) : HudPopup(hud, HudPopups::BonusChoco) {}

    void initPopupBonusChoco();
    void showPopupBonusChoco(bool show);
    void refreshPopupBonusChoco();
    void setMixBonusChocoOrder();
    void resetBonusChoco();
    void callBackPopupBonusChocoStart();
    void callBackPopupBonusChocoExit();
    void callBackPopupBonusChocoCheckNextOrder();
    void setCheckNextBonusChoco();
    void setMoveBonusChoco(int lane);
    // The player's flick: a touch from `from` to `to` that began at processor clock `began`.
    void setShootBonusChoco(engine::Vec2 from, engine::Vec2 to, clock_t began);
    void runcheckBonusChoco(float dt);

    int getState() const { return m_nBonusChocoState; }
    int getTurn() const { return m_nBonusChocoTurn; }
    int getOrder(int i) const { return m_nBonusChocoOrder[i]; }
    ChocoBall* getPie(int lane) const { return m_pies[lane]; }
    engine::Sprite* getFigure(int lane) const { return m_figures[lane]; }
    engine::Sprite* getResult() const { return m_spResult; }
    engine::MenuItem* getStartButton() const { return m_btnStart; }
    engine::MenuItem* getExitButton() const { return m_btnExit; }
    engine::Label* getText() const { return m_lbText; }
    ImageNum* getChocoNum() const { return m_numChoco; }

private:
    void onHidden() override;
    engine::Sprite* add(engine::Ptr<engine::Sprite> sprite, engine::Vec2 at, int z);
    void showBox(bool show);
    void markPlayerPie(ChocoBall& pie);
    void finishRace();

    int m_nBonusChocoState = kIdle;
    int m_nBonusChocoOrder[choco::kLanes] = {0, 1, 2, 3, 4};
    int m_nBonusChocoTurn = 0;
    ChocoBall* m_pies[choco::kLanes] = {};
    engine::Sprite* m_figures[choco::kLanes] = {};
    engine::Sprite* m_spBox = nullptr;
    engine::Sprite* m_spBar = nullptr;
    engine::Sprite* m_spResult = nullptr;
    engine::Label* m_lbText = nullptr;
    ImageNum* m_numChoco = nullptr;
    engine::MenuItem* m_btnStart = nullptr;
    engine::MenuItem* m_btnExit = nullptr;
};
