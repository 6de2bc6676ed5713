/*
 * Ties the in-game HUD together: counters, clock, meters, tabs, popups, mini-games and story are
 * member objects, and many methods here only pass a call on to one of them. init builds the parts
 * and draws their first values, onEnter starts the per-frame update, and that update keeps copying
 * the current game state into the counters. setInitLast adds the first-game setup and the
 * refreshes that involve the field. The field and the card layer are separate objects that may be
 * absent, so they are tested before use. Touches go to m_router.
 */
#include "hud/GameUILayer.h"

#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "hud/HostAnswers.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/SoundSetting.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "world/FieldView.h"

namespace {

constexpr float kCurrencyY = 380;
constexpr float kCurrencyGap = 3;
// The story counts its cards a little narrower when it selects a tab.
constexpr float kStoryItemWidth = 164;
constexpr int kUpgradeTestLine = 21;

}  // namespace

// adopt takes over the new layer, so when init fails, returning null also lets go of the
// half-built object.
engine::Ptr<GameUILayer> GameUILayer::create() {
    engine::Ptr<GameUILayer> layer = engine::adopt(new GameUILayer());
    return layer->init() ? layer : nullptr;
}

// The body runs before the member objects are destroyed, so the update stops and the child nodes
// leave the tree while the popups, counters and tabs behind them still exist.
GameUILayer::~GameUILayer() {
    unscheduleUpdate();
    removeAllChildren(true);
    engine::logDebug("=====~GameUILayer");
}

bool GameUILayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    m_koreanDevice = engine::currentLanguage() == engine::Language::Korean;
    m_notes.message().setOnClose([this] { callBackMessagePopupClose(); });
    initMenu();
    // left is a running edge to which each init adds the room it took. If the coin counter takes
    // 100, the choco counter starts at 3 + 100 + 3 = 106.
    float left = kCurrencyGap;
    left += m_coin.init(this, "SceneGameUI/coin0.png", left, kCurrencyY) + kCurrencyGap;
    left += m_choco.init(this, "SceneGameUI/choco0.png", left, kCurrencyY) + kCurrencyGap;
    m_stone.init(this, "SceneGameUI/stone0.png", left, kCurrencyY);
    m_clock.init(this);
    m_meters.init(this);
    // The first values are drawn here, once the parts exist, because the per-frame update is not
    // scheduled before onEnter.
    refreshMenu();
    refreshCoin();
    refreshChoco();
    refreshStone();
    refreshPlayTime();
    refreshHamerCnt();
    setShowHammer(true);
    initPopupRoulette();
    initPopupBonusChoco();
    initPopupUpgradeTest();
    return true;
}

void GameUILayer::onEnter() {
    engine::Layer::onEnter();
    // Scheduled once the scene runs, so it comes after the menu's own update in the frame.
    scheduleUpdate();
}

void GameUILayer::update(float) { refreshCounters(); }

// Reads the state afresh on every update, so code that changes a balance or the day need not tell
// the HUD. refreshRemainSnowSize, refreshDayTypeIcon and refreshMapInfo are not called from here:
// the first needs a value from its caller.
void GameUILayer::refreshCounters() {
    refreshCoin();
    refreshChoco();
    refreshStone();
    refreshPlayTime();
    refreshDayCnt();
    refreshHamerCnt();
    refreshMovingSize();
    refreshHospital();
    refreshCriminal();
    refreshSpecialTime();
}

void GameUILayer::onExit() {
    // Hiding the list also moves its opening number on, so late list and icon replies change
    // nothing. It comes before the purge, so that pictures only the list was using can count as
    // unused.
    m_crossPromotion.hide();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    setTouchEnabled(false);
    engine::Layer::onExit();
}

// Despite its name the value is a number of cards times the width of one; without a card layer it
// is 0. It has to be worked out again when the number of cards changes.
void GameUILayer::setItemMaxHeight() {
    m_fItemMaxHeight = m_makeArmorLayer ? static_cast<float>(m_makeArmorLayer->getItemCnt()) * kMenuItemWidth : 0;
}

void GameUILayer::setInitLast() {
    UserOptions* options = UserOptions::getInstance();
    options->setRunEnough(true);
    engine::logDebug("======= GameUILayer setInitLast");
    // State 0 marks a game whose story has not begun. Setting it to 5 first keeps a later call
    // from resetting the heroes. The levels and counts are written after setScenarioDay1Make3Hero,
    // so these values stand whatever that step stored: three of hero 0 and two of hero 1.
    if (options->getScenarioState(0) == 0) {
        options->setScenarioState(0, 5);
        setScenarioDay1Make3Hero();
        options->setHeroLv(0, 1);
        options->setHeroLv(1, 1);
        options->setHeroCnt(0, 3);
        options->setHeroCnt(1, 2);
    }
    refreshMovingSize();
    refreshCriminal();
    refreshHospital();
    if (m_gameLayer) m_gameLayer->refreshHeroByDayState();
    refreshDayCnt();
    if (m_gameLayer) m_gameLayer->setLoadSnowMoved();
    showStoreNotice();
    engine::logDebug("======= GameUILayer setInitLast END");
}

// ---- tabs and buttons -----------------------------------------------------------------------

void GameUILayer::initMenu() {
    HudTabs::Callbacks callbacks;
    callbacks.tab = [this](int tab) { callBackMenu(tab); };
    callbacks.pause = [this] { callBackMenuPause(); };
    callbacks.map = [this] { callBackMenuShowMap(); };
    m_tabs.initMenu(this, std::move(callbacks));
}

void GameUILayer::refreshMenu() { refreshMenuIndex(); }
void GameUILayer::refreshMenuIndex() { m_tabs.refreshMenuIndex(m_nMenuIndex); }

void GameUILayer::callBackMenu(int tab) {
    // Indexed by tab, so the order matters: tab 0 runs callBackMenu1 and tab 5 runs callBackMenu6.
    // If kTabCount grows without a new entry here, the extra slots are null member pointers that
    // pass the range check below.
    static void (GameUILayer::*const kButtons[HudTabs::kTabCount])() = {
        &GameUILayer::callBackMenu1, &GameUILayer::callBackMenu2, &GameUILayer::callBackMenu3,
        &GameUILayer::callBackMenu4, &GameUILayer::callBackMenu5, &GameUILayer::callBackMenu6,
    };
    if (tab >= 0 && tab < HudTabs::kTabCount) (this->*kButtons[tab])();
}

void GameUILayer::selectTab(int tab, float itemWidth) {
    m_nMenuIndex = tab;
    refreshMenu();
    // Without a card layer the tab is still remembered and drawn, but the old extent stays.
    if (!m_makeArmorLayer) return;
    // The layer has to change tab before it is asked for its count, or the extent would be that of
    // the tab being left.
    m_makeArmorLayer->setChangeTab(tab);
    m_fItemMaxHeight = static_cast<float>(m_makeArmorLayer->getItemCnt()) * itemWidth;
}

void GameUILayer::callBackMenu1() {
    // While a popup is showing, the tap is dropped before anything changes, and without the click
    // sound. The other tab buttons and pause keep the same rule.
    if (getPopupShowing()) return;
    selectTab(0, kMenuItemWidth);
    playClick();
}
void GameUILayer::callBackMenu2() {
    if (getPopupShowing()) return;
    selectTab(1, kMenuItemWidth);
    playClick();
}
void GameUILayer::callBackMenu3() {
    if (getPopupShowing()) return;
    selectTab(2, kMenuItemWidth);
    playClick();
}
void GameUILayer::callBackMenu4() {
    if (getPopupShowing()) return;
    engine::logDebug("=== 4");
    selectTab(3, kMenuItemWidth);
    playClick();
}
void GameUILayer::callBackMenu5() {
    if (getPopupShowing()) return;
    selectTab(4, kMenuItemWidth);
    playClick();
}
void GameUILayer::callBackMenu6() {
    if (getPopupShowing()) return;
    selectTab(5, kMenuItemWidth);
    playClick();
}

// Makes no popup check and no sound, unlike the tab buttons, so the story can switch tabs while a
// popup is up. Ten cards give an extent of 10 * 164 = 1640.
void GameUILayer::selectTabForStory(int tab) { selectTab(tab, kStoryItemWidth); }

void GameUILayer::callBackMenuPause() {
    if (getPopupShowing()) return;
    showResumePopup(true);
    playClick();
}

// Does not test getPopupShowing as the tabs and pause do; the request goes straight to the map
// popup.
void GameUILayer::callBackMenuShowMap() {
    playClick();
    showPopupMapInfo(true);
}

void GameUILayer::showTabMenu(bool show) { m_tabs.showTabMenu(show); }

void GameUILayer::playClick() const { playGameEffect("sound/click.mp3"); }

// ---- counters -------------------------------------------------------------------------------

void GameUILayer::refreshCoin() { m_coin.show(UserOptions::getInstance()->getCoin()); }
void GameUILayer::refreshChoco() { m_choco.show(UserOptions::getInstance()->getChoco()); }
void GameUILayer::refreshStone() { m_stone.show(UserOptions::getInstance()->getReinForece()); }
void GameUILayer::refreshPlayTime() { m_clock.refreshPlayTime(); }
void GameUILayer::refreshDayCnt() { m_clock.refreshDayCnt(); }
void GameUILayer::refreshDayTypeIcon() { m_clock.refreshDayTypeIcon(); }
void GameUILayer::refreshHamerCnt() { m_meters.refreshHamerCnt(); }
void GameUILayer::setShowHammer(bool show) { m_meters.setShowHammer(show); }
void GameUILayer::refreshRemainSnowSize(float panelsLeft) { m_meters.refreshRemainSnowSize(panelsLeft); }
void GameUILayer::refreshMovingSize() { m_meters.refreshMovingSize(); }
void GameUILayer::refreshHospital() { m_meters.refreshHospital(); }
void GameUILayer::refreshCriminal() { m_meters.refreshCriminal(); }
void GameUILayer::refreshSpecialTime() { m_special.refreshSpecialTime(); }
void GameUILayer::refreshMapInfo() { m_mapInfo.refreshMapInfo(); }

// ---- popups -----------------------------------------------------------------------------------

void GameUILayer::showExitYnPopup(bool show) { m_exit.show(show); }

// An open popup gets the key first; the exit question comes up only when m_popups reports that
// nothing took it.
void GameUILayer::answerBackKey() {
    if (!m_popups.answerBackKey()) showExitYnPopup(true);
}
void GameUILayer::showOfferWall(int wall) { HostAnswers::showOfferWall(*this, wall); }
void GameUILayer::showSavePopup(bool show) { m_save.show(show); }
void GameUILayer::showAdYnPopup(bool show) {
    m_night.show(show);
    // Either answer to the night question ends the first night's story.
    if (!show) m_story.setState(0);
}
void GameUILayer::showResumePopup(bool show) { m_pause.show(show); }
void GameUILayer::showMessagePopup(bool show, const std::string& text) {
    showMessagePopupWithPos(show, text, HudNote::kMessageAt);
}
// The plain, placed and titled messages share one message popup, so the close callback set in init
// serves all three.
void GameUILayer::showMessagePopupWithPos(bool show, const std::string& text, engine::Vec2 at) {
    m_notes.message().show(show, text, at);
}
void GameUILayer::showMessagePopupWithPosAndTitle(bool show, const std::string& title, const std::string& text,
                                                  engine::Vec2 at) {
    m_notes.message().show(show, text, at, title);
}
void GameUILayer::showWarnPopup(bool show, const std::string& text) { m_notes.warning().show(show, text); }
void GameUILayer::showNoticePopup(bool show, const std::string& text) { m_notes.notice().show(show, text); }

void GameUILayer::callBackMessagePopupClose() {
    playClick();
    // Each flag is cleared before its popup call, so a message closed later does not repeat the
    // step. Closing comes before opening: with both flags set, the test is hidden and then shown
    // anew, where the other order would leave it hidden.
    if (m_bCloseTestAfterMsg) {
        m_bCloseTestAfterMsg = false;
        showPopupUpgradeTest(false);
    }
    if (m_bOpenTestAfterMsg) {
        m_bOpenTestAfterMsg = false;
        showPopupUpgradeTest(true);
    }
}
void GameUILayer::showPopupFaceBookLike(bool show, int kind) { m_review.show(show, kind); }
void GameUILayer::showPopupDownGame(bool show) { m_downGame.show(show); }
void GameUILayer::showPopupMsgWithUpgradeTest(bool show) {
    // The flag goes up before the message appears, and callBackMessagePopupClose opens the upgrade
    // test once the player has closed it. Calling this with false leaves the flag as it is, so a
    // test already promised still opens at the next close.
    if (show) m_bOpenTestAfterMsg = true;
    showMessagePopup(show, ResourceMap::getInstance()->getScenarioDay2_12(kUpgradeTestLine));
}
void GameUILayer::showPopupTip(bool show) { m_tip.show(show); }
void GameUILayer::showPopupRelife(bool show) { m_relife.show(show); }
void GameUILayer::shopEventPopup(bool show, int kind) { m_dayEvent.show(show, kind); }
void GameUILayer::showItemBoxPopup(bool show) { m_itemBox.show(show); }
void GameUILayer::showSpecialPopup(bool show, int kind) { m_special.show(show, kind); }
void GameUILayer::showPopupMapInfo(bool show) { m_mapInfo.show(show); }
void GameUILayer::showPopupReinforce(bool show) { m_reinforce.show(show); }
void GameUILayer::showPopupPlusPack(bool show) { m_plusPack.show(show); }
void GameUILayer::showPopupRoulette(bool show) { m_roulette.showPopupRoulette(show); }
void GameUILayer::showPopupBonusChoco(bool show) { m_chocoRace.showPopupBonusChoco(show); }
void GameUILayer::showPopupUpgradeTest(bool show) { m_upgradeTest.showPopupUpgradeTest(show); }
void GameUILayer::showPopupInit(bool show) { m_startOver.show(show); }
void GameUILayer::setCheckClickReinforce(engine::Vec2 location) { m_reinforce.setCheckClickReinforce(location); }

const PopupBase* GameUILayer::getPopup(HudPopups::Flag flag) const { return m_popups.up(flag); }

// ---- mini-games -------------------------------------------------------------------------------

void GameUILayer::initPopupRoulette() { m_roulette.initPopupRoulette(); }
void GameUILayer::refreshPopupRouletteChoco() { m_roulette.refreshPopupRouletteChoco(); }
void GameUILayer::refreshPopupRouletteCnt() { m_roulette.refreshPopupRouletteCnt(); }
void GameUILayer::callBackPopupRouletteStart() { m_roulette.callBackPopupRouletteStart(); }
void GameUILayer::callBackPopupRouletteClose() { m_roulette.callBackPopupRouletteClose(); }
void GameUILayer::initPopupBonusChoco() { m_chocoRace.initPopupBonusChoco(); }
void GameUILayer::refreshPopupBonusChoco() { m_chocoRace.refreshPopupBonusChoco(); }
void GameUILayer::callBackPopupBonusChocoStart() { m_chocoRace.callBackPopupBonusChocoStart(); }
void GameUILayer::callBackPopupBonusChocoExit() { m_chocoRace.callBackPopupBonusChocoExit(); }
void GameUILayer::initPopupUpgradeTest() { m_upgradeTest.initPopupUpgradeTest(); }
// The buttons count from 1 and the popup from 0, so choice 1 passes 0 and choice 4 passes 3.
void GameUILayer::callBackPopupMiniGameChoice1() { m_upgradeTest.callBackPopupMiniGameChoice(0); }
void GameUILayer::callBackPopupMiniGameChoice2() { m_upgradeTest.callBackPopupMiniGameChoice(1); }
void GameUILayer::callBackPopupMiniGameChoice3() { m_upgradeTest.callBackPopupMiniGameChoice(2); }
void GameUILayer::callBackPopupMiniGameChoice4() { m_upgradeTest.callBackPopupMiniGameChoice(3); }
void GameUILayer::callBackPopupMiniGameChoiceClose() { m_upgradeTest.callBackPopupMiniGameChoiceClose(); }
void GameUILayer::startMiniGameWithNum(int line) { m_upgradeTest.startMiniGameWithNum(line); }
void GameUILayer::setShootBonusChoco(engine::Vec2 from, engine::Vec2 to, clock_t began) {
    m_chocoRace.setShootBonusChoco(from, to, began);
}

// ---- story ------------------------------------------------------------------------------------

void GameUILayer::setScenarioDay1Make3Hero() { m_story.setScenarioDay1Make3Hero(); }
void GameUILayer::showScenarioPopup(bool show) { m_story.showScenarioPopup(show); }
void GameUILayer::refreshScenarioDay1Sun() { m_story.refreshScenarioDay1Sun(); }
void GameUILayer::refreshScenarioDay1Dark() { m_story.refreshScenarioDay1Dark(); }
void GameUILayer::setScenarioDay1Dark() { m_story.setScenarioDay1Dark(); }
void GameUILayer::setScenarioDay1Sun() { m_story.setScenarioDay1Sun(); }
// Days 2 to 12 share one story step and differ only in the number passed, as if setScenarioDay(k)
// had been called. Day 1 has separate sun and dark steps instead.
void GameUILayer::setScenarioDay2() { m_story.setScenarioDay(2); }
void GameUILayer::setScenarioDay3() { m_story.setScenarioDay(3); }
void GameUILayer::setScenarioDay4() { m_story.setScenarioDay(4); }
void GameUILayer::setScenarioDay5() { m_story.setScenarioDay(5); }
void GameUILayer::setScenarioDay6() { m_story.setScenarioDay(6); }
void GameUILayer::setScenarioDay7() { m_story.setScenarioDay(7); }
void GameUILayer::setScenarioDay8() { m_story.setScenarioDay(8); }
void GameUILayer::setScenarioDay9() { m_story.setScenarioDay(9); }
void GameUILayer::setScenarioDay10() { m_story.setScenarioDay(10); }
void GameUILayer::setScenarioDay11() { m_story.setScenarioDay(11); }
void GameUILayer::setScenarioDay12() { m_story.setScenarioDay(12); }
void GameUILayer::setScenarioDay(int k) { m_story.setScenarioDay(k); }
void GameUILayer::setScenarioNext() { m_story.setScenarioNext(); }

// ---- the end of the campaign --------------------------------------------------------------------

void GameUILayer::addEffectEnding() { m_ending.addEffectEnding(this, [this] { callBackGameEnd(); }); }
// Reached through the callback that addEffectEnding hands to m_ending. The field pointer is passed
// on untested, so the ending has to cope with a HUD that has no field.
void GameUILayer::callBackGameEnd() { m_ending.callBackGameEnd(m_gameLayer); }

// ---- timers -------------------------------------------------------------------------------------

// The plus packs, the roulette and the chocolate race keep their timers in their own popups.
void GameUILayer::runCheckPlusPack(float) { m_plusPack.runCheckPlusPack(); }
// The elapsed time is dropped for both plus pack checks, while the roulette, race, relife and tip
// checks receive it.
void GameUILayer::runCheckPlusPack2(float) { m_plusPack.runCheckPlusPack2(); }
void GameUILayer::runcheckRoulette(float dt) { m_roulette.runcheckRoulette(dt); }
void GameUILayer::runcheckBonusChoco(float dt) { m_chocoRace.runcheckBonusChoco(dt); }
void GameUILayer::refreshPlusPack() { m_plusPack.refreshPlusPack(); }
void GameUILayer::runCheckRelife(float dt) { m_relife.runCheck(dt); }
void GameUILayer::runCheckTip(float dt) { m_tip.runCheck(dt); }

// ---- touches ------------------------------------------------------------------------------------

void GameUILayer::onTouchesBegan(const engine::TouchSet& touches) {
    if (!touches.empty()) m_router.began(touches.front()->getLocation());
}
// Only the first touch of a set is followed: with two fingers in one event, the second is ignored.
// An empty set is skipped, because front() on it would be undefined.
void GameUILayer::onTouchesMoved(const engine::TouchSet& touches) {
    if (!touches.empty()) m_router.moved(touches.front()->getLocation());
}
void GameUILayer::onTouchesEnded(const engine::TouchSet& touches) {
    if (!touches.empty()) m_router.ended(touches.front()->getLocation());
}
// Passes no position, so the router has to end the gesture from what it already knows.
void GameUILayer::onTouchesCancelled(const engine::TouchSet&) { m_router.cancelled(); }
