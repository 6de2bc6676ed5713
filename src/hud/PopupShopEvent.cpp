// The day events. A choice event (0 work stoppage, 1 deaths, 2 soldiers going out, 3 disease)
// asks for choco: paying makes the army stronger, refusing weaker. A news event (4 idol visit,
// 5 biker, 6 teacher) brings its visitor, fire mode or an event bonus when closed.
#include "engine/app/Random.h"
#include "engine/render/Label.h"
#include "hud/DayPopups.h"
#include "hud/GameUILayer.h"
#include "hud/PopupText.h"
#include "state/Options.h"
#include "text/ResourceMap.h"
#include "world/FieldView.h"

namespace {

constexpr int kPaperZ = 120;
constexpr int kGoingOutType = 2;
constexpr int kGoingOutAchievement = 7;
// Second index of getEventMsg(): the cause, the two button texts, then the result shown after each
// answer.
constexpr int kMessageCause = 0, kMessageRefuse = 1, kMessagePay = 2, kMessageRefused = 3, kMessagePaid = 4;
constexpr int kNotEnough = 5;
constexpr engine::Color3B kInk{58, 40, 26};

ResourceMap* texts() { return ResourceMap::getInstance(); }

// Each of these multiplies the stored percentage, so events compound: 100 raised by 1.15 and later
// cut by 0.85 ends at 97.75, not back at 100.
void scalePower(float f) { options()->setAddPercentPower(options()->getAddPercentPower() * f); }
void scaleMoveSize(float f) { options()->setAddPercentMoveSize(options()->getAddPercentMoveSize() * f); }
void scaleDefense(float f) { options()->setAddPercentDefense(options()->getAddPercentDefense() * f); }
void scaleHP(float f) { options()->setAddPercentHP(options()->getAddPercentHP() * f); }

}  // namespace

void PopupShopEvent::show(bool show, int type) {
    if (type == kGoingOutType) options()->setAchieveMentCnt(kGoingOutAchievement, 0);
    if (!open(show, type)) return;
    // Kept because the button callbacks take no argument, while price, effect and messages all
    // depend on the type.
    m_nEventType = type;
    if (type >= kNewsFirst) showNews(type);
    else showChoice(type);
}

void PopupShopEvent::showChoice(int type) {
    addSprite("SceneGamePopup/event_paper.png", {592, 360}, kPaperZ);
    // Pictures count from 1: type 0 shows event_cut1.png.
    addSprite("SceneGamePopup/event_cut" + std::to_string(type + 1) + ".png", {592, 460});
    m_refuse = addButton("SceneGamePopup/event_but1-0.png", "SceneGamePopup/event_but1-1.png", {592, 214},
                         [this] { callBackPopupEventBad(); });
    m_pay = addButton("SceneGamePopup/event_but2-0.png", "SceneGamePopup/event_but2-1.png", {592, 128},
                      [this] { callBackPopupEventGood(); });
    // The answers are written on their buttons, so they come after the menu.
    m_text = addLabel(texts()->getEventMsg(type, kMessageCause), 19, {450, 140}, {592, 314});
    // Written in ink: white would not read on the paper.
    if (m_text) m_text->setColor(kInk);
    // Same centres as the two buttons, so each answer lands on its own.
    addLabel(texts()->getEventMsg(type, kMessageRefuse), 19, {450, 140}, {592, 214});
    addLabel(texts()->getEventMsg(type, kMessagePay), 19, {450, 140}, {592, 128});
}

void PopupShopEvent::showNews(int type) {
    const engine::Vec2 box{592, 546};
    // The first news type takes event_msgbox1 and text 0.
    addSprite("SceneGameEvent/event_msgbox" + std::to_string(type - kNewsFirst + 1) + ".png", box, kPaperZ);
    m_text = addLabel(texts()->getPopupEventNew1(type - kNewsFirst), 19, {460, 140}, {box.x - 50, box.y});
    // Placed relative to the box, at 812, 608.
    m_close = addButton("SceneGameReinforce/X_0.png", "SceneGameReinforce/X_1.png", {box.x + 220, box.y + 62},
                        [this] { callBackPopupEventOk(); });
}

void PopupShopEvent::callBackPopupEventGood() {
    // The warning opens while this popup stays up, so both answers are blocked until it is gone.
    if (m_hud.getPopups().isShown(HudPopups::Warn)) return;
    const int type = m_nEventType;
    // Payment comes first: when it fails, the warning opens and the event stays unanswered, with
    // no percentage changed.
    if (!options()->spend(Currency::Choco, price(type),
                          [&] { m_hud.showWarnPopup(true, texts()->getEventMsg(0, kNotEnough)); })) {
        return;
    }
    m_hud.refreshChoco();
    m_hud.refreshCoin();
    switch (type) {
    case 0:
        scalePower(1.15f);
        scaleMoveSize(1.15f);
        break;
    case 1: scaleDefense(1.2f); break;
    case 2: scalePower(1.1f); break;
    case 3:
        scaleHP(1.2f);
        scaleDefense(1.2f);
        break;
    default: break;
    }
    closeWithMessage(texts()->getEventMsg(type, kMessagePaid));
}

void PopupShopEvent::callBackPopupEventBad() {
    if (m_hud.getPopups().isShown(HudPopups::Warn)) return;
    const int type = m_nEventType;
    // Fetched before the switch because type 2 still has to write a number into it.
    std::string message = texts()->getEventMsg(type, kMessageRefused);
    switch (type) {
    case 0: scalePower(0.85f); break;
    case 1: scaleDefense(0.8f); break;
    case 2: {
        // Drawn once, so that the removals asked for and the number in the message are the same.
        const int leaving = 1 + static_cast<int>(engine::randomBelow(3));
        if (FieldView* field = m_hud.getGameLayer()) {
            for (int i = 0; i < leaving; ++i) field->setRandomRemoveHero();
        }
        scalePower(0.9f);
        message = fillNumber(message, leaving);
        break;
    }
    case 3: scaleHP(0.8f); break;
    default: break;
    }
    closeWithMessage(message);
}

void PopupShopEvent::callBackPopupEventOk() {
    FieldView* field = m_hud.getGameLayer();
    const int type = m_nEventType;
    // The field may be absent; the bonus times below are set regardless.
    if (field) {
        if (type == 4) {
            field->setFireMode();
            field->setFireMode();
        } else if (type == 5) {
            field->setFireMode();
        }
        field->addEffectEvent(type);
    }
    // Bonus 0 belongs to type 5 and bonus 1 to type 6; type 4 sets neither.
    if (type == 5) options()->setEventBonusTime(0, kBonusTime);
    if (type == 6) options()->setEventBonusTime(1, kBonusTime);
    m_hud.shopEventPopup(false, type);
}

// Both answers end here. The event closes before its result message opens.
void PopupShopEvent::closeWithMessage(const std::string& text) {
    m_hud.shopEventPopup(false, m_nEventType);
    m_hud.showMessagePopup(true, text);
}

// A choice event never sets m_close, and a news event never sets m_pay or m_refuse; clearing all
// four covers both layouts.
void PopupShopEvent::onHidden() {
    m_pay = nullptr;
    m_refuse = nullptr;
    m_close = nullptr;
    m_text = nullptr;
}
