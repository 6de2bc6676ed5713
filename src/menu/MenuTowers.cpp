// The tower tab: towers bought (through the store, or for stones on Korean devices), selected,
// upgraded with stones and refuelled; the selected tower burns fuel and refills when it runs dry.
#include <algorithm>
#include <cstdio>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "platform/NativeUtils.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"
#include "world/FieldView.h"

using engine::Vec2;
using namespace menu;

namespace {

// At this rate a tank of 200 lasts 40 seconds.
constexpr float kFuelBurnPerSecond = 5;
constexpr double kKoreanTowerStones = 450;
constexpr int kStoneTower = 1;
constexpr float kRefillFontSize = 24;

LevelManager* levels() { return LevelManager::getInstance(); }

// Capacity follows the tower's current level, so the same stored fuel is a smaller share after an
// upgrade that enlarges the tank.
float capacity(int tower) { return static_cast<float>(levels()->getTowerFuel(tower, options()->getTowerLv(tower))); }

// Percentage for the bar: 150 of 200 gives 75. A capacity of zero gives 0 instead of a division by
// zero, and stored fuel above capacity is held at 100.
float fuelPercent(int tower) {
    const float cap = capacity(tower);
    return cap > 0 ? std::min(options()->getTowerFuel(tower) / cap * 100, 100.0f) : 0.0f;
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// Replaces the row's button and sets price and state from the tower's level. towerLook also writes
// m_nBtnState and the button cell, by its own rules, so whichever runs last decides them.
void GameMakeArmorLayer::refreshTowerInfoByIndex(int tower) {
    if (m_nTabType != kTabTowers || tower < 0 || tower >= UserOptions::kTowers || !m_spBox[tower]) return;
    const int row = tower;
    const int level = options()->getTowerLv(tower);
    if (m_numLv[row]) m_numLv[row]->setNum(level);
    const Vec2 box = m_spBox[row]->getPosition();
    engine::removeAndForget(m_spBtn[row]);
    m_spBtn[row] = addSprite("SceneGameUI/tower_but.png", Vec2(box.x, box.y + kButtonOffsetY), kZButton);
    double price = 0;
    // An unowned tower keeps this zero price; the upgrade cost is asked only from level 1 up.
    if (level < 1) {
        setBtnCell(row, 200);
        m_nBtnState[row] = kBtnOff;
    } else {
        price = levels()->getTowerUpgradeCost(tower, level);
        setBtnCell(row, 100);
        m_nBtnState[row] = options()->getReinForece() >= price ? kBtnChoco : kBtnOff;
    }
    setPrice(row, price);
    replacePriceIcon(row, "SceneGameUI/stone.png");
}

void GameMakeArmorLayer::refreshTowerState(int tower) {
    if (m_nTabType != kTabTowers || tower < 0 || tower >= UserOptions::kTowers) return;
    const int row = tower;
    const int level = options()->getTowerLv(tower);
    // The order fuel, power, speed, reload must match the first index of m_numStat.
    const double stats[kStats] = {levels()->getTowerFuel(tower, level), levels()->getTowerPower(tower, level),
                                  levels()->getTowerSpeed(tower, level), levels()->getTowerReload(tower)};
    for (int k = 0; k < kStats; ++k) {
        if (m_numStat[k][row]) m_numStat[k][row]->setNum(stats[k]);
    }
    if (m_progress[row]) m_progress[row]->setCur(fuelPercent(tower));
}

// Adds the widgets that hang on each row's icon and box, so both must exist already; a row lacking
// either is skipped and keeps no bar or labels. The later refreshes test these pointers for null
// for that reason.
void GameMakeArmorLayer::setChangeTower(int count) {
    for (int row = 0; row < count && row < UserOptions::kTowers; ++row) {
        if (!m_spIcon[row] || !m_spBox[row]) continue;
        const Vec2 icon = m_spIcon[row]->getPosition();
        const Vec2 box = m_spBox[row]->getPosition();
        if (auto bar = Progress::create("SceneGameUI/tower_fuelbar.png")) {
            bar->setPosition(box.x, box.y - 36);
            // The scale is 100 because setCur is given percentages throughout.
            bar->initProgress(100);
            addChild(bar, kZNumber);
            m_progress[row] = bar.get();
        }
        m_spFuelTime[row] = addSprite("SceneGameTower/tower_fueltime.png", icon, kZCaption);
        m_spEquipped[row] = addSprite("SceneGameUI/equipped.png", Vec2(icon.x, icon.y + 55), kZCaption);
        // The text is a placeholder; runCheckTowerFuel overwrites it with the countdown while a
        // refill runs.
        if (auto label = engine::Label::create("TEST", kFont, kRefillFontSize, engine::Size(240, 140),
                                               engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
            // On the fuel-time plate, whose dark face keeps the white digits readable.
            label->setPosition(icon);
            addChild(label, kZCaption);
            m_lbRefill[row] = label.get();
        }
        refreshTowerState(row);
    }
    // The tag is added only while the tower is unowned; setClickMenuTower removes it on purchase.
    if (onKoreanDevice() && options()->getTowerLv(kStoneTower) < 1) {
        m_spTowerPriceTag = addSprite("SceneGameTowerIcon/1200.png", Vec2(526, 83), kZCaption);
    }
}

// Works from three facts: owned, selected, refilling. Later steps overrule earlier ones: an owned
// tower gets price and caption, then loses both if it is not selected or is refilling.
void GameMakeArmorLayer::towerLook(int row) {
    const int level = options()->getTowerLv(row);
    const bool owned = level >= 1;
    const bool selected = options()->getSelectTower() == row;
    const bool refilling = options()->getTowerFuelRefillTime(row) > 0;
    // kBtnChoco stands for "not owned" here: owned towers always leave it for kBtnCoin or kBtnOff,
    // and the cell choice below relies on that.
    int state = kBtnChoco;
    int caption = kCapNone;
    showPrice(row, owned);
    if (owned) {
        state = options()->getReinForece() >= levels()->getTowerUpgradeCost(row, level) ? kBtnCoin : kBtnOff;
        caption = kCapUpgrade;
    }
    setShown(m_spEquipped[row], selected);
    if (!selected) {
        showPrice(row, false);
        caption = kCapNone;
    }
    setShown(m_spFuelTime[row], refilling);
    setShown(m_lbRefill[row], refilling);
    if (refilling) {
        showPrice(row, false);
        caption = kCapNone;
    }
    float cellY = 0;
    if (state != kBtnChoco) {
        // Refilling outranks selection. An owned tower that is not refilling shows cell 50 when
        // unselected, 150 when selected and affordable, 250 when selected and too dear.
        if (refilling) cellY = onKoreanDevice() ? 400.0f : 350.0f;
        else if (!selected) cellY = 50;
        else cellY = state == kBtnCoin ? 150.0f : 250.0f;
    } else if (row == kStoneTower && onKoreanDevice()) {
        cellY = 300;
    }
    m_nBtnState[row] = state;
    setBtnCell(row, cellY);
    setCaption(row, caption);
}

void GameMakeArmorLayer::selectTower(int tower) {
    options()->setSelectTower(tower);
    if (m_gameLayer) m_gameLayer->setTowerMoveMode();
}

// What a tap does depends on the tower. An owned one that is refilling is filled at once, the
// selected one is upgraded, and another is just selected, so upgrading it takes a second tap. An
// unowned one is bought with stones or through the store.
void GameMakeArmorLayer::setClickMenuTower(int tower) {
    if (popupShowing() || tower < 0 || tower >= UserOptions::kTowers) return;
    const int level = options()->getTowerLv(tower);
    if (level >= 1) {
        if (options()->getTowerFuelRefillTime(tower) > 0) {
            options()->setTowerFuelRefillTime(tower, 0);
            options()->setTowerFuel(tower, static_cast<float>(levels()->getTowerFuel(tower, level)));
            options()->setTowerReloadWait(tower, static_cast<float>(levels()->getTowerReload(tower)));
            NativeUtils::showChartboost();
        } else if (options()->getSelectTower() == tower) {
            const double cost = levels()->getTowerUpgradeCost(tower, level);
            // A refused payment returns before level, fuel or selection change.
            if (!options()->spend(Currency::Stone, cost, [this] { warn(); })) return;
            options()->setTowerLv(tower, level + 1);
            // The local level still holds the old value, so the tank is filled to the capacity of
            // level + 1.
            options()->setTowerFuel(tower, static_cast<float>(levels()->getTowerFuel(tower, level + 1)));
        }
        selectTower(tower);
    } else if (tower == kStoneTower && onKoreanDevice()) {
        if (!options()->spend(Currency::Stone, kKoreanTowerStones, [this] { warn(); })) return;
        engine::removeAndForget(m_spTowerPriceTag);
        options()->setTowerLv(tower, 1);
        options()->setTowerFuel(tower, static_cast<float>(levels()->getTowerFuel(tower, 1)));
        selectTower(tower);
    } else if (tower >= 1) {
        // Tower 2 asks for product 10. No level is raised here, as the grant comes through
        // setBuyItem once the purchase is reported.
        setClickMenuInappAdd(tower + 8);
    }
    refreshTowerInfoByIndex(tower);
    refreshTowerState(tower);
    refreshBtnState();
}

// Burning and refilling go on whichever tab is open; only the drawing depends on it. Just the
// selected tower burns, while every tower with time left refills.
void GameMakeArmorLayer::runCheckTowerFuel(float dt) {
    const bool shown = m_nTabType == kTabTowers;
    const int selected = options()->getSelectTower();
    // Requiring fuel above zero makes running dry happen once; an empty tower would otherwise
    // restart its refill time on every call.
    if (selected >= 0 && selected < UserOptions::kTowers && options()->getTowerFuel(selected) > 0) {
        const float fuel = std::max(options()->getTowerFuel(selected) - kFuelBurnPerSecond * dt, 0.0f);
        options()->setTowerFuel(selected, fuel);
        if (fuel <= 0) {
            // The loop below already takes dt off this new time in the same call.
            options()->setTowerFuelRefillTime(selected, levels()->getTowerRefillTime(selected));
            refreshBtnState();
            if (m_gameLayer) m_gameLayer->setTowerMoveMode();
        }
        if (shown && m_progress[selected]) m_progress[selected]->setCur(fuelPercent(selected));
    }
    bool refilled = false;
    for (int tower = 0; tower < UserOptions::kTowers; ++tower) {
        float refill = options()->getTowerFuelRefillTime(tower);
        if (refill <= 0) continue;
        refill = std::max(refill - dt, 0.0f);
        options()->setTowerFuelRefillTime(tower, refill);
        if (shown && m_lbRefill[tower]) {
            // Fractions are dropped: 125.7 seconds left reads 02:05.
            const int whole = static_cast<int>(refill);
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
            m_lbRefill[tower]->setString(text);
        }
        if (refill <= 0) {
            // Stored fuel is filled in one step when the time ends; until then only the bar
            // climbs.
            options()->setTowerFuel(tower, capacity(tower));
            if (shown && m_progress[tower]) m_progress[tower]->setCur(100);
            refilled = true;
        } else if (shown && m_progress[tower]) {
            // With 15 of 60 seconds left the bar stands at 75. The lower bound covers a remaining
            // time longer than the tower's full refill time.
            m_progress[tower]->setCur(std::max((1 - refill / levels()->getTowerRefillTime(tower)) * 100, 0.0f));
        }
    }
    // Done after the loop, so several towers finishing together cause one refresh.
    if (refilled) refreshBtnState();
}
