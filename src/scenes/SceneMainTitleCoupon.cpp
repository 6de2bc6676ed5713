// The title's coupons (Korean devices): the two buttons, the input popup, the common coupon and
// the coupon server's reply.
#include "engine/app/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextField.h"
#include "engine/store/Store.h"
#include "net/CrossPromotionClient.h"
#include "platform/DesktopHost.h"
#include "net/CouponReply.h"
#include "scenes/SceneCaches.h"
#include "scenes/SceneMainTitle.h"
#include "state/UserOptions.h"
#include "text/HostMessages.h"
#include "text/ResourceMap.h"
#include "text/Utf8Cut.h"
#include "text/GameFont.h"

namespace {

// The menus and the input field sit one layer above the box and its input frame, so the box
// picture does not cover them.
constexpr int kZButtons = 121, kZBox = 120;
// The cancel in the box's top right corner; the caption naming the coupon's kind under the input.
constexpr engine::Vec2 kCancelFromCentre{284, 64};
// The drop is added to the box's centre height: with the box at 460, the caption is centred at
// 388, under the input frame at 444.
constexpr float kCaptionSize = 20, kCaptionDrop = -72;
constexpr engine::Size kCaptionBox{400, 32};
// The coupon server refuses longer values; no code of its own is longer.
constexpr size_t kMaxServerCouponBytes = 256;

const char* const kConnectionFailed = "서버 연결에 실패 했습니다.\n잠시 후에 다시 시도 해주세요.";
const char* const kAlreadyUsed = "이미 사용된 쿠폰입니다.";
const char* const kSameKind = "같은 종류의 쿠폰은 한번만 사용 가능합니다.";
const char* const kNotApplied = "쿠폰 적용에 실패 했습니다. 관리자에게 문의 하세요.";
const char* const kInvalidCode = "올바른 쿠폰 번호가 아닙니다.";
const char* const kCommonUsed = "공용 쿠폰은 한번만 사용 가능합니다.";

engine::Store* store() { return engine::Store::getInstance(); }
float winWidth() { return engine::Director::getInstance()->getWinSize().width; }

// Puts a single image item in a menu of its own. The menu stands at the origin, so the given
// position is the item's place in the parent. Returns null when the item cannot be created;
// otherwise the returned pointer is good only as long as the parent keeps the menu.
engine::Menu* addButton(engine::Node* parent, const char* normal, const char* pressed, engine::Vec2 at, int z,
                        engine::MenuItem::Callback action) {
    auto item = engine::MenuItemImage::create(normal, pressed, std::move(action));
    if (!item) return nullptr;
    item->setPosition(at);
    engine::Ptr<engine::Menu> menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu.get();
}

// Drops the plain space character only; tabs and line breaks stay. Working byte by byte cannot
// split a Korean letter, because no byte of a multi-byte UTF-8 character equals a space.
std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// The format must take exactly three doubles. Text beyond 255 bytes is cut off by snprintf.
std::string formatted(const char* format, double a, double b, double c) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

// Both buttons lead to the same popup. They differ only in the m_bHealCupon flag that their
// callbacks set.
void SceneMainTitle::initCuponUI() {
    addButton(this, "SceneGameCupon/but1-0.png", "SceneGameCupon/but1-1.png", {592, 70}, kZButtons,
              [this](engine::Node* sender) { callBackShowCupon(sender); });
    addButton(this, "SceneGameCupon/re0.png", "SceneGameCupon/re1.png", {1138, 674}, kZButtons,
              [this](engine::Node* sender) { callBackShowHealCupon(sender); });
}

void SceneMainTitle::callBackShowCupon(engine::Node*) {
    playClickSound();
    // The flag has to be set before the popup is built, since it picks the caption there. It is
    // read again when the code is sent to the server.
    m_bHealCupon = false;
    showCuponPopup(true);
}

void SceneMainTitle::callBackShowHealCupon(engine::Node*) {
    playClickSound();
    m_bHealCupon = true;
    showCuponPopup(true);
}

void SceneMainTitle::showCuponPopup(bool show) {
    if (!show) {
        // The keyboard is let go while the field still exists. After hide() the node pointers are
        // cleared, so that nothing reaches for nodes of a closed popup.
        if (m_tfCupon) m_tfCupon->detachWithIME();
        m_cuponPopup.hide();
        m_tfCupon = nullptr;
        m_spCuponBox = nullptr;
        m_lbCuponCaption = nullptr;
        return;
    }
    // openPopup() would rebuild a popup that is already up and lose the typed text, so a second
    // show is turned away first.
    if (m_cuponPopup.isUp() || !m_cuponPopup.openPopup()) return;
    // The daily-bonus note (its choco already paid) would lie over the coupon box, under its field.
    showBonusPopup(false);
    // Everything is placed from the window's middle. At a width of 1280 the frame is centred at
    // 548, the confirm button at 840, the cancel button at 924 and the field at 584.
    const float boxY = 460, frameX = winWidth() / 2 - 92, frameY = boxY - 16;
    m_spCuponBox = m_cuponPopup.addSprite("SceneGameCupon/box.png", {winWidth() / 2, boxY}, kZBox);
    m_cuponPopup.addSprite("SceneGameCupon/innum.png", {frameX, frameY}, kZBox);
    m_cuponPopup.setMenuZ(kZButtons);
    m_cuponPopup.addButton("SceneGameCupon/but2-0.png", "SceneGameCupon/but2-1.png", {winWidth() / 2 + 200, frameY},
                           [this] { callBackGetCupon(nullptr); });
    m_cuponPopup.addButton("SceneGameReinforce/X_0.png", "SceneGameReinforce/X_1.png",
                           {winWidth() / 2 + kCancelFromCentre.x, boxY + kCancelFromCentre.y},
                           [this] { callBackCloseCupon(); });
    const HostMsg::Index caption = m_bHealCupon ? HostMsg::HealCoupon : HostMsg::Coupon;
    m_lbCuponCaption = m_cuponPopup.addLabel(ResourceMap::getInstance()->getHostMsg(caption), kCaptionSize,
                                             kCaptionBox, {winWidth() / 2, boxY + kCaptionDrop}, kZButtons);
    // If the field cannot be created, the popup still opens without it, and callBackGetCupon then
    // reads an empty text.
    if (auto field = engine::TextField::create("쿠폰입력", kGameFont, 28, {246, 42}, engine::TextHAlignment::Left)) {
        field->setPosition(frameX + 36, frameY);
        field->setPlaceholderColor({220, 220, 220});
        m_cuponPopup.addNode(field, kZButtons);
        field->attachWithIME();
        m_tfCupon = field.get();
    }
}

void SceneMainTitle::callBackCloseCupon() {
    playClickSound();
    engine::logDebug("==== coupon entry cancelled");
    showCuponPopup(false);
}

void SceneMainTitle::callBackGetCupon(engine::Node*) {
    playClickSound();
    // The text is copied before the popup closes, because closing clears m_tfCupon. Spaces go
    // before the cut, so they do not use up the byte limit: "AB CD" counts as four bytes.
    const std::string code = utf8Prefix(withoutSpaces(m_tfCupon ? m_tfCupon->getString() : ""), kMaxCouponBytes);
    engine::logDebug("==== INPUT (%s)", code.c_str());
    showCuponPopup(false);
    // Confirming an empty field just closes the popup, with no message and no request.
    if (code.empty()) return;

    const std::string& common = DesktopHost::settings().commonCoupon;
    // The common coupon is settled on the device, whichever button opened the popup, and never
    // goes to the server. Its own text is the key of its used mark, so a different common coupon
    // has a mark of its own.
    if (code == common) {
        if (store()->getIntegerForKey(common, 0) <= 0) {
            addReward(0, kCommonCouponChoco, kCommonCouponStone);
            UserOptions::getInstance()->setStoredInteger(common, 1);
            char text[128];
            std::snprintf(text, sizeof text, "%d초코빵, %d강화석을 획득 하셨습니다.", kCommonCouponChoco, kCommonCouponStone);
            showMsgPopup(true, text);
        } else {
            showMsgPopup(true, kCommonUsed);
        }
        return;
    }
    if (code.size() > kMaxServerCouponBytes) {
        showMsgPopup(true, kInvalidCode);
        return;
    }
    engine::logDebug("===== Android key %s", UserOptions::getInstance()->getAndroidKey().c_str());
    // The callback holds a counted reference to the scene, so the scene still exists when the
    // reply arrives, even if the game has moved on meanwhile.
    engine::Ptr<SceneMainTitle> self(this);
    CrossPromotionClient::requestCoupon(
        code, m_bHealCupon, [self](const engine::HttpResponse& response) { self->onHttpRequestGetCouponCompleted(response); },
        self);
}

// Sorts out a failed transfer first, then a refusal by the server, and pays only what is left.
void SceneMainTitle::onHttpRequestGetCouponCompleted(const engine::HttpResponse& response) {
    if (!CrossPromotionClient::logCompletion(response)) {
        showMsgPopup(true, kConnectionFailed);
        return;
    }
    const CouponReply reply = parseCouponReply(CrossPromotionClient::bodyText(response));
    // Each result other than Paid shows its message and returns. A result added later needs a
    // returning case here too, or it would run on into the payment below.
    switch (reply.result) {
    case CouponReply::Result::Failed: showMsgPopup(true, kConnectionFailed); return;
    case CouponReply::Result::AlreadyUsed: showMsgPopup(true, kAlreadyUsed); return;
    case CouponReply::Result::SameKind: showMsgPopup(true, kSameKind); return;
    case CouponReply::Result::Incomplete: showMsgPopup(true, kNotApplied); return;
    case CouponReply::Result::Invalid: showMsgPopup(true, kInvalidCode); return;
    case CouponReply::Result::Paid: break;
    }
    addReward(reply.coin, reply.choco, reply.stone);
    UserOptions::getInstance()->setStoredInteger("coupon_used", 1);
    // The amounts are doubles, so they are printed without decimals: 0, 50 and 10 give "0코인,
    // 50초코빵, 10강화석".
    showMsgPopup(true, formatted("%.0f코인, %.0f초코빵, %.0f강화석을 획득 하셨습니다.", reply.coin, reply.choco, reply.stone));
}
