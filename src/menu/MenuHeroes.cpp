// The soldier tab: recruiting at every tenth level, upgrades in between, stone soldiers rented for
// half an hour, and timed reinforcements.
#include <algorithm>
#include <cstdio>

#include "engine/app/Log.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "text/ResourceMap.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"
#include "state/DayStamp.h"
#include "world/FieldView.h"
#include "state/HeroTable.h"

using engine::Vec2;
using namespace menu;

namespace {

// Prices, locks, sells and times the soldier cards, keeping progress in options() and reading
// balance figures from levels(). Rows map to soldier types through m_nHeroTypeByRow, while the
// rental timers and reinforcement badges use the type number itself as the row. A click passes the
// lock check, pays, writes the new level and count, and then redraws from the stored values. The
// runCheck methods count time down and put a card back when its time is up. Most drawing stops
// early unless the soldier tab is open, because the row arrays for buttons, prices and numbers are
// shared with the other tabs.
constexpr float kRentalSeconds = 1800;
// Full scale of the reinforcement bar, not the length granted: that comes from levels() by kind.
constexpr float kReinforceSeconds = 1800;
constexpr float kLockedFontSize = 18.2f;
// A locked card's note sits on the grey button: black reads there, yellow and red did not.
constexpr engine::Color3B kLockedDayInk{0, 0, 0};
constexpr engine::Color3B kLockedTestInk{0, 0, 0};

LevelManager* levels() { return LevelManager::getInstance(); }

bool isStoneSoldier(int type) { return heroHas(type, kHeroRented); }
bool isCoinRecruit(int type) { return heroHas(type, kHeroCoinRecruit); }

// Recruiting happens at every tenth level while the total stays below the maximum.
bool isRecruitStep(int type) {
    // Level 0 counts as a tenth level, so the first purchase is a recruit. A recruit also raises
    // the level, so after level 10 the steps 11 to 19 are upgrades. At level 20 with the total
    // already at the maximum, the step is sold as an ordinary upgrade instead.
    return options()->getHeroLv(type) % 10 == 0 && options()->getHeroAllCnt(type) < levels()->getHeroMax(type);
}

struct Price {
    double amount = 0;
    Currency currency = Currency::Coin;
};

// The order of the tests decides the currency. Ordinary steps cost coins even for stone soldiers,
// and a coin recruit pays the same upgrade price at a recruiting step. Only then do stone soldiers
// cost stones, by type alone, and the rest choco, by type and level.
Price heroPrice(int type) {
    const int level = options()->getHeroLv(type);
    if (!isRecruitStep(type)) return {levels()->getHeroUpgradePrice(type, level), Currency::Coin};
    if (isCoinRecruit(type)) return {levels()->getHeroUpgradePrice(type, level), Currency::Coin};
    if (isStoneSoldier(type)) return {levels()->getHeroReinForeStone(type), Currency::Stone};
    return {levels()->getHeroBuyChocoPriceWithLv(type, level), Currency::Choco};
}

const char* priceIconFile(Currency currency) {
    if (currency == Currency::Choco) return "SceneGameUI/choco_icon.png";
    if (currency == Currency::Stone) return "SceneGameUI/stone.png";
    return "SceneGameUI/coin2.png";
}

}  // namespace

// A pending test locks the card whatever the day. Otherwise it opens one day count early: with an
// enabling day of 5 it is locked at counts 0 to 3 and open at 4.
bool GameMakeArmorLayer::isHeroLocked(int type) const {
    return options()->getHeroNeedTest(type) > 0 ||
           options()->getPlayTimeDayCnt() < levels()->getHeroEnableDayCnt(type) - 1;
}

bool GameMakeArmorLayer::isReinforceable(int type) const {
    return !heroHas(type, kHeroNotReinforced) && options()->getHeroAllCnt(type) > 0;
}

// Adds the "count / maximum" numbers under the icons. The icons and m_nHeroTypeByRow must be set
// before this, since positions and maximums come from them, and rows without an icon are skipped.
void GameMakeArmorLayer::setChangeTabArmor(int count) {
    for (int row = 0; row < count && row < kHeroRows; ++row) {
        if (!m_spIcon[row]) continue;
        const Vec2 icon = m_spIcon[row]->getPosition();
        m_spCntSlash[row] = addSprite("SceneGameUI/bnum_2428_s.png", Vec2(icon.x, icon.y - 51), kZNumber);
        // If the slash picture could not be made, its intended position still places both numbers.
        const Vec2 slash = m_spCntSlash[row] ? m_spCntSlash[row]->getPosition() : Vec2(icon.x, icon.y - 51);
        if (auto cnt = engine::LabelAtlas::create("00", "SceneGameUINum/bnum_2428.png", 24, 28, '0')) {
            cnt->setPosition(slash.x - 62, slash.y - 14);
            addChild(cnt, kZNumber);
            m_numCnt[row] = cnt.get();
        }
        if (auto max = engine::LabelAtlas::create("00", "SceneGameUINum/bnum_2428.png", 24, 28, '0')) {
            max->setPosition(slash.x + 14, slash.y - 14);
            addChild(max, kZNumber);
            m_numMax[row] = max.get();
        }
        char text[16];
        std::snprintf(text, sizeof text, "%02d", levels()->getHeroMax(m_nHeroTypeByRow[row]));
        if (m_numMax[row]) m_numMax[row]->setString(text);
        refreshHeroState(row);
    }
    // The counts still read "00" at this point; this fills in the real ones.
    refreshHeroCnt();
    refreshHeroHiddenNeedTest();
}

void GameMakeArmorLayer::refreshHeroInfo() {
    for (int row = 0; row < kHeroRows; ++row) refreshHeroInfoByIndex(row);
}

// Redraws a card's level, button, price and coin tag from the stored values. The button is created
// anew with a default cell, so clicks and rental expiry call refreshBtnState afterwards to give it
// its proper look.
void GameMakeArmorLayer::refreshHeroInfoByIndex(int row) {
    // The box is the anchor for what is placed below, so a row without one cannot be drawn.
    if (m_nTabType != kTabHeroes || row < 0 || row >= kHeroRows || !m_spBox[row]) return;
    const int type = m_nHeroTypeByRow[row];
    const int level = options()->getHeroLv(type);
    // Rented soldiers show a fixed 999 in place of their stored level.
    if (m_numLv[row]) m_numLv[row]->setNum(isStoneSoldier(type) ? 999 : level);

    const Vec2 box = m_spBox[row]->getPosition();
    engine::removeAndForget(m_spBtn[row]);
    m_spBtn[row] = addSprite("SceneGameUI/button_all.png", Vec2(box.x, box.y + kButtonOffsetY), kZButton);
    setBtnCell(row, 200);
    const Price price = heroPrice(type);
    setPrice(row, price.amount);
    replacePriceIcon(row, priceIconFile(price.currency));

    // The old tag goes first, so it does not linger when the level drops back to 0 at the end of a
    // rental.
    engine::removeAndForget(m_spCoinMax[row]);
    if (levels()->getHeroGetCoinByBring(type, level) >= levels()->getHeroGetCoinByBringMax(type)) {
        m_spCoinMax[row] = addSprite("SceneGameUI/getCoinMax.png", Vec2(box.x - 15, box.y - 74), kZCaption);
    }
}

void GameMakeArmorLayer::refreshHeroState(int row) {
    if (row < 0 || row >= kHeroRows) return;
    const int type = m_nHeroTypeByRow[row];
    const int level = options()->getHeroLv(type);
    // The order here is the index into m_numStat. Only the first and last figures depend on the
    // level; attack power and HP are looked up by type alone.
    const double stats[kStats] = {levels()->getHeroBringSize(type, level), levels()->getHeroAttPower(type),
                                  levels()->getHeroHP(type), levels()->getHeroGetCoinByBring(type, level)};
    for (int k = 0; k < kStats; ++k) {
        if (m_numStat[k][row]) m_numStat[k][row]->setNum(stats[k]);
    }
}

void GameMakeArmorLayer::refreshHeroCnt() {
    if (m_nTabType != kTabHeroes) return;
    for (int row = 0; row < kHeroRows; ++row) refreshHeroCntByType(m_nHeroTypeByRow[row]);
}

// Searches the rows for the type instead of taking the type as the row, so the number lands on the
// card that shows this soldier.
void GameMakeArmorLayer::refreshHeroCntByType(int type) {
    if (m_nTabType != kTabHeroes || type < 0 || type >= kHeroRows) return;
    for (int row = 0; row < kHeroRows; ++row) {
        if (m_nHeroTypeByRow[row] != type || !m_numCnt[row]) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%02d", options()->getHeroAllCnt(type));
        m_numCnt[row]->setString(text);
    }
}

// Soldiers flagged with kHeroTestIcon have two pictures: "-1" while the test is pending and "-0"
// once it is done. File numbers start at 1, so type 4 uses armor_5.
void GameMakeArmorLayer::refreshHeroHiddenNeedTest() {
    if (m_nTabType != kTabHeroes) return;
    for (int row = 0; row < kHeroRows; ++row) {
        const int type = m_nHeroTypeByRow[row];
        if (!heroHas(type, kHeroTestIcon) || !m_spIcon[row]) continue;
        char file[64];
        if (options()->getHeroNeedTest(type) > 0) {
            std::snprintf(file, sizeof file, "SceneGameHeroIcon/armor_%d-1.png", type + 1);
        } else {
            std::snprintf(file, sizeof file, "SceneGameHeroIcon/armor_%d-0.png", type + 1);
        }
        // The position has to be read before the icon is removed, as the new picture takes its
        // place.
        const Vec2 at = m_spIcon[row]->getPosition();
        engine::removeAndForget(m_spIcon[row]);
        m_spIcon[row] = addSprite(file, at, kZIcon);
    }
}

// Chooses the button and caption and, on the way, switches the card between note, timer and price.
// The cases are tried in order: locked, rental running, then for sale.
GameMakeArmorLayer::Look GameMakeArmorLayer::heroLook(int row) {
    const int type = m_nHeroTypeByRow[row];
    engine::Label* name = m_lbName[row];
    // Hidden first, so a card that has just been unlocked loses its note; the locked branch shows
    // it again.
    if (name) name->setVisible(false);
    if (isHeroLocked(type)) {
        showPrice(row, false);
        showTimer(row, false);
        if (name && m_spBtn[row]) {
            name->setPosition(m_spBtn[row]->getPosition());
            name->setFontSize(kLockedFontSize);
            if (options()->getHeroNeedTest(type) > 0) {
                name->setString(ResourceMap::getInstance()->getCommonMsg(6));
                name->setColor(kLockedTestInk);
            } else {
                // Looks are refreshed many times a second: no format pass for one number.
                name->setString("D Day-" + std::to_string(levels()->getHeroEnableDayCnt(type) -
                                                          options()->getPlayTimeDayCnt() - 1));
                name->setColor(kLockedDayInk);
            }
            name->setVisible(true);
        }
        return {kBtnOff, kCapNone};
    }
    if (isStoneSoldier(type) && options()->getHeroLimitUseTime(type) > 0) {
        showPrice(row, false);
        showTimer(row, true);
        setTimerText(row, options()->getHeroLimitUseTime(type));
        return {kBtnOff, kCapTime};
    }
    showTimer(row, false);
    showPrice(row, true);
    const Price price = heroPrice(type);
    // The balance is taken in the price's own currency, so a stone rental is checked against
    // stones.
    const bool affordable = options()->balance(price.currency) >= price.amount;
    if (!isRecruitStep(type)) return {affordable ? kBtnCoin : kBtnOff, kCapUpgrade};
    // The choco button marks any affordable recruit, including those paid in coins or stones; the
    // price icon tells the currency.
    return {affordable ? kBtnChoco : kBtnOff, kCapAdd};
}

// Sells one step of the card: an upgrade, or at a recruiting step new soldiers as well. Level and
// price are read before anything changes, so the step paid for is the step given.
void GameMakeArmorLayer::setClickMenuArmor(int row) {
    if (popupShowing() || row < 0 || row >= kHeroRows) return;
    const int type = m_nHeroTypeByRow[row];
    if (isHeroLocked(type)) return;
    const int level = options()->getHeroLv(type);
    const Price price = heroPrice(type);
    // A refused payment runs the warning and leaves level, count and rental time untouched.
    if (!options()->spend(price.currency, price.amount, [this] { warn(); })) return;
    if (!isRecruitStep(type)) {
        engine::logDebug("===== CLICK INDEX %d", row);
        options()->setHeroLv(type, level + 1);
        refreshHeroInfo();
        refreshBtnState();
        refreshHeroState(row);
        return;
    }
    if (isStoneSoldier(type)) {
        const DayStamp now = currentDayStamp();
        // The remaining time is stored with the day and second it was taken at; runCheckArmorTime
        // measures from that stamp.
        options()->setHeroLimitUseTime(type, kRentalSeconds, true);
        options()->setHeroLimitUseTime1(type, now.dayKey, true);
        options()->setHeroLimitUseTime2(type, now.secondOfDay, true);
    }
    // A trio gives three soldiers for one price, yet the level still rises by one.
    const int added = heroHas(type, kHeroTrio) ? 3 : 1;
    for (int i = 0; i < added; ++i) {
        if (m_gameLayer) m_gameLayer->setMakeGameHero(type);
    }
    options()->setHeroLv(type, level + 1);
    options()->setHeroCnt(type, options()->getHeroCnt(type) + added);
    refreshHeroCntByType(type);
    refreshHeroInfo();
    refreshBtnState();
    refreshHeroState(row);
    // isReinforceable depends on the soldier count, so a first recruit can make the badge appear.
    refreshHeroReinForceStateByIndex(type);
}

// Counts rentals down by clock stamps, not by the frame time, whose argument is ignored. A gap
// between calls is therefore charged as a whole at the next one.
void GameMakeArmorLayer::runCheckArmorTime(float) {
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) {
        if (!isStoneSoldier(type)) continue;
        float remaining = options()->getHeroLimitUseTime(type);
        if (remaining <= 0) continue;
        const DayStamp now = currentDayStamp();
        DayStamp stored;
        stored.dayKey = options()->getHeroLimitUseTime1(type);
        stored.secondOfDay = options()->getHeroLimitUseTime2(type);
        // Time and stamp move together: after 60 seconds 1800 becomes 1740 and the stamp becomes
        // now. Without the new stamp the same 60 seconds would be charged again on the next call.
        if (dayStampMoves(stored, now)) {
            remaining -= dayStampElapsed(stored, now);
            if (now.dayKey != stored.dayKey) options()->setHeroLimitUseTime1(type, now.dayKey, true);
            options()->setHeroLimitUseTime2(type, now.secondOfDay, true);
        }
        // With 5 seconds left and 60 elapsed the result is 0, not -55. The stored 0 makes the next
        // call skip this type, so the expiry below runs once.
        remaining = std::max(remaining, 0.0f);
        options()->setHeroLimitUseTime(type, remaining, true);
        const int row = type;
        if (m_nTabType == kTabHeroes) setTimerText(row, remaining);
        if (remaining > 0) continue;
        // Back at level 0, the type is at a recruiting step again. The resets come before the
        // redraws, which read these values.
        options()->setHeroCnt(type, 0);
        options()->setHeroLv(type, 0);
        if (m_gameLayer) m_gameLayer->removeHeroByType(type);
        refreshHeroInfoByIndex(row);
        refreshBtnState();
        refreshHeroCnt();
    }
}

// ---- reinforcement ---------------------------------------------------------------------------

void GameMakeArmorLayer::placeReinforceBadge(int type, Vec2 at, int kind) {
    const int row = type;
    char file[64];
    // Kind -1 gives reinforce0.png, the empty badge, and kinds 0 and up give reinforce1.png and so
    // on.
    std::snprintf(file, sizeof file, "SceneGameReinforce/reinforce%d.png", kind + 1);
    m_spReinforce[row] = addSprite(file, at, kZCaption);
    if (kind < 0 || !m_spReinforce[row]) return;
    if (auto bar = Progress::create("SceneGameReinforce/reinforceBar.png")) {
        bar->setPosition(at.x, at.y - 18);
        bar->initProgress(100);
        // Starts full; runCheckReinForce sets the real share on its next pass with the tab open.
        bar->setCur(100);
        addChild(bar, kZCaption);
        m_progressReinforce[row] = bar.get();
    }
}

void GameMakeArmorLayer::refreshHeroReinForceState() {
    for (int type = 0; type < kHeroRows; ++type) refreshHeroReinForceStateByIndex(type);
}

// Rebuilds the badge at the icon's upper left: with its bar for a running kind, empty for a
// soldier that could be reinforced, and none otherwise.
void GameMakeArmorLayer::refreshHeroReinForceStateByIndex(int type) {
    if (m_nTabType != kTabHeroes || type < 0 || type >= kHeroRows) return;
    const int row = type;
    engine::removeAndForget(m_spReinforce[row]);
    engine::removeAndForget(m_progressReinforce[row]);
    if (!m_spIcon[row]) return;
    const Vec2 icon = m_spIcon[row]->getPosition();
    const Vec2 at(icon.x - 56, icon.y + 52);
    const int kind = options()->getHeroReinForeceState(type);
    if (kind >= 0) {
        placeReinforceBadge(type, at, kind);
    } else if (isReinforceable(type)) {
        placeReinforceBadge(type, at, -1);
    }
}

void GameMakeArmorLayer::setClickArmorReinForce(Vec2 point) {
    if (m_nTabType != kTabHeroes || popupShowing()) return;
    // The layer moves sideways, so the touch is shifted into its space: x 300 with the layer at
    // -168 is 468.
    const Vec2 local(point.x - getPositionX(), point.y);
    for (int row = 0; row < kHeroRows; ++row) {
        const int type = m_nHeroTypeByRow[row];
        if (!m_spIcon[row] || !isReinforceable(type)) continue;
        // A reinforcement still running cannot be replaced.
        if (options()->getHeroReinForeceState(type) >= 0 && options()->getHeroReinForeceTime(type) > 0) continue;
        if (!m_spIcon[row]->boundingBox().containsPoint(local)) continue;
        // Kept for setSelectArmorSetReinForce, which gets only the chosen kind and needs to know
        // the soldier.
        m_nSelectHeroReinforeceIndex = type;
        if (m_gameUILayer) m_gameUILayer->showPopupReinforce(true);
        return;
    }
}

void GameMakeArmorLayer::setSelectArmorSetReinForce(int kind) {
    const int type = m_nSelectHeroReinforeceIndex;
    if (type < 0 || type >= kHeroRows) return;
    options()->setHeroReinForeceState(type, kind);
    options()->setHeroReinForeceTime(type, levels()->getHeroReinForeceTime(kind));
    refreshHeroReinForceState();
}

void GameMakeArmorLayer::runCheckReinForce(float dt) {
    for (int type = 0; type < kHeroRows; ++type) {
        // Runs for each type, reinforced or not, so the stored time may fall below zero; readers
        // compare it with zero and the bar clamps it.
        const float time = options()->getHeroReinForeceTime(type) - dt;
        options()->setHeroReinForeceTime(type, time);
        // On other tabs only the time runs on; the bar and the return to the empty badge wait for
        // the soldier tab.
        if (m_nTabType != kTabHeroes) continue;
        const int row = type;
        if (options()->getHeroReinForeceState(type) < 0 || !m_spReinforce[row]) continue;
        // With 450 of 1800 seconds left the bar stands at 25.
        const float percent = std::clamp(time / kReinforceSeconds * 100, 0.0f, 100.0f);
        if (percent > 0) {
            if (m_progressReinforce[row]) m_progressReinforce[row]->setCur(percent);
            continue;
        }
        options()->setHeroReinForeceState(type, -1);
        options()->setHeroReinForeceTime(type, 0);
        // Read before the badge is removed, so the empty one appears in the same place.
        const Vec2 at = m_spReinforce[row]->getPosition();
        engine::removeAndForget(m_spReinforce[row]);
        engine::removeAndForget(m_progressReinforce[row]);
        placeReinforceBadge(type, at, -1);
    }
}
