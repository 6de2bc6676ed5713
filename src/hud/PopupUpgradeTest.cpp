/*
 * Runs a ladder game in which the player picks a line and a runner follows it across the rungs to
 * a hidden result. LadderGame holds the rungs, the results and the runner's progress; this code
 * turns its lines and columns into positions and animations. showPopupUpgradeTest() builds the
 * board, a choice button leads to startMiniGameWithNum(), then setStartMiniGameMoveNext() and
 * callBackMiniGameStartMoveNext() alternate until the game ends and callBackMiniGameStartEnd()
 * reveals the results. m_nTestState is 0 until a line is chosen and 1 from then until the popup
 * hides.
 */
#include "hud/PopupUpgradeTest.h"

#include <string>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/SoundSetting.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "text/GameFont.h"

namespace {

constexpr int kZBack = 120, kZBox = 121, kZTouch = 200, kZMenu = 200, kZRunner = 121;
const engine::Vec2 kCentre(592, 360);
constexpr float kTextBelowBox = 40;
constexpr float kTopLineY = 618, kLineGap = 173;
constexpr float kResultX = 954, kChoiceX = 230, kTouchDrop = 20;
constexpr float kColumnInset = 130;
const engine::Vec2 kCloseAt(592, 184);
const engine::Vec2 kRunnerMadeAt(122, 434);
constexpr int kSheetCols = 4, kSheetRows = 2;
constexpr float kRunFrame = 0.05f;
constexpr float kTouchFrame = 1.0f / 6.0f;
constexpr int kTouchSlices = 3;
constexpr float kAlongSeconds = 6.0f / 35.0f, kAcrossSeconds = 0.44f;
constexpr float kToResultSeconds = 0.6f, kResultPause = 1.0f, kResultGap = 84;
// Message texts of the found deserter: types 13..17 have their own; every other type shares one.
constexpr int kFirstNamedType = 13, kLastNamedType = 17, kFirstNamedText = 3, kOtherTypeText = 8;
constexpr int kFoundTitle = 1, kLostTitle = 2, kLostText = 9, kNobodyWaitsText = 10;
constexpr int kTestedTypes = 23;  // 0..22: the plus-pack soldier is never tested
const engine::Vec2 kMessageAt(592, 360);


}  // namespace

float PopupUpgradeTest::lineY(int line) { return kTopLineY - kLineGap * static_cast<float>(line); }

void PopupUpgradeTest::initPopupUpgradeTest() {
    hide();
    m_nTestState = 0;
    m_hud.getPopups().set(HudPopups::UpgradeTest, false);
}

// Passes a missing sprite on as null, so an absent image costs only its own piece. The returned
// pointer owns nothing and relies on addNode() keeping the sprite.
engine::Sprite* PopupUpgradeTest::add(engine::Ptr<engine::Sprite> sprite, engine::Vec2 at, int z) {
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    addNode(sprite, z);
    return sprite.get();
}

void PopupUpgradeTest::showPopupUpgradeTest(bool show) {
    if (!open(show)) {
        // A hide lowers the flag even when the test was not up.
        if (!show) m_hud.getPopups().set(HudPopups::UpgradeTest, false);
        return;
    }
    m_nTestState = 0;
    engine::randomSeedFromLocalTime();
    // Must come before the rung loop below, which reads the board laid out here.
    m_game.build();
    add(engine::Sprite::create("SceneGameBonus/bonus_bg.png"), kCentre, kZBack);
    m_spBox = add(engine::Sprite::create("SceneGameBonus/bonus_box1.png"), kCentre, kZBox);
    const float textSize = m_hud.isKoreanDevice() ? 20.0f : 18.0f;
    if (auto text = engine::Label::create(ResourceMap::getInstance()->getPopupFindAwol(0), kGameFont, textSize, {322, 186},
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        text->setPosition(kCentre.x, kCentre.y - kTextBelowBox);
        addNode(text, kZBox);
        m_lbText = text.get();
    }

    // The menu (made with the first choice button) goes in before the touch hints, so that they
    // show over the choice buttons.
    setMenuZ(kZMenu);
    float lineWidth = 0;
    for (int g = 0; g < LadderGame::kLines; ++g) {
        const float y = lineY(g);
        m_spLine[g] = add(engine::Sprite::create("SceneGameBonus/line_h.png"), {kCentre.x, y}, kZBack);
        // The columns are spread over this picture's width, so it is measured here.
        if (m_spLine[g]) lineWidth = m_spLine[g]->getContentSize().width;
        m_spResult[g] = add(engine::Sprite::create("SceneGameBonus/bonus_0.png"), {kResultX, y}, kZBack);
        const std::string choice = "SceneGameBonus/bonus_" + std::to_string(g + 1) + ".png";
        m_btnChoice[g] = addButton(choice, choice, {kChoiceX, y}, [this, g] { callBackPopupMiniGameChoice(g); });
        if (auto hint = engine::Sprite::create("SceneGameBonus/bonus_touch.png")) {
            // Read before setTextureRect() below narrows the sprite to one slice; the slices are
            // cut from the full sheet width.
            const engine::Size sheet = hint->getContentSize();
            const float slice = sheet.width / kTouchSlices;
            std::vector<engine::Ptr<engine::SpriteFrame>> frames;
            for (int i = 0; i < kTouchSlices; ++i) {
                const engine::Rect cell(slice * static_cast<float>(i), 0, slice, sheet.height);
                if (auto frame = engine::SpriteFrame::create(hint->getTexture(), cell)) frames.push_back(frame);
            }
            hint->setTextureRect(engine::Rect(0, 0, slice, sheet.height));
            // Three slices of a sixth of a second make a half-second cycle.
            if (auto animation = engine::Animation::create(frames, kTouchFrame)) {
                hint->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
            }
            m_spTouch[g] = add(hint, {kChoiceX, y - kTouchDrop}, kZTouch);
        }
    }
    m_fLineLeft = kCentre.x - lineWidth / 2;
    const float left = m_fLineLeft + kColumnInset, right = kCentre.x + lineWidth / 2 - kColumnInset;
    for (int c = 0; c < LadderGame::kCols; ++c) {
        m_fTestColX[c] = left + static_cast<float>(c) * (right - left) / static_cast<float>(LadderGame::kLastCol);
    }
    int rung = 0;
    for (int g = 0; g < LadderGame::kLines - 1; ++g) {
        for (int c = 0; c < LadderGame::kCols; ++c) {
            // A rung at g joins lines g and g + 1 and is drawn halfway, for g = 0 at 618 - 86.5 =
            // 531.5. The count keeps m_spRung from being written past kRungs.
            if (!m_game.getRung(g, c) || rung >= LadderGame::kRungs) continue;
            m_spRung[rung++] = add(engine::Sprite::create("SceneGameBonus/line_w.png"),
                                   {m_fTestColX[c], lineY(g) - kLineGap / 2}, kZBack);
        }
    }
    // The test ends through its result message; this button is never offered.
    m_btnClose = addButton("SceneGamePopup/event_close-1.png", "SceneGamePopup/event_close-2.png", kCloseAt,
                           [this] { callBackPopupMiniGameChoiceClose(); });
    if (m_btnClose) m_btnClose->setVisible(false);
}

// Clears the pointers into the closed board and returns the state to 0, ready for another choice.
// The movement steps test m_spRunner for null before using it.
void PopupUpgradeTest::onHidden() {
    m_nTestState = 0;
    m_spBox = nullptr;
    m_lbText = nullptr;
    for (int g = 0; g < LadderGame::kLines; ++g) {
        m_spLine[g] = m_spResult[g] = m_spTouch[g] = nullptr;
        m_btnChoice[g] = nullptr;
    }
    for (engine::Sprite*& rung : m_spRung) rung = nullptr;
    m_spRunner = nullptr;
    m_btnClose = nullptr;
}

void PopupUpgradeTest::callBackPopupMiniGameChoice(int line) {
    playGameEffect("sound/click.mp3");
    startMiniGameWithNum(line);
}

void PopupUpgradeTest::callBackPopupMiniGameChoiceClose() {
    playGameEffect("sound/click.mp3");
    showPopupUpgradeTest(false);
}

void PopupUpgradeTest::startMiniGameWithNum(int line) {
    // Only the first choice counts: the state becomes 1 below, so the choice buttons, which stay
    // visible, do nothing more.
    if (m_nTestState != 0 || line < 0 || line >= LadderGame::kLines) return;
    if (m_btnClose) m_btnClose->setVisible(false);
    if (m_spBox) m_spBox->setVisible(false);
    if (m_lbText) m_lbText->setVisible(false);
    for (engine::Sprite* hint : m_spTouch) {
        if (hint) hint->setVisible(false);
    }
    m_nTestState = 1;
    // The order matters. miniGameHeroMake() puts the runner at a fixed spot, so the line's start
    // is set afterwards; miniGameHeroMove() stops all actions, so it must precede the first walk;
    // and start() must precede setStartMiniGameMoveNext(), which reads the game's column and line.
    miniGameHeroMake();
    miniGameHeroMove();
    if (m_spRunner) m_spRunner->setPosition(m_fLineLeft, lineY(line));
    m_game.start(line);
    setStartMiniGameMoveNext();
}

void PopupUpgradeTest::miniGameHeroMake() {
    engine::removeAndForget(m_spRunner);
    auto sheet = engine::Sprite::create("SceneGameBonus/run_6076.png");
    if (!sheet) return;
    const engine::Size size = sheet->getContentSize();
    // Shows the first cell only; miniGameHeroMove() later takes the cell size from this rectangle.
    sheet->setTextureRect(engine::Rect(0, 0, size.width / kSheetCols, size.height / kSheetRows));
    // Bottom centre, so that the runner's lower edge and not its middle sits at the line's height.
    sheet->setAnchorPoint(engine::Vec2(0.5f, 0));
    sheet->setPosition(kRunnerMadeAt);
    addNode(sheet, kZRunner);
    m_spRunner = sheet.get();
}

void PopupUpgradeTest::miniGameHeroMove() {
    if (!m_spRunner) return;
    m_spRunner->stopAllActions();
    const engine::Rect first = m_spRunner->getTextureRect();
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    // Eight cells, row by row, at 0.05 seconds each: one cycle lasts 0.4 seconds.
    for (int row = 0; row < kSheetRows; ++row) {
        for (int col = 0; col < kSheetCols; ++col) {
            const engine::Rect cell(first.size.width * static_cast<float>(col), first.size.height * static_cast<float>(row),
                                    first.size.width, first.size.height);
            if (auto frame = engine::SpriteFrame::create(m_spRunner->getTexture(), cell)) frames.push_back(frame);
        }
    }
    if (auto animation = engine::Animation::create(frames, kRunFrame)) {
        m_spRunner->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
}

// Walks to where the game now stands, then hands over to callBackMiniGameStartMoveNext(). The
// running animation is a separate action and goes on during the walk.
void PopupUpgradeTest::setStartMiniGameMoveNext() {
    if (!m_spRunner) return;
    const engine::Vec2 to(m_fTestColX[m_game.getCol()], lineY(m_game.getLine()));
    // An unchanged height means a walk along the line, about 0.17 seconds; otherwise the runner
    // crosses a rung in 0.44. The time does not depend on the distance.
    const float seconds = m_spRunner->getPositionY() == to.y ? kAlongSeconds : kAcrossSeconds;
    m_spRunner->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, to),
                                                   engine::CallFunc::create([this] { callBackMiniGameStartMoveNext(); })));
}

void PopupUpgradeTest::callBackMiniGameStartMoveNext() {
    // next() advances the game, so the walk that follows reads the new column and line.
    if (m_game.next() != LadderGame::Step::End) {
        setStartMiniGameMoveNext();
        return;
    }
    if (!m_spRunner) return;
    // Stops at 954 - 84 = 870, short of the result picture, on whichever line the runner ended.
    const engine::Vec2 end(kResultX - kResultGap, m_spRunner->getPositionY());
    m_spRunner->runAction(engine::Sequence::create(engine::MoveTo::create(kToResultSeconds, end),
                                                   engine::DelayTime::create(kResultPause),
                                                   engine::CallFunc::create([this] { callBackMiniGameStartEnd(); })));
}

void PopupUpgradeTest::callBackMiniGameStartEnd() {
    static const char* const kRevealed[] = {"SceneGameBonus/bonus_1_0.png", "SceneGameBonus/bonus_2_0.png",
                                            "SceneGameBonus/bonus_3_0.png"};
    // All results are revealed, not just the runner's. getResult() indexes the pictures, so it
    // must stay within 0 to 2.
    for (int g = 0; g < LadderGame::kLines; ++g) {
        engine::removeAndForget(m_spResult[g]);
        if (auto shown = engine::Sprite::create(kRevealed[m_game.getResult(g)])) {
            shown->setPosition(kResultX, lineY(g));
            addNode(shown, kZBack);
            m_spResult[g] = shown.get();
        }
    }
    // Set before either message opens, so that it holds whatever the result.
    m_hud.setCloseTestAfterMsg(true);
    ResourceMap* texts = ResourceMap::getInstance();
    GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer();
    // getLine() is the line reached at the end, not the one chosen: rungs may have moved the
    // runner.
    if (m_game.getResult(m_game.getLine()) != LadderGame::kDeserter) {
        m_hud.showMessagePopupWithPosAndTitle(true, texts->getPopupFindAwol(kLostTitle),
                                              texts->getPopupFindAwol(kLostText), kMessageAt);
        return;
    }
    UserOptions* options = UserOptions::getInstance();
    int passed = -1;
    // The lowest waiting type is taken, and only that one passes in a game; -1 means nobody waits.
    for (int type = 0; type < kTestedTypes && passed < 0; ++type) {
        if (options->getHeroNeedTest(type) > 0) passed = type;
    }
    int text = kNobodyWaitsText;
    if (passed >= 0) {
        engine::logDebug("=== TEST PASSED %d", passed);
        // Clears the whole count of this type, not just one soldier.
        options->setHeroNeedTest(passed, 0);
        if (menu) menu->refreshBtnState();
        // Type 13 gives text 3, 15 gives 5 and 17 gives 7; type 18 gives the shared text 8.
        text = passed >= kFirstNamedType && passed <= kLastNamedType ? kFirstNamedText + passed - kFirstNamedType
                                                                      : kOtherTypeText;
    }
    // With no soldier waiting the player is still told the deserter was caught; closing the
    // message ends the test as always, and nothing changes.
    m_hud.showMessagePopupWithPosAndTitle(true, texts->getPopupFindAwol(kFoundTitle), texts->getPopupFindAwol(text),
                                          kMessageAt);
    if (menu) menu->refreshHeroHiddenNeedTest();
}
