/*
 * Runs a prize wheel: a spin costs choco and one of a limited count, and the angle where the wheel
 * stops decides the prize. callBackPopupRouletteStart checks and pays, then starts m_wheel;
 * runcheckRoulette turns the board with it on later calls and pays the prize when it stops. The
 * count is loaded from UserOptions on opening and written back after a paid start. The wheel is
 * reset on opening and on hiding, so no spin carries over.
 */
#include "hud/PopupRoulette.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "widgets/ImageNum.h"
#include "text/GameFont.h"

namespace {

const engine::Vec2 kBackAt(592, 360);
const engine::Vec2 kBoardAt(592, 334);
constexpr float kPointAboveBoard = 251;
const engine::Vec2 kCloseAt(1146, 689);
const engine::Vec2 kChocoAt(790, 686);
const engine::Vec2 kCntAt(654, 24);
// The rule stands left of the wheel (x 352..832), inside the frame: over the wheel it covered START.
const engine::Vec2 kRuleAt(196, 360);
const engine::Size kRuleBox(280, 186);

// The text with its first "%d" replaced by `n`: the texts are data, never a printf format.
std::string withNumber(std::string text, int n) {
    const std::string::size_type at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

}  // namespace

void PopupRoulette::initPopupRoulette() {
    hide();
    m_wheel.reset();
    m_hud.getPopups().set(HudPopups::Roulette, false);
}

void PopupRoulette::showPopupRoulette(bool show) {
    engine::logDebug("POPUP showPopupRoulette");
    if (!open(show)) {
        // A hide lowers the flag even when the wheel was not up.
        if (!show) m_hud.getPopups().set(HudPopups::Roulette, false);
        return;
    }
    m_wheel.reset();
    m_nRouletteCnt = UserOptions::getInstance()->getRouletteCnt();
    addSprite("SceneGameRoulette/roulette_bg.png", kBackAt);
    m_spBoard = addSprite("SceneGameRoulette/board2-free.png", kBoardAt);
    addSprite("SceneGameRoulette/roulette_point1.png", {kBoardAt.x, kBoardAt.y + kPointAboveBoard});
    m_btnStart = addButton("SceneGameRoulette/roulette_start1.png", "SceneGameRoulette/roulette_start2.png", kBoardAt,
                           [this] { callBackPopupRouletteStart(); });
    m_btnClose = addButton("SceneGameReinforce/X_0.png", "SceneGameReinforce/X_1.png", kCloseAt,
                           [this] { callBackPopupRouletteClose(); });
    if (auto number = ImageNum::create("0", "SceneGameUINum/mnum_2022.png", 20, 22, '0')) {
        number->setPosition(kChocoAt);
        number->initImageNum(20, 22, ImageNum::kAlignRight);
        addNode(number);
        m_numChoco = number.get();
    }
    if (auto count = engine::LabelAtlas::create("", "SceneGameUINum/mnum_2022.png", 20, 22, '0')) {
        count->setPosition(kCntAt);
        addNode(count);
        m_lbCnt = count.get();
    }
    if (auto text = engine::Label::create(ResourceMap::getInstance()->getPopupRoulette(1), kGameFont, 24, kRuleBox,
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        text->setPosition(kRuleAt);
        addNode(text);
        m_lbText = text.get();
    }
    // Both numbers are built without their values, which these calls fill in.
    refreshPopupRouletteChoco();
    refreshPopupRouletteCnt();
}

void PopupRoulette::onHidden() {
    m_wheel.reset();
    // The refresh methods test these pointers, so while the popup is hidden they do nothing.
    m_spBoard = nullptr;
    m_lbText = nullptr;
    m_lbCnt = nullptr;
    m_numChoco = nullptr;
    m_btnStart = nullptr;
    m_btnClose = nullptr;
}

void PopupRoulette::refreshPopupRouletteChoco() {
    if (m_numChoco) m_numChoco->setNum(UserOptions::getInstance()->getChoco());
}

void PopupRoulette::refreshPopupRouletteCnt() {
    if (m_lbCnt) m_lbCnt->setString(std::to_string(m_nRouletteCnt));
}

void PopupRoulette::callBackPopupRouletteStart() {
    // A second press while the wheel turns, or one while the Showing flag is up, is dropped and
    // costs nothing.
    if (m_wheel.getSpeed() > 0 || m_hud.getPopups().isShown(HudPopups::Showing)) return;
    UserOptions* options = UserOptions::getInstance();
    ResourceMap* texts = ResourceMap::getInstance();
    // Tested before the price, so no choco is taken when no spins are left.
    if (m_nRouletteCnt < 1) {
        m_hud.showWarnPopup(true, texts->getPopupRoulette(2));
        return;
    }
    // The callback refers to locals, so spend() has to call it before returning.
    if (!options->spend(Currency::Choco, RouletteWheel::kSpinPrice,
                        [&] { m_hud.showWarnPopup(true, texts->getPopupRoulette(3)); })) {
        return;
    }
    m_wheel.start();
    --m_nRouletteCnt;
    // Stored at once, so closing the popup in mid-spin doesn't give the spin back.
    options->setRouletteCnt(m_nRouletteCnt);
    refreshPopupRouletteCnt();
    refreshPopupRouletteChoco();
    // Using the last spin (1 to 0) starts the wait.
    if (m_nRouletteCnt < 1) options->setTimeMiniGame(0, UserOptions::kRouletteCoolDown);
}

void PopupRoulette::callBackPopupRouletteClose() {
    showPopupRoulette(false);
    // With no spins left, the menu refreshes what it shows of the mini game.
    if (UserOptions::getInstance()->getRouletteCnt() < 1) {
        if (GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer()) menu->refreshInAppMiniGame();
    }
    // Spins and prizes refresh the popup's own choco number; the HUD's is brought up to date here.
    m_hud.refreshChoco();
}

void PopupRoulette::runcheckRoulette(float dt) {
    // State 1 is a turning wheel; step() has to leave it when it returns true, or the prize would
    // be paid again on the next call.
    if (!m_hud.getPopups().isShown(HudPopups::Roulette) || m_wheel.getState() != 1) return;
    const bool stopped = m_wheel.step(dt);
    // Comes before the return below, so the board also shows the last angle, the one the prize is
    // read from.
    if (m_spBoard) m_spBoard->setRotation(m_wheel.getAngle());
    if (!stopped) return;
    engine::logDebug("== ROT %f", double(m_wheel.getAngle()));
    const RoulettePrize prize = RouletteWheel::prizeAt(m_wheel.getAngle());
    engine::logDebug("%s", prize.log);
    UserOptions* options = UserOptions::getInstance();
    options->grant(Currency::Choco, prize.choco);
    // The number in the text comes from shownAmount, a field apart from the choco that is paid, so
    // a changed prize needs both looked at.
    m_hud.showMessagePopup(true, withNumber(ResourceMap::getInstance()->getPopupRoulette(prize.textIndex),
                                            prize.shownAmount));
    refreshPopupRouletteChoco();
}
