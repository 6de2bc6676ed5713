/*
 * Runs the chocolate race as a popup: showPopupBonusChoco builds the scene, the start button takes
 * the entry price, and five pies are shot one after another, the player's among them.
 * m_nBonusChocoState says what the race is waiting for, and m_nBonusChocoTurn is the place in the
 * shooting order. Computer shots follow each other through delayed callbacks, while the player's
 * comes in through setShootBonusChoco. runcheckBonusChoco must be called every frame: it moves the
 * pies, passes the turn on after the player's shot and calls finishRace once all pies lie still.
 */
#include "hud/ChocoRace.h"

#include <string>

#include "engine/app/Clock.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "hud/ChocoBall.h"
#include "hud/GameUILayer.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "widgets/ImageNum.h"
#include "widgets/kEngineUtil.h"
#include "world/FieldView.h"
#include "text/GameFont.h"

namespace {

constexpr int kZBack = 120, kZFigure = 121, kZPie = 120, kZBox = 200;
const engine::Vec2 kCentre(592, 360);
const engine::Vec2 kBarAt(592, 686);
const engine::Vec2 kBalanceFromBar(188, 0);
constexpr float kButtonsBelowBox = 75, kTextAboveBox = 18;
constexpr float kStartX = 512, kExitX = 672;
const engine::Vec2 kResultAt(592, 444);
constexpr float kLaneX = 118, kTopLaneY = 585, kLaneGap = 131, kFigureAbovePie = 66;
constexpr float kAimAhead = 30;
// The aim point lies 30 ahead and from 30 below to 30 above the pie, so a computer's shot leaves
// at most 45 degrees off the straight line.
constexpr long kAimSpread = 61, kAimDrop = 30;
// Computer speeds run from 900 to 2000, while a quick flick of the player reaches 4000.
constexpr long kComputerSlowest = 900, kComputerSpread = 1101;
constexpr float kComputerPause = 3.0f;
constexpr int kLastTurn = choco::kLanes - 1;

// Lane 0 is the top one: the lanes lie at 585, 454, 323, 192 and 61.
float laneY(int lane) { return kTopLaneY - kLaneGap * static_cast<float>(lane); }

}  // namespace

// Unlike showPopupBonusChoco(false), this does not ask for the tab menu back.
void ChocoRace::initPopupBonusChoco() {
    hide();
    m_nBonusChocoState = kIdle;
    m_hud.getPopups().set(HudPopups::BonusChoco, false);
}

void ChocoRace::showPopupBonusChoco(bool show) {
    engine::logDebug("POPUP showPopupRoulette");
    HudPopups& popups = m_hud.getPopups();
    // Read before the flag is lowered below, since the tab menu comes back only if the race was
    // up.
    const bool wasUp = popups.isShown(HudPopups::BonusChoco);
    if (!open(show)) {
        // A show that open() turns down changes nothing here: flag, state and tab menu stay as
        // they are.
        if (show) return;
        // A hide lowers the flag even when the race was not up.
        popups.set(HudPopups::BonusChoco, false);
        m_nBonusChocoState = kIdle;
        if (wasUp) m_hud.showTabMenu(true);
        return;
    }
    m_nBonusChocoState = kIdle;
    add(engine::Sprite::create("SceneGameBonusChoco/bonus_choco_bg.png"), kCentre, kZBack);
    m_spBox = add(engine::Sprite::create("SceneGamePopup/event_box1.png"), kCentre, kZBox);
    m_spBar = add(engine::Sprite::create("SceneGameBonusChoco/choco_bar.png"), kBarAt, kZBox);
    for (int lane = 0; lane < choco::kLanes; ++lane) {
        std::string figure = "SceneGameBonusChoco/bonus_choco_player.png";
        if (lane != choco::kPlayerLane) {
            // Numbers the computer figures 1 to 4 around the player's lane: lanes 0 and 1 get 1
            // and 2, lanes 3 and 4 keep their own number.
            const int computer = lane < choco::kPlayerLane ? lane + 1 : lane;
            figure = "SceneGameBonusChoco/bonus_choco_com_" + std::to_string(computer) + ".png";
        }
        m_figures[lane] = add(engine::Sprite::create(figure), {kLaneX, laneY(lane) + kFigureAbovePie}, kZFigure);
        // The player's pie is ringed, so it can be told from the others while it slides.
        if (auto pie = ChocoBall::create(lane == choco::kPlayerLane ? "SceneGameBonusChoco/bonus_choco_pie_player.png"
                                                                    : "SceneGameBonusChoco/bonus_choco_pie0.png")) {
            pie->setPosition(kLaneX, laneY(lane));
            if (lane == choco::kPlayerLane) markPlayerPie(*pie);
            addNode(pie, kZPie);
            // A bare pointer beside the node given to addNode; it may be used only until onHidden
            // clears it.
            m_pies[lane] = pie.get();
        }
    }
    const float buttonsY = kCentre.y - kButtonsBelowBox;
    setMenuZ(kZBox);
    m_btnStart = addButton("SceneGameBonusChoco/bonus_choco_start0.png", "SceneGameBonusChoco/bonus_choco_start1.png",
                           {kStartX, buttonsY}, [this] { callBackPopupBonusChocoStart(); });
    m_btnExit = addButton("SceneGameBonusChoco/bonus_choco_exit0.png", "SceneGameBonusChoco/bonus_choco_exit1.png",
                          {kExitX, buttonsY}, [this] { callBackPopupBonusChocoExit(); });
    if (auto number = ImageNum::create("0", "SceneGameUINum/mnum_2022.png", 20, 22, '0')) {
        number->setPosition(kBarAt + kBalanceFromBar);
        number->initImageNum(20, 22, ImageNum::kAlignRight);
        addNode(number, kZBox);
        m_numChoco = number.get();
    }
    const float textSize = m_hud.isKoreanDevice() ? 24.0f : 20.0f;
    if (auto text = engine::Label::create(ResourceMap::getInstance()->getPopupChocoWar(1), kGameFont, textSize, {474, 186},
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        text->setPosition(kCentre.x, kCentre.y + kTextAboveBox);
        addNode(text, kZBox);
        m_lbText = text.get();
    }
    refreshPopupBonusChoco();
    m_nBonusChocoTurn = 0;
    // Drawn here and not in the start handler, so races started one after another in the same
    // popup share one order.
    setMixBonusChocoOrder();
    m_hud.showTabMenu(false);
    resetBonusChoco();
}

// An arrow above the player's pie, riding along as it slides.
void ChocoRace::markPlayerPie(ChocoBall& pie) {
    engine::Ptr<engine::Sprite> mark = engine::Sprite::create("SceneGameBonusChoco/bonus_choco_pie_mark.png");
    if (!mark) return;
    const engine::Size size = pie.getContentSize();
    mark->setPosition(size.width / 2, size.height + mark->getContentSize().height / 2 + 2);
    pie.addChild(mark);
}

// A picture that cannot be loaded gives null instead of stopping the popup, which is why the users
// of these members test them first.
engine::Sprite* ChocoRace::add(engine::Ptr<engine::Sprite> sprite, engine::Vec2 at, int z) {
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    addNode(sprite, z);
    return sprite.get();
}

// Every node pointer has to be cleared here, since the nodes belong to the popup that has gone. A
// new node member needs its line here too. The idle state makes runcheckBonusChoco return at once.
void ChocoRace::onHidden() {
    m_nBonusChocoState = kIdle;
    for (int lane = 0; lane < choco::kLanes; ++lane) {
        m_pies[lane] = nullptr;
        m_figures[lane] = nullptr;
    }
    m_spBox = m_spBar = m_spResult = nullptr;
    m_lbText = nullptr;
    m_numChoco = nullptr;
    m_btnStart = m_btnExit = nullptr;
}

void ChocoRace::refreshPopupBonusChoco() {
    if (m_numChoco) m_numChoco->setNum(UserOptions::getInstance()->getChoco());
}

void ChocoRace::setMixBonusChocoOrder() { choco::mixShootingOrder(m_nBonusChocoOrder); }

void ChocoRace::resetBonusChoco() {
    for (int lane = 0; lane < choco::kLanes; ++lane) {
        if (ChocoBall* pie = m_pies[lane]) {
            pie->stopAllActions();
            pie->setPosition(kLaneX, laneY(lane));
            if (lane == choco::kPlayerLane) markPlayerPie(*pie);
            pie->setVisible(true);
            pie->initData();
        }
        if (engine::Sprite* figure = m_figures[lane]) {
            figure->setPosition(kLaneX, laneY(lane) + kFigureAbovePie);
            figure->setVisible(false);
        }
    }
}

// Box, text and buttons go together for the length of a race; the bar and the balance on it stay
// in view.
void ChocoRace::showBox(bool show) {
    for (engine::Node* node : {static_cast<engine::Node*>(m_spBox), static_cast<engine::Node*>(m_lbText),
                               static_cast<engine::Node*>(getMenu())}) {
        if (node) node->setVisible(show);
    }
}

void ChocoRace::callBackPopupBonusChocoStart() {
    UserOptions* options = UserOptions::getInstance();
    // The entry is paid from the balance: with less than one pie left the race is refused. The
    // message box, not the warning, shows above the race's own box.
    if (!options->spend(Currency::Choco, kEntryPrice,
                        [&] { m_hud.showMessagePopup(true, ResourceMap::getInstance()->getEventMsg(0, 5)); })) {
        return;
    }
    engine::removeAndForget(m_spResult);
    // Puts the pies back in their lanes and clears their moved marks, so the standstill test
    // cannot take the last race's shots for new ones.
    resetBonusChoco();
    m_nBonusChocoTurn = 0;
    showBox(false);
    engine::logDebug("START OTHER");
    // Set before the first shot, because setMoveBonusChoco itself switches to kWaitFlick when the
    // player is next.
    m_nBonusChocoState = kComputerTurn;
    setCheckNextBonusChoco();
    refreshPopupBonusChoco();
}

void ChocoRace::callBackPopupBonusChocoExit() {
    showPopupBonusChoco(false);
    m_hud.refreshChoco();
}

void ChocoRace::callBackPopupBonusChocoCheckNextOrder() { setCheckNextBonusChoco(); }

void ChocoRace::setCheckNextBonusChoco() {
    const int lane = m_nBonusChocoOrder[m_nBonusChocoTurn];
    if (m_figures[lane]) m_figures[lane]->setVisible(true);
    setMoveBonusChoco(lane);
}

// Shoots a computer's pie and prepares the turn after it. With the order 0 1 3 2 4, lanes 0, 1 and
// 3 go 3 seconds apart, then the state becomes kWaitFlick with the turn on the player's place.
// After the flick runcheckBonusChoco moves the turn on to lane 4, whose shot returns at the
// last-turn test.
void ChocoRace::setMoveBonusChoco(int lane) {
    ChocoBall* pie = m_pies[lane];
    if (m_figures[lane]) m_figures[lane]->setVisible(false);
    if (pie) {
        const long drop = engine::randomBelow(kAimSpread) - kAimDrop;
        const engine::Vec2 from = pie->getPosition();
        const engine::Vec2 aim(from.x + kAimAhead, from.y + static_cast<float>(drop));
        const float speed = static_cast<float>(kComputerSlowest + engine::randomBelow(kComputerSpread));
        pie->setMove(kEngineUtil::getInstance()->GetNormalDirect(from, aim) * speed, speed);
    }
    if (m_nBonusChocoTurn >= kLastTurn) return;
    ++m_nBonusChocoTurn;
    const int next = m_nBonusChocoOrder[m_nBonusChocoTurn];
    if (m_figures[next]) m_figures[next]->setVisible(true);
    if (next == choco::kPlayerLane) {
        m_nBonusChocoState = kWaitFlick;
    } else if (pie) {
        // The pause counts from the shot, not from the pie's standstill, so the next pie may start
        // while this one still slides. As the action runs on the pie, resetBonusChoco's
        // stopAllActions() also drops a pending shot.
        pie->runAction(engine::Sequence::create(engine::DelayTime::create(kComputerPause),
                                                engine::CallFunc::create([this] { callBackPopupBonusChocoCheckNextOrder(); })));
    }
}

// `began` has to be a reading of engine::processorClock() from the touch's start, since the time
// held is the difference. Touches outside the player's turn are ignored, and so is a second flick.
void ChocoRace::setShootBonusChoco(engine::Vec2 from, engine::Vec2 to, clock_t began) {
    if (m_nBonusChocoState != kWaitFlick) return;
    const float speed = choco::flickSpeed(engine::processorClock() - began);
    if (ChocoBall* pie = m_pies[choco::kPlayerLane]) pie->setMove(choco::flickDirection(from, to) * speed, speed);
    m_nBonusChocoState = kPlayerMoving;
    if (m_figures[choco::kPlayerLane]) m_figures[choco::kPlayerLane]->setVisible(false);
}

// One frame in a fixed order: each pie slides and knocks, then the turn passes on if the player's
// pie has stopped, and last comes the test for the end.
void ChocoRace::runcheckBonusChoco(float dt) {
    if (m_nBonusChocoState == kIdle) return;
    for (int i = 0; i < choco::kLanes; ++i) {
        ChocoBall* pie = m_pies[i];
        if (!pie) continue;
        pie->update(dt);
        if (engine::Sprite* figure = m_figures[i]) {
            figure->setPosition(pie->getPositionX(), pie->getPositionY() + kFigureAbovePie);
            // Hidden for the shot and again by a knock, the figure comes back when its pie has
            // been shot and lies still.
            if (pie->getMoved() && pie->getSpeed() <= 0 && !figure->isVisible()) figure->setVisible(true);
        }
        for (int j = 0; j < choco::kLanes; ++j) {
            // A pie knocks at most one other per pass. The pair comes up again from the other
            // side, but crashPies refuses it while the two move apart.
            if (j == i || !m_pies[j] || !pie->checkCrash(m_pies[j])) continue;
            if (m_figures[i]) m_figures[i]->setVisible(false);
            if (m_figures[j]) m_figures[j]->setVisible(false);
            break;
        }
    }
    const ChocoBall* player = m_pies[choco::kPlayerLane];
    if (m_nBonusChocoState == kPlayerMoving && player && player->getSpeed() <= 0) {
        m_nBonusChocoState = kComputerTurn;
        // When the player shot last, no turn is left and the state change alone remains; the
        // standstill test below then ends the race.
        if (m_nBonusChocoTurn < kLastTurn) {
            ++m_nBonusChocoTurn;
            setCheckNextBonusChoco();
        }
    }
    if (m_nBonusChocoState != kComputerTurn && m_nBonusChocoState != kPlayerMoving) return;
    for (const ChocoBall* pie : m_pies) {
        // A pie not yet shot also lies still, so getMoved() keeps the race open until all have had
        // their turn. A missing pie returns here too, which lets finishRace read each m_pies entry
        // untested.
        if (!pie || !pie->getMoved() || pie->getSpeed() > 0) return;
    }
    finishRace();
}

void ChocoRace::finishRace() {
    float x[choco::kLanes];
    for (int i = 0; i < choco::kLanes; ++i) x[i] = m_pies[i]->getPositionX();
    // On a tie the lower lane wins, so the player in lane 2 loses it to lanes 0 and 1 but wins it
    // against 3 and 4.
    const bool won = choco::nearestToFinish(x) == choco::kPlayerLane;
    // Idle from here on, so the next frame cannot finish the same race and pay the prize twice.
    m_nBonusChocoState = kIdle;
    showBox(true);
    engine::removeAndForget(m_spResult);
    if (auto result = engine::Sprite::create(won ? "SceneGameBonusChoco/bonus_choco_win.png"
                                                 : "SceneGameBonusChoco/bonus_choco_lose.png")) {
        result->setPosition(kResultAt);
        addNode(result, kZBox);
        m_spResult = result.get();
    }
    ResourceMap* texts = ResourceMap::getInstance();
    if (m_lbText) m_lbText->setString(texts->getPopupChocoWar(won ? 3 : 5));
    if (!won) return;
    UserOptions* options = UserOptions::getInstance();
    // Granted before the save and before the number is drawn again, so the balance shown includes
    // the prize. Without a field view the save is skipped, but the prize still counts.
    options->grant(Currency::Choco, kWinPrize);
    if (FieldView* field = m_hud.getGameLayer()) field->saveData();
    refreshPopupBonusChoco();
}
