/*
 * Sells two timed packs on two pages and counts down the time left on each. show() builds the
 * nodes, and refreshPlusPack fits them to the current page and to whether that pack is owned, so
 * it has to follow a change of either. runCheckPlusPack and runCheckPlusPack2 count whether the
 * popup is up or not and share countDown, which keeps the time left and its last stamp in
 * UserOptions. Buying and the stones way both end by handing the page's product to the armor menu.
 */
#include "engine/render/Label.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "hud/GameUILayer.h"
#include "hud/PopupText.h"
#include "hud/ShopPopups.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "state/DayStamp.h"
#include "world/FieldView.h"

namespace {

// Texts share the buttons' z (a warning shown over the pack, added later, then covers them).
constexpr int kBoxZ = 120, kButtonZ = 121, kTextZ = kButtonZ;
constexpr float kNightLength = 300;
constexpr int kPackSoldierType = 23;
const engine::Vec2 kBoxAt{592, 360};

}  // namespace

void PopupPlusPack::show(bool show) {
    if (!open(show)) return;
    m_nPlusPackPage = 0;
    // The buttons must lie above the box, which is added at kBoxZ.
    setMenuZ(kButtonZ);
    const float y = kBoxAt.y;
    m_box = addSprite("SceneGamePlusPack/pack_box0.png", kBoxAt, kBoxZ);
    addButton("SceneGamePlusPack/pack_close0.png", "SceneGamePlusPack/pack_close1.png", {742, y + 297},
              [this] { m_hud.showPopupPlusPack(false); });
    m_buy = addButton("SceneGamePlusPack/plusbuy0.png", "SceneGamePlusPack/plusbuy1.png", {592, y - 162},
                      [this] { callBackPopupPlusPackBuy(); });
    addButton("SceneGamePlusPack/prev0.png", "SceneGamePlusPack/prev1.png", {352, y + 34},
              [this] { callBackPopupPlusPackLeft(); });
    addButton("SceneGamePlusPack/next0.png", "SceneGamePlusPack/next1.png", {832, y + 34},
              [this] { callBackPopupPlusPackRight(); });
    m_free = addButton("SceneGamePlusPack/plusfree0.png", "SceneGamePlusPack/plusfree1.png", {592, y - 295},
                       [this] { callBackPopupPlusPackGetFree(); });
    m_description = addLabel(ResourceMap::getInstance()->getPluspack(0), 18, {310, 90}, {592, y - 67}, kTextZ);
    // The timer and the plusbuytime picture lie over the buy button's place; refreshPlusPack shows
    // either the button or these two.
    m_timer = addLabel("", 36, {310, 90}, {592, y - 163}, kTextZ);
    m_price1800 = addSprite("SceneGamePlusPack/1800.png", {368, 95}, kButtonZ);
    m_buyTime = addSprite("SceneGamePlusPack/plusbuytime.png", {592, y - 162}, kButtonZ);
    refreshPlusPack();
}

void PopupPlusPack::onHidden() {
    m_box = nullptr;
    m_buy = m_free = nullptr;
    m_price1800 = m_buyTime = nullptr;
    m_description = m_timer = nullptr;
}

// Owned means that time is left on the pack.
bool PopupPlusPack::owned(int pack) const {
    const UserOptions* options = UserOptions::getInstance();
    return (pack == 0 ? options->getPlusPack() : options->getPlusPack2()) > 0;
}

void PopupPlusPack::refreshPlusPack() {
    if (!isUp()) return;
    const int page = m_nPlusPackPage;
    if (m_box) {
        // If the picture can't be loaded, the box keeps the one it has.
        if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(
                page == 0 ? "SceneGamePlusPack/pack_box0.png" : "SceneGamePlusPack/pack_box1.png")) {
            m_box->setTexture(texture);
        }
    }
    if (m_description) {
        m_description->setString(ResourceMap::getInstance()->getPluspack(page));
        m_description->setPosition(592, kBoxAt.y - (page == 0 ? 67.0f : 47.0f));
    }
    const bool has = owned(page);
    for (engine::Node* node : {static_cast<engine::Node*>(m_buy), static_cast<engine::Node*>(m_free),
                               static_cast<engine::Node*>(m_price1800)}) {
        if (node) node->setVisible(!has);
    }
    if (m_buyTime) m_buyTime->setVisible(has);
    if (m_timer) {
        m_timer->setVisible(has);
        const UserOptions* options = UserOptions::getInstance();
        m_timer->setString(clockText(static_cast<int>(page == 0 ? options->getPlusPack() : options->getPlusPack2())));
    }
    // The free (stones) way is offered on Korean devices only.
    if (!m_hud.isKoreanDevice()) {
        // Has to come after the loop above, which shows both again for a pack not owned.
        if (m_free) m_free->setVisible(false);
        if (m_price1800) m_price1800->setVisible(false);
    }
}

void PopupPlusPack::runCheckPlusPack() { countDown(0); }
void PopupPlusPack::runCheckPlusPack2() { countDown(1); }

// Counts in wall-clock time: a later day takes what was left of the stored day and what passed of
// today, however many days passed; a clock turned back within the day costs nothing until it passes
// the stamp, and one set to an earlier day counts on from then.
void PopupPlusPack::countDown(int pack) {
    UserOptions* options = UserOptions::getInstance();
    float left = pack == 0 ? options->getPlusPack() : options->getPlusPack2();
    // A pack that has run out is left alone, so the closing steps below come once per run.
    if (left <= 0) return;
    DayStamp stored;
    stored.dayKey = pack == 0 ? options->getPlusPackTime1() : options->getPlusPack2Time1();
    stored.secondOfDay = pack == 0 ? options->getPlusPackTime2() : options->getPlusPack2Time2();
    const DayStamp now = currentDayStamp();
    if (!dayStampMoves(stored, now)) return;
    // With 1000 left, a stamp at second 86000 of one day and now at second 400 of the next, 400 +
    // 400 = 800 pass and 200 remain.
    left -= dayStampElapsed(stored, now);
    // The stamp moves along with the time left; otherwise the next call would take the same
    // seconds again.
    if (pack == 0) {
        if (now.dayKey != stored.dayKey) options->setPlusPackTime1(now.dayKey);
        options->setPlusPackTime2(now.secondOfDay);
        options->setPlusPack(left, false);
    } else {
        if (now.dayKey != stored.dayKey) options->setPlusPack2Time1(now.dayKey);
        options->setPlusPack2Time2(now.secondOfDay);
        options->setPlusPack2(left, false);
    }
    if (left > 0) {
        // The label belongs to the page on view, so the other pack counts without touching it.
        if (isUp() && m_nPlusPackPage == pack && m_timer) m_timer->setString(clockText(static_cast<int>(left)));
        return;
    }
    // The end of pack 0 also moves the day's clock to kNightLength, and the end of pack 1 takes
    // its soldier type off the field.
    if (pack == 0) {
        options->setPlayTimeDayTime(kNightLength);
    } else if (FieldView* field = m_hud.getGameLayer()) {
        field->removeHeroByType(kPackSoldierType);
    }
    // Brings back the ways to buy if the popup is up; otherwise it returns at once.
    refreshPlusPack();
}

void PopupPlusPack::callBackPopupPlusPackLeft() {
    // The pages don't wrap: at either end the press does nothing.
    if (m_nPlusPackPage == 0) return;
    m_nPlusPackPage = 0;
    refreshPlusPack();
}

void PopupPlusPack::callBackPopupPlusPackRight() {
    if (m_nPlusPackPage == 1) return;
    m_nPlusPackPage = 1;
    refreshPlusPack();
}

void PopupPlusPack::callBackPopupPlusPackBuy() {
    if (GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer()) menu->setBuyPlusPack(kProducts[m_nPlusPackPage]);
}

void PopupPlusPack::callBackPopupPlusPackGetFree() {
    UserOptions* options = UserOptions::getInstance();
    // The stones are taken first, and a false from spend() leaves before the product is handed
    // over. The warning goes in as a callback.
    if (!options->spend(Currency::Stone, kFreePriceStones,
                        [this] { m_hud.showWarnPopup(true, ResourceMap::getInstance()->getEventMsg(0, 5)); })) {
        return;
    }
    m_hud.refreshStone();
    if (GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer()) menu->setBuyItem(kProducts[m_nPlusPackPage]);
}
