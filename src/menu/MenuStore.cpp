// The in-app tab: products bought through the platform store, two currency exchanges, the
// free-play column (roulette, chocolate race, offer walls), and granting a completed purchase.
#include <cstdio>
#include <string>

#include "engine/app/Log.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "platform/DesktopHost.h"
#include "platform/JavaHost.h"
#include "platform/NativeUtils.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "text/HostMessages.h"
#include "text/ResourceMap.h"
#include "state/DayStamp.h"
#include "world/FieldView.h"

using engine::Vec2;
using namespace menu;

namespace {

// Turns clicks on the in-app tab into store orders, currency exchanges or free games, and grants
// what a purchase brought. Ordering and granting are separate: setClickMenuInappAdd only asks the
// store, while buied_item leads to setBuyItem, which hands out the goods and saves. Rows and
// products are numbered differently, and setClickMenuInapp does the conversion. The free-play
// boxes lie outside the rows, with sprites, hit test and roulette countdown of their own.
constexpr int kInappRows = 10, kExchangeCoinRow = 8, kExchangeChocoRow = 9;
// 25000 coins buy 2 choco, and 250 choco buy 2 stones; both exchanges share the gain.
constexpr double kExchangeCoins = 25000, kExchangeChoco = 250, kExchangeGain = 2;
// Twelve hours, used for both plus packs.
constexpr float kPlusPackSeconds = 43200;
constexpr int kPlusPackSoldierType = 23, kPlusPackSoldiers = 10;
constexpr int kZFree = 200, kZFreeCaption = 201;

// Gives the top of the row's picture in the button sheet. Rows 1 and 2 share the one at 100; from
// row 3 on it is 50 per row, so row 3 is at 150 and row 7 at 350.
float inappCellY(int row) {
    if (row == 0) return 50;
    if (row == 1 || row == 2) return 100;
    return 50.0f * static_cast<float>(row);
}

// A purchase can go through: a store host is attached, or the desktop test store is on.
bool storeAvailable() { return JavaHost::isAvailable() || DesktopHost::settings().testStore; }

std::string storeOffText() {
    const std::string lan = ResourceMap::getInstance()->getLan();
    if (lan == "kLanguageKorean") return "이 기기에서는 상점을 이용할 수 없습니다.";
    if (lan == "kLanguageJapanese") return "この端末ではストアを利用できません。";
    // Languages other than Korean and Japanese get the English text.
    return "The store is not available on this device.";
}

// The grant notice: the text's first "%…f" takes the amount; any other '%' is shown as it is,
// so a text can never make the formatting read what is not there.
std::string formatAmount(const std::string& text, double amount) {
    // "Got %.1f choco" with 30 becomes "Got 30 choco": the precision in the text is skipped and
    // the amount is written without decimals. Only the first '%' is looked at, so "50% off" comes
    // back unchanged.
    const size_t start = text.find('%');
    if (start == std::string::npos) return text;
    size_t end = start + 1;
    while (end < text.size() && (text[end] == '.' || (text[end] >= '0' && text[end] <= '9'))) ++end;
    // Reaching the end of the text or a letter other than 'f' means this is no amount mark.
    if (end >= text.size() || text[end] != 'f') return text;
    char number[64];
    std::snprintf(number, sizeof number, "%.0f", amount);
    return text.substr(0, start) + number + text.substr(end + 1);
}

struct FreeBox {
    const char* file;
    Vec2 at;
};

}  // namespace

void GameMakeArmorLayer::refreshInappInfoByIndex(int row) {
    if (m_nTabType != kTabInapp || row < 0 || row >= kInappRows || !m_spBox[row]) return;
    engine::removeAndForget(m_spBtn[row]);
    // The exchange rows get no button sprite, which is why inappLook tests for one.
    if (row >= kExchangeCoinRow) return;
    const Vec2 box = m_spBox[row]->getPosition();
    m_spBtn[row] = addSprite("SceneGameUI/button_all_inapp.png", Vec2(box.x, box.y + kButtonOffsetY), kZButton);
    setBtnCell(row, inappCellY(row));
}

void GameMakeArmorLayer::inappLook(int row) {
    if (m_spBtn[row]) setBtnCell(row, inappCellY(row));
}

// Row 0 opens a popup, rows 1 to 7 order products 0 to 6, and rows 8 and 9 exchange currency on
// the spot.
void GameMakeArmorLayer::setClickMenuInapp(int row) {
    if (popupShowing()) return;
    if (row == 0) {
        if (m_gameUILayer) m_gameUILayer->showPopupTradewind(true);
    } else if (row == 1 || row == 2) {
        setClickMenuInappAdd(row - 1);
    } else if (row >= 3 && row <= 7) {
        setClickMenuInappAdd(row - 1);
    } else if (row == kExchangeCoinRow) {
        // Payment comes first, and a refusal returns before the grant, so nothing is given for a
        // failed exchange.
        if (!options()->spend(Currency::Coin, kExchangeCoins, [this] { warn(); })) return;
        options()->grant(Currency::Choco, kExchangeGain);
    } else if (row == kExchangeChocoRow) {
        if (!options()->spend(Currency::Choco, kExchangeChoco, [this] { warn(); })) return;
        options()->grant(Currency::Stone, kExchangeGain);
    }
}

void GameMakeArmorLayer::showStoreOff() {
    engine::log(engine::LogLevel::Info, "=== store not available: nothing bought");
    if (m_gameUILayer) m_gameUILayer->showWarnPopup(true, storeOffText());
}

// Only places the order. Nothing is granted here, so a purchase that is broken off changes no
// balance.
void GameMakeArmorLayer::setClickMenuInappAdd(int product) {
    if (!storeAvailable()) {
        showStoreOff();
        return;
    }
    NativeUtils::buyItem(product);
}

void GameMakeArmorLayer::setBuyPlusPack(int product) { setClickMenuInappAdd(product); }

// ---- purchase completion ---------------------------------------------------------------------

void GameMakeArmorLayer::buied_item(int product) { setBuyItem(product); }

// Products count from 0 but the table and the flags from 1: product 1 becomes k 2, the one that
// pays stones. The others pay choco.
void GameMakeArmorLayer::grantCurrency(int product) {
    const int k = product + 1;
    const double amount = LevelManager::getInstance()->getInAppChocoCnt(k);
    const bool stones = k == 2;
    if (stones) {
        options()->grant(Currency::Stone, amount);
    } else {
        options()->grant(Currency::Choco, amount);
    }
    options()->setInappFlag(k, 1);
    // The grant and its flag are saved before the notice opens, not after it is closed.
    if (m_gameLayer) m_gameLayer->saveData();
    const std::string text = ResourceMap::getInstance()->getCommonMsg(stones ? 5 : 0);
    if (m_gameUILayer) m_gameUILayer->showNoticePopup(true, formatAmount(text, amount));
}

// Hands out a completed purchase: products 0 to 6 are currency, 7 and 8 the two plus packs, 9 to
// 11 the towers. The currency branch saves for itself and returns; the others fall through to the
// save at the end.
void GameMakeArmorLayer::setBuyItem(int product) {
    engine::logDebug("=== BUY ITEM %d", product);
    // The upper limit guards the tower branch, which takes whatever is left over: product 12 would
    // otherwise become tower 4.
    if (product < 0 || product > 11) {
        engine::log(engine::LogLevel::Warn, "=== purchase of unknown product %d ignored", product);
        return;
    }
    if (product <= 6) {
        grantCurrency(product);
        return;
    }
    const DayStamp now = currentDayStamp();
    if (product == 7) {
        // The pack's time is stored with the day and second it began; the second pack keeps a
        // separate set.
        options()->setPlusPack(kPlusPackSeconds, true);
        options()->setPlusPackTime1(now.dayKey);
        options()->setPlusPackTime2(now.secondOfDay);
        if (m_gameUILayer) m_gameUILayer->refreshPlusPack();
    } else if (product == 8) {
        for (int i = 0; i < kPlusPackSoldiers; ++i) {
            if (m_gameLayer) m_gameLayer->setMakeGameHero(kPlusPackSoldierType);
        }
        options()->setPlusPack2(kPlusPackSeconds, true);
        options()->setPlusPack2Time1(now.dayKey);
        options()->setPlusPack2Time2(now.secondOfDay);
        if (m_gameUILayer) m_gameUILayer->refreshPlusPack();
    } else {
        // Products 9, 10 and 11 give towers 1, 2 and 3.
        const int tower = product - 8;
        options()->setTowerLv(tower, 1);
        // The fuel is the table's amount for level 1, matching the level just set.
        options()->setTowerFuel(tower, static_cast<float>(LevelManager::getInstance()->getTowerFuel(tower, 1)));
        selectTower(tower);
        // The tower is granted and selected on any tab; only the redrawing needs the tower tab to
        // be open.
        if (m_nTabType == kTabTowers) {
            refreshTowerInfoByIndex(tower);
            refreshTowerState(tower);
            if (tower == 1) engine::removeAndForget(m_spTowerPriceTag);
            refreshBtnState();
        }
    }
    // The pack's stamps and the tower are kept at once, so a closed app loses nothing bought.
    if (m_gameLayer) m_gameLayer->saveData();
}

// ---- free-play column ------------------------------------------------------------------------

void GameMakeArmorLayer::removeFreeColumn() {
    // Goes over all the slots, including those a two-box column left empty.
    for (int i = 0; i < kFreeBoxes; ++i) {
        engine::removeAndForget(m_spFreeBox[i]);
        engine::removeAndForget(m_spFreeBtn[i]);
    }
    for (engine::Sprite*& caption : m_spFreeCaption) engine::removeAndForget(caption);
    engine::removeAndForget(m_spFreeTimeIcon);
    engine::removeAndForget(m_numFreeTime);
}

// The index decides what a box does: 0 roulette, 1 chocolate race, 2 and 3 offer walls. A Korean
// device gets all four, with the games moved further left to make room; elsewhere only the two
// games are built.
void GameMakeArmorLayer::buildFreeColumn() {
    const bool korean = onKoreanDevice();
    const FreeBox boxes[kFreeBoxes] = {
        {"SceneGameShop/box1.png", korean ? Vec2(-246, 227) : Vec2(-82, 227)},
        {"SceneGameShop/box2.png", korean ? Vec2(-246, 81) : Vec2(-82, 81)},
        {"SceneGameShop/box3.png", Vec2(-82, 227)},
        {"SceneGameShop/box4.png", Vec2(-82, 81)},
    };
    const int count = korean ? 4 : 2;
    for (int i = 0; i < count; ++i) m_spFreeBox[i] = addSprite(boxes[i].file, boxes[i].at, kZFree);
    refreshInAppMiniGame();
}

// Rebuilds buttons, captions and timer while the boxes stay. It has to run when the roulette's
// cooldown starts or ends, because box 0 then changes between start button and timer.
void GameMakeArmorLayer::refreshInAppMiniGame() {
    if (m_nTabType != kTabInapp) return;
    for (engine::Sprite*& button : m_spFreeBtn) engine::removeAndForget(button);
    for (engine::Sprite*& caption : m_spFreeCaption) engine::removeAndForget(caption);
    engine::removeAndForget(m_spFreeTimeIcon);
    engine::removeAndForget(m_numFreeTime);
    const bool coolingDown = options()->getTimeMiniGame(0) > 0;
    for (int i = 0; i < kFreeBoxes; ++i) {
        if (!m_spFreeBox[i]) continue;
        const Vec2 box = m_spFreeBox[i]->getPosition();
        const Vec2 at(box.x - 2, box.y - 40);
        const char* sheet = i < 2 ? "SceneGameUI/button_all.png" : "SceneGameUI/button_all_inapp.png";
        // The first two boxes use the cell at 200 of the common sheet, except that a cooling
        // roulette takes the one at 0. The offer walls use the top cell of the in-app sheet.
        const float cellY = i == 0 && coolingDown ? 0.0f : i < 2 ? 200.0f : 0.0f;
        engine::Ptr<engine::Sprite> button = engine::Sprite::create(sheet, engine::Rect(0, cellY, kCellW, kCellH));
        if (!button) continue;
        button->setPosition(at);
        addChild(button, kZFree);
        m_spFreeBtn[i] = button.get();
        if (i == 0 && coolingDown) {
            m_spFreeCaption[0] = addSprite("SceneGameUI/time.png", Vec2(at.x, at.y + 13), kZFreeCaption);
            m_spFreeTimeIcon = addSprite("SceneGameUINum/snumtime_612_1.png", Vec2(at.x, at.y - 10), kZFreeCaption);
            if (auto timer = engine::LabelAtlas::create("00 00", "SceneGameUINum/lv_num_1214.png", 12, 14, '0')) {
                timer->setPosition(at.x - 30, at.y - 17);
                addChild(timer, kZFreeCaption);
                m_numFreeTime = timer.get();
            }
        } else if (i < 2) {
            m_spFreeCaption[i] = addSprite("SceneGameUI/start.png", at, kZFreeCaption);
        }
    }
    // A step of 0 writes the remaining time into the new timer at once without using any up. It
    // cannot loop back here: a positive cooldown stays positive, and a finished one returns
    // immediately.
    runCheckInAppMiniGame(0);
}

void GameMakeArmorLayer::setClickMenuFree(Vec2 point) {
    if (popupShowing() || scenarioRunning() || m_nTabType != kTabInapp) return;
    // The layer scrolls sideways, so the touch is moved into its space before it is compared with
    // the boxes.
    const Vec2 local(point.x - getPositionX(), point.y);
    engine::logDebug("===%f %f", local.x, local.y);
    for (int i = 0; i < kFreeBoxes; ++i) {
        if (!m_spFreeBox[i] || !m_spFreeBox[i]->boundingBox().containsPoint(local)) continue;
        engine::logDebug("=== %d", i);
        if (i == 0) {
            const float coolDown = options()->getTimeMiniGame(0);
            if (m_gameUILayer && coolDown <= 0) m_gameUILayer->showPopupRoulette(true);
            else if (m_gameUILayer) m_gameUILayer->showWarnPopup(true, HostMsg::rouletteOpensIn(coolDown));
        } else if (i == 1) {
            // The race needs a choco balance above zero; nothing is deducted here.
            if (options()->getChoco() > 0) {
                if (m_gameUILayer) m_gameUILayer->showPopupBonusChoco(true);
                refreshInAppMiniGame();
            } else {
                warn();
            }
        } else if (m_gameUILayer) {
            // Box 2 opens wall 1 and box 3 opens wall 2.
            m_gameUILayer->showOfferWall(i == 2 ? 1 : 2);
        }
        return;
    }
}

// Runs the roulette's cooldown on any tab; only the timer text needs the in-app tab.
void GameMakeArmorLayer::runCheckInAppMiniGame(float dt) {
    float coolDown = options()->getTimeMiniGame(0);
    // Without this, each call after the end would set the roulette count to 5 again.
    if (coolDown <= 0) return;
    coolDown -= dt;
    options()->setTimeMiniGame(0, coolDown);
    if (coolDown <= 0) {
        options()->setRouletteCnt(5);
        // The new cooldown is already stored, so the rebuild finds it finished and draws the start
        // button.
        refreshInAppMiniGame();
        return;
    }
    if (m_nTabType != kTabInapp || !m_numFreeTime) return;
    // Fractions are cut off: 125.8 seconds gives 125 and shows as "02 05".
    const int whole = static_cast<int>(coolDown);
    char text[32];
    std::snprintf(text, sizeof text, "%02d %02d", whole / 60, whole % 60);
    m_numFreeTime->setString(text);
}
