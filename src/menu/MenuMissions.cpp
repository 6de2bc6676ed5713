// The training tab: a training runs three minutes on any tab and raises its mission's level,
// which the balance tables read as a bonus.
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "widgets/ImageNum.h"

using engine::Vec2;
using namespace menu;

namespace {

// Sells trainings, counts them down and raises the mission's level when the time runs out. The
// mission number is also the card's row. A click only pays and sets the time; the level changes
// later, in runCheckMissionTime, which works on any open tab and draws only on this one.
// missionPrice is the one source for price and currency, so card, button and payment agree.
constexpr int kChocoStep = 4;

LevelManager* levels() { return LevelManager::getInstance(); }

}  // namespace

// Levels 0, 4, 8 and so on cost choco, so the very first training does too; the levels between
// cost coins. The amount means nothing without inChoco, which is set on each call.
double GameMakeArmorLayer::missionPrice(int mission, bool& inChoco) const {
    const int level = options()->getMissionLv(mission);
    inChoco = level % kChocoStep == 0;
    if (inChoco) return levels()->getMissionChocoPrice(mission, level);
    return levels()->getMissionStartPrice(mission, level);
}

void GameMakeArmorLayer::refreshMissionInfoByIndex(int mission) {
    if (m_nTabType != kTabMissions || mission < 0 || mission >= UserOptions::kMissions || !m_spBox[mission]) return;
    const int row = mission;
    const Vec2 box = m_spBox[row]->getPosition();
    engine::removeAndForget(m_spBtn[row]);
    m_spBtn[row] = addSprite("SceneGameUI/button_all.png", Vec2(box.x, box.y + kButtonOffsetY), kZButton);
    setBtnCell(row, 200);
    bool inChoco = false;
    setPrice(row, missionPrice(mission, inChoco));
    replacePriceIcon(row, inChoco ? "SceneGameUI/choco_icon.png" : "SceneGameUI/coin2.png");
    if (m_numLv[row]) m_numLv[row]->setNum(options()->getMissionLv(mission));
    // Price and timer share the button, so exactly one of them is switched on.
    const bool training = options()->getTimeMission(mission) > 0;
    showPrice(row, !training);
    showTimer(row, training);
    if (training) setTimerText(row, options()->getTimeMission(mission));
}

// While a training runs the timer replaces the price. The switch back is made by
// refreshMissionInfoByIndex when the time ends.
GameMakeArmorLayer::Look GameMakeArmorLayer::missionLook(int row) {
    if (options()->getTimeMission(row) > 0) {
        showPrice(row, false);
        showTimer(row, true);
        return {kBtnOff, kCapTime};
    }
    bool inChoco = false;
    const double price = missionPrice(row, inChoco);
    if (inChoco) return {options()->getChoco() >= price ? kBtnChoco : kBtnOff, kCapStart};
    return {options()->getCoin() >= price ? kBtnCoin : kBtnOff, kCapUpgrade};
}

void GameMakeArmorLayer::setClickMenuMission(int mission) {
    if (popupShowing() || mission < 0 || mission >= UserOptions::kMissions) return;
    // A running training cannot be bought again, which would charge twice for one level.
    if (options()->getTimeMission(mission) > 0) return;
    bool inChoco = false;
    const double price = missionPrice(mission, inChoco);
    if (!spendCoinOrChoco(price, inChoco)) return;
    refreshBtnState();
    options()->setTimeMission(mission, static_cast<float>(levels()->getMissionTimeMax(mission)));
    refreshMissionInfoByIndex(mission);
}

void GameMakeArmorLayer::runCheckMissionTime(float dt) {
    const bool shown = m_nTabType == kTabMissions;
    for (int mission = 0; mission < UserOptions::kMissions; ++mission) {
        float t = options()->getTimeMission(mission);
        // Zero or less means no training, so a finished one is not counted again.
        if (t <= 0) continue;
        t -= dt;
        options()->setTimeMission(mission, t);
        // With 0.02 seconds left and a step of 0.05, -0.03 is stored and the level rises once; the
        // next call skips the mission. Going from level 3 to 4 makes the next training cost choco.
        if (t <= 0) {
            options()->setMissionLv(mission, options()->getMissionLv(mission) + 1);
            if (shown) {
                refreshMissionInfoByIndex(mission);
                refreshBtnState();
            }
        } else if (shown) {
            setTimerText(mission, t);
        }
    }
}
