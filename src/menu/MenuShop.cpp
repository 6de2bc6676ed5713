// The item tab: timed boosts bought with choco; item 0 opens the plus-pack offer.
#include <cmath>

#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "state/DayStamp.h"
#include "world/FieldView.h"

using engine::Vec2;
using namespace menu;

namespace {

// Sells timed boosts and shows how long each one still runs. An item's time comes either from its
// own purchase or from the plus pack, and itemRunning and remainingTime hide that difference from
// the card and the click. A click is refused while the item runs; otherwise it pays, stores the
// time with a clock stamp and starts what must show on the field at once. The item number is also
// the card's row.
constexpr int kPlusPackItem = 0, kFireItem = 5, kHealItem = 8, kNightWorkItem = 10;
constexpr float kItemSeconds = 1800, kNightWorkSeconds = 7200;

// Items the first plus pack includes: they count down with the pack while it runs.
bool coveredByPlusPack(int item) {
    return (item == 1 || item == 4 || item == 7 || item == 10) && options()->getPlusPack() > 0;
}

bool itemRunning(int item) { return options()->getShopContinueTime(item) > 0 || coveredByPlusPack(item); }

// The pack's time wins over the item's own: with 600 seconds bought and 40000 left on the pack,
// the card shows the pack's.
float remainingTime(int item) {
    return coveredByPlusPack(item) ? options()->getPlusPack() : options()->getShopContinueTime(item);
}

}  // namespace

void GameMakeArmorLayer::refreshShopInfoByIndex(int item) {
    if (m_nTabType != kTabShop || item < 0 || item >= UserOptions::kShopItems || !m_spBox[item]) return;
    const int row = item;
    const Vec2 box = m_spBox[row]->getPosition();
    engine::removeAndForget(m_spBtn[row]);
    const bool plusPack = item == kPlusPackItem;
    m_spBtn[row] = addSprite(plusPack ? "SceneGameUI/plus_but.png" : "SceneGameUI/button_all.png",
                             Vec2(box.x, box.y + kButtonOffsetY), kZButton);
    // The plus pack has its own button sheet, whose picture starts at the top.
    setBtnCell(row, plusPack ? 0.0f : 200.0f);
    setPrice(row, LevelManager::getInstance()->getItemShopPrice(item));
    replacePriceIcon(row, "SceneGameUI/choco_icon.png");
    showPrice(row, !plusPack);
}

GameMakeArmorLayer::Look GameMakeArmorLayer::shopLook(int row) {
    if (row == kPlusPackItem) {
        // Free to open: no price, the "buy" caption on the pack's own button.
        showPrice(row, false);
        return {kBtnOff, kCapBuy};
    }
    if (itemRunning(row)) {
        showTimer(row, true);
        showPrice(row, false);
        setTimerText(row, remainingTime(row));
        return {kBtnOff, kCapTime};
    }
    showTimer(row, false);
    showPrice(row, true);
    setPrice(row, LevelManager::getInstance()->getItemShopPrice(row));
    // The button looks the same whatever the balance; a lack of choco shows only as a warning on
    // the click.
    return {kBtnChoco, kCapBuy};
}

void GameMakeArmorLayer::refreshShopRemainTime(int item) {
    if (m_nTabType != kTabShop || item < 0 || item >= UserOptions::kShopItems) return;
    setTimerText(item, remainingTime(item));
}

void GameMakeArmorLayer::setClickMenuShop(int item) {
    // Refusing a running item means its time can neither be extended nor be paid for twice.
    if (popupShowing() || item < 0 || item >= UserOptions::kShopItems || itemRunning(item)) return;
    const int price = LevelManager::getInstance()->getItemShopPrice(item);
    if (!options()->spend(Currency::Choco, price, [this] { warn(); }, PaymentRule::WholeUnits)) return;
    // Healing works at once and stores no time, so the item can be bought again right away.
    if (item == kHealItem) {
        if (m_gameLayer) m_gameLayer->setHeroHealingAll();
        return;
    }
    if (item == kPlusPackItem) {
        // The offer does not open while a scenario is running.
        if (!scenarioRunning() && m_gameUILayer) m_gameUILayer->showPopupPlusPack(true);
    } else {
        // One stamp serves both fields below, so day and second belong to the same moment.
        const DayStamp now = currentDayStamp();
        options()->setShopContinueTime(item, item == kNightWorkItem ? kNightWorkSeconds : kItemSeconds);
        options()->setShopContinueTime1(item, now.dayKey);
        options()->setShopContinueTime2(item, now.secondOfDay);
        // These two change the field immediately: the fire effect starts, and the soldiers' day
        // state is worked out again with night work on.
        if (item == kFireItem && m_gameLayer) m_gameLayer->addEffectFireMode();
        if (item == kNightWorkItem && m_gameLayer) m_gameLayer->refreshHeroByDayState();
    }
    refreshBtnState();
}
