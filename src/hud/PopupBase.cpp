/*
 * Carries the life of a popup from its show request to its removal. A derived popup calls open,
 * and only on true adds its sprites, labels and buttons; each goes into the host's layer and into
 * a list that hide later empties. The flag and the opening order live with the host's HudPopups,
 * where each popup registers itself when constructed. Buttons share one menu, created with the
 * first of them.
 */
#include "hud/PopupBase.h"

#include <algorithm>
#include <iterator>

#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"
#include "state/SoundSetting.h"

namespace {

// The pictures of the buttons that close a popup, answer "no" or, for a message, OK.
const char* const kCancelPictures[] = {
    "SceneGamePopup/close0.png",
    "SceneGamePopup/closeL_0.png",
    "SceneGamePopup/event_close-1.png",
    "SceneGamePopup/event_ok-1.png",
    "SceneGamePopup/exit_no-0.png",
    "SceneGameMapInfo/close0.png",
    "SceneGameReinforce/X_0.png",
    "SceneSpecial/X_0.png",
    "SceneGamePlusPack/pack_close0.png",
    "SceneGameReviewBonus/review_b_no0.png",
    "ScenePopupAdYN/ad_no-0.png",
    "SceneGameBonusChoco/bonus_choco_exit0.png",
    "SceneGameResume/resume_0.png",
};

}  // namespace

// Compares the whole path of the unpressed picture, so a popup with a new closing picture has no
// cancel button until that path is in the table.
bool PopupBase::isCancelPicture(const std::string& normal) {
    return std::find(std::begin(kCancelPictures), std::end(kCancelPictures), normal) != std::end(kCancelPictures);
}

// Runs the button's own callback, so Escape does just what a press does. That callback may hide
// the popup and clear m_cancel, so no member is used afterwards. False means there was nothing to
// press.
bool PopupBase::cancel() {
    if (!m_up || !m_cancel) return false;
    m_cancel->activate();
    return true;
}

PopupBase::PopupBase(PopupHost& host, HudPopups::Flag flag, SecondShow rule)
    : m_host(host), m_flag(flag), m_rule(rule) {
    m_host.getPopups().add(this);
}

// The host's HudPopups is used here, so it has to outlive the popup.
PopupBase::~PopupBase() { m_host.getPopups().remove(this); }

HudPopup::HudPopup(GameUILayer& hud, HudPopups::Flag flag, SecondShow rule) : PopupBase(hud, flag, rule), m_hud(hud) {}

bool PopupBase::open(bool show, int kind, const std::string& text) {
    if (!show) {
        hide();
        return false;
    }
    if (m_up && m_rule == SecondShow::Ignored) return false;
    // Another popup may have raised the same flag; one that ignores second shows then stays
    // closed, while one that rebuilds goes on.
    if (m_rule == SecondShow::Ignored && m_host.getPopups().isShown(m_flag)) return false;
    if (m_up) hide();
    if (m_slot) {
        // The holder's hide empties the slot itself, so the slot is claimed only afterwards.
        if (*m_slot && *m_slot != this) (*m_slot)->hide();
        *m_slot = this;
    }
    m_up = true;
    // Taken on each opening, so a rebuilt popup moves to the top.
    m_openOrder = m_host.getPopups().nextOpenOrder();
    m_host.getPopups().set(m_flag, true, kind, text);
    return true;
}

void PopupBase::hide() {
    // Remembered because the flag release and onHidden must run once per opening; hiding a popup
    // that is already down skips both.
    const bool wasUp = m_up;
    m_up = false;
    for (const engine::Ptr<engine::Node>& node : m_nodes) node->removeFromParent(true);
    m_nodes.clear();
    // Both pointers lead into nodes just let go. Left set, the next addButton would add to the old
    // menu instead of making a new one.
    m_menu = nullptr;
    m_cancel = nullptr;
    // Emptied only if still ours, so another popup's claim is kept.
    if (m_slot && *m_slot == this) *m_slot = nullptr;
    if (wasUp) m_host.getPopups().release(m_flag, this);
    if (wasUp) onHidden();
}

void PopupBase::addNode(const engine::Ptr<engine::Node>& node, int z) {
    if (!node) return;
    m_host.popupLayer()->addChild(node, z);
    // The list holds its own reference, so hide can still reach the node.
    m_nodes.push_back(node);
}

engine::Sprite* PopupBase::addSprite(const std::string& file, engine::Vec2 at, int z) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    addNode(sprite, z);
    return sprite.get();
}

engine::Label* PopupBase::addLabel(const std::string& text, float size, engine::Size box, engine::Vec2 at, int z) {
    engine::Ptr<engine::Label> label =
        engine::Label::create(text, kFont, size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setPosition(at);
    addNode(label, z);
    return label.get();
}

engine::MenuItemImage* PopupBase::addButton(const std::string& normal, const std::string& pressed, engine::Vec2 at,
                                            std::function<void()> onPress) {
    engine::Ptr<engine::MenuItemImage> item =
        engine::MenuItemImage::create(normal, pressed, [press = std::move(onPress)](engine::Node*) { press(); });
    if (!item) return nullptr;
    item->setPosition(at);
    // The z is read only here; a setMenuZ after the first button changes nothing until the menu is
    // made again.
    if (!m_menu) {
        engine::Ptr<engine::Menu> menu = engine::Menu::create();
        if (!menu) return nullptr;
        menu->setPosition(0, 0);
        addNode(menu, m_menuZ);
        m_menu = menu.get();
    }
    m_menu->addItem(item);
    // With several such buttons, the last one added is what Escape presses.
    if (isCancelPicture(normal)) m_cancel = item.get();
    return item.get();
}

void PopupBase::playClick() { playGameEffect("sound/click.mp3"); }
