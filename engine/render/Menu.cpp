/*
 * Turns one touch at a time into a button press. The item under the finger is held in m_selected:
 * a beginning touch picks it, a moving touch picks again, and the end activates it, while
 * cancelling or leaving the scene only drops it. These changes go through select(), which pairs
 * selected() with unselected() on the items.
 */
#include "engine/render/Menu.h"

namespace engine {

Ptr<Menu> Menu::create() {
    Ptr<Menu> menu = adopt(new Menu());
    menu->init();
    return menu;
}

Ptr<Menu> Menu::create(std::initializer_list<Ptr<MenuItem>> items) {
    Ptr<Menu> menu = create();
    for (const Ptr<MenuItem>& item : items)
        if (item) menu->addItem(item);
    return menu;
}

bool Menu::init() {
    Layer::init();
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuPriority);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) {
    const auto& children = getChildren();
    // Topmost first: the reverse of drawing order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == m_selected.get()) return;
    if (m_selected) m_selected->unselected();
    m_selected = Ptr<MenuItem>(item);
    if (m_selected) m_selected->selected();
}

bool Menu::onTouchBegan(Touch* t) {
    // A held m_selected also refuses a second touch while an item is pressed.
    if (!m_enabled || !isRunning() || !isShown() || m_selected) return false;
    MenuItem* item = itemAt(t->getLocation());
    if (!item) return false;
    select(item);
    return true;
}

// Sliding off the items leaves nothing pressed, and sliding onto another item presses that one
// instead.
void Menu::onTouchMoved(Touch* t) { select(itemAt(t->getLocation())); }

void Menu::onTouchEnded(Touch* t) {
    (void)t;
    // Holds the item past select(nullptr), which drops the menu's own reference. Releasing first
    // lets the callback run with nothing pressed.
    Ptr<MenuItem> item = m_selected;
    select(nullptr);
    // An item taken out of the menu (or disabled) while pressed no longer answers.
    if (item && item->getParent() == this && item->isEnabled()) item->activate();
}

void Menu::onTouchCancelled(Touch* t) {
    (void)t;
    select(nullptr);
}

void Menu::onExit() {
    select(nullptr);
    Layer::onExit();
}

}  // namespace engine
