#pragma once
// The roulette popup: a wheel to spin for 10 choco, the choco balance and the spins left. The
// spins are limited; the last one starts the free-play column's cool-down, after which the column
// refills them. Its buttons are the popup's own menu; the spin runs in the frame loop's hook.
#include "hud/PopupBase.h"
#include "hud/RouletteWheel.h"

namespace engine {
class LabelAtlas;
class MenuItem;
class Node;
class Sprite;
}
class ImageNum;

class PopupRoulette : public HudPopup {
public:
    explicit PopupRoulette(GameUILayer& hud) : HudPopup(hud, HudPopups::Roulette) {}

    void initPopupRoulette();
    void showPopupRoulette(bool show);
    void refreshPopupRouletteChoco();
    void refreshPopupRouletteCnt();
    void callBackPopupRouletteStart();
    void callBackPopupRouletteClose();
    void runcheckRoulette(float dt);

    int getRouletteCnt() const { return m_nRouletteCnt; }
    const RouletteWheel& getWheel() const { return m_wheel; }
    engine::Sprite* getBoard() const { return m_spBoard; }
    engine::MenuItem* getStartButton() const { return m_btnStart; }
    engine::MenuItem* getCloseButton() const { return m_btnClose; }
    engine::LabelAtlas* getCntLabel() const { return m_lbCnt; }
    ImageNum* getChocoNum() const { return m_numChoco; }
    engine::Node* getText() const { return m_lbText; }

private:
    void onHidden() override;

    RouletteWheel m_wheel;
    int m_nRouletteCnt = 0;
    engine::Sprite* m_spBoard = nullptr;
    engine::Node* m_lbText = nullptr;
    engine::LabelAtlas* m_lbCnt = nullptr;
    ImageNum* m_numChoco = nullptr;
    engine::MenuItem* m_btnStart = nullptr;
    engine::MenuItem* m_btnClose = nullptr;
};
