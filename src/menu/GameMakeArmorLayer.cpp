/*
 * Fills a list of cards for one of six tabs and passes touches on their buttons to the open tab's
 * handler. setChangeTab() drops the old rows, builds the new ones and has refreshBtnState() set
 * their looks. A touch is a pair of calls, setClickBtnMenu() on press and setClickMenuEnd() on
 * release, joined by m_nSelectMenuIndex, which is -1 while nothing is held. update() runs the
 * timers and the delayed refresh.
 */
#include "menu/GameMakeArmorLayer.h"

#include "engine/app/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "hud/HudView.h"
#include "menu/MenuLayout.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"

using engine::Vec2;
using namespace menu;

namespace {

// Rows per tab, indexed by the tab number; setChangeTab() checks only the tab's range before
// reading it, so a further tab needs an entry here.
constexpr int kCardCount[] = {23, 4, 16, 14, 11, 10};
constexpr float kRefreshDelay = 1;

}  // namespace

engine::Ptr<GameMakeArmorLayer> GameMakeArmorLayer::create() {
    engine::Ptr<GameMakeArmorLayer> layer = engine::adopt(new GameMakeArmorLayer());
    return layer->init() ? layer : nullptr;
}

GameMakeArmorLayer::~GameMakeArmorLayer() {
    unscheduleUpdate();
    removeAllChildren(true);
    engine::logDebug("=====~GameMakeArmorLayer");
}

bool GameMakeArmorLayer::init() {
    if (!engine::Layer::init()) return false;
    m_nSelectMenuIndex = -1;
    for (int row = 0; row < kHeroRows; ++row) m_nHeroTypeByRow[row] = row;
    setChangeTab(kTabHeroes);
    scheduleUpdate();
    return true;
}

// The scene is wired and the starting army given by now: the open tab shows the real state.
void GameMakeArmorLayer::onEnter() {
    engine::Layer::onEnter();
    setChangeTab(m_nTabType);
}

void GameMakeArmorLayer::onExit() {
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void GameMakeArmorLayer::removeTowerSingles() {
    for (engine::Sprite*& side : m_spTowerSide) engine::removeAndForget(side);
    engine::removeAndForget(m_spTowerPriceTag);
}

void GameMakeArmorLayer::setChangeTab(int tab) {
    if (tab < kTabHeroes || tab > kTabInapp) return;
    removeTowerSingles();
    m_nTabType = tab;
    // Drops a button still held from the old tab: its release then goes to setClickMenuFree() and
    // cannot trigger a card of the new one.
    m_nSelectMenuIndex = -1;
    float x = 0;
    if (tab == kTabInapp) x = onKoreanDevice() ? menu::kInappScrollKorean : menu::kInappScroll;
    setPosition(x, getPositionY());

    // Every slot goes, also rows beyond the new count: nothing of the old tab lingers off-screen.
    removeAllRows();
    const int count = kCardCount[tab];
    for (int row = 0; row < count; ++row) {
        buildRow(row);
        switch (tab) {
        case kTabHeroes: refreshHeroInfoByIndex(row); break;
        case kTabTowers: refreshTowerInfoByIndex(row); break;
        case kTabQuests: refreshQuestInfoByIndex(row); break;
        case kTabMissions: refreshMissionInfoByIndex(row); break;
        case kTabShop: refreshShopInfoByIndex(row); break;
        default: refreshInappInfoByIndex(row); break;
        }
    }
    // Heroes and towers take a second pass over the whole list, which has to wait until every row
    // is built.
    if (tab == kTabHeroes) setChangeTabArmor(count);
    if (tab == kTabTowers) setChangeTower(count);
    // Set before refreshBtnState(), which loops up to this count; until here it still holds the
    // old tab's.
    m_nItemCnt = count;
    refreshBtnState();

    removeFreeColumn();
    if (tab == kTabInapp) buildFreeColumn();
    if (tab == kTabHeroes) refreshHeroReinForceState();
    if (tab == kTabTowers) {
        for (int side = 0; side < 2; ++side) {
            m_spTowerSide[side] = addSprite("SceneGameTowerIcon/side1.png", Vec2(0, kBoxY), kZBox);
            if (!m_spTowerSide[side]) continue;
            const float half = m_spTowerSide[side]->getContentSize().width / 2;
            // Puts each side piece flush with its edge of the 1184 wide screen: a 100 wide image
            // is centred at 50 on the left and at 1134, mirrored, on the right.
            m_spTowerSide[side]->setPositionX(side == 0 ? half : 1184 - half);
            m_spTowerSide[side]->setFlipX(side == 1);
        }
    }
}

void GameMakeArmorLayer::refreshBtnState() {
    if (m_nTabType == kTabInapp) {
        for (int row = 0; row < m_nItemCnt; ++row) {
            if (row != m_nSelectMenuIndex) inappLook(row);
        }
        return;
    }
    for (int row = 0; row < m_nItemCnt; ++row) {
        // The held row keeps its pressed look until the release clears the selection.
        if (row == m_nSelectMenuIndex) continue;
        if (m_nTabType == kTabTowers) {
            towerLook(row);
            placePriceIcon(row);
            continue;
        }
        Look look{kBtnOff, kCapNone};
        switch (m_nTabType) {
        case kTabHeroes: look = heroLook(row); break;
        case kTabQuests: look = questLook(row); break;
        case kTabMissions: look = missionLook(row); break;
        default: look = shopLook(row); break;
        }
        m_nBtnState[row] = look.state;
        if (!usesSideCells(row)) {
            setBtnCell(row, look.state == kBtnChoco ? 100.0f : look.state == kBtnCoin ? 200.0f : 0.0f);
        }
        setCaption(row, look.caption);
        placePriceIcon(row);
    }
}

// Only raises a flag: update() refreshes once a second of frame time has built up. Further
// requests in that second neither restart the wait nor add a refresh.
void GameMakeArmorLayer::refreshBtnStateBuffer() { m_bRefreshBtnState = true; }

bool GameMakeArmorLayer::popupShowing() const { return m_gameUILayer && m_gameUILayer->getPopupShowing(); }
bool GameMakeArmorLayer::scenarioRunning() const { return m_gameUILayer && m_gameUILayer->getScenarioState() != 0; }

void GameMakeArmorLayer::warn() {
    if (m_gameUILayer) m_gameUILayer->showWarnPopup(true, ResourceMap::getInstance()->getEventMsg(0, 5));
}

bool GameMakeArmorLayer::spendCoinOrChoco(double price, bool inChoco) {
    const Currency currency = inChoco ? Currency::Choco : Currency::Coin;
    if (!UserOptions::getInstance()->spend(currency, price, [this] { warn(); })) return false;
    return true;
}

int GameMakeArmorLayer::hitButton(Vec2 layerPoint) const {
    for (int row = 0; row < m_nItemCnt; ++row) {
        // From row 8 on, the in-app cards are touched on their icon instead of a button.
        const engine::Sprite* target = m_nTabType == kTabInapp && row >= 8 ? m_spIcon[row] : m_spBtn[row];
        if (target && target->boundingBox().containsPoint(layerPoint)) return row;
    }
    return -1;
}

int GameMakeArmorLayer::setClickBtnMenu(Vec2 point) {
    // Takes the scroll out of x: a touch at 500 with the layer at -300 is 800 in the layer.
    const int row = hitButton(Vec2(point.x - getPositionX(), point.y));
    if (row < 0) return -1;
    m_nSelectMenuIndex = row;
    applyPressedLook(row);
    return row;
}

void GameMakeArmorLayer::setClickMenuEnd(Vec2 point) {
    if (m_nSelectMenuIndex < 0) {
        setClickMenuFree(point);
        return;
    }
    // The order matters: setClickMenu() compares against the held row, and refreshBtnState() skips
    // that row, so the selection is cleared between the two.
    setClickMenu(point);
    m_nSelectMenuIndex = -1;
    refreshBtnState();
}

void GameMakeArmorLayer::setClickMenu(Vec2 point) {
    if (scenarioRunning()) return;
    const int row = hitButton(Vec2(point.x - getPositionX(), point.y));
    // The release counts only on the button that was pressed; sliding off it cancels the click.
    if (row < 0 || row != m_nSelectMenuIndex) return;
    switch (m_nTabType) {
    case kTabHeroes: setClickMenuArmor(row); break;
    case kTabTowers: setClickMenuTower(row); break;
    case kTabQuests: setClickMenuQuest(row); break;
    case kTabMissions: setClickMenuMission(row); break;
    case kTabShop: setClickMenuShop(row); break;
    default:
        engine::logDebug("=== CLICK IN APP");
        setClickMenuInapp(row);
        break;
    }
}

void GameMakeArmorLayer::update(float dt) {
    // Quest time stands still while a popup is up; the other timers run on.
    if (!popupShowing()) runCheckQuestTime(dt);
    runCheckMissionTime(dt);
    runCheckReinForce(dt);
    runCheckTowerFuel(dt);
    runCheckArmorTime(dt);
    if (!m_bRefreshBtnState) return;
    m_fRefreshBtnStateTime += dt;
    if (m_fRefreshBtnStateTime >= kRefreshDelay) {
        refreshBtnState();
        m_fRefreshBtnStateTime = 0;
        m_bRefreshBtnState = false;
    }
}
