/*
 * Builds the tab row and the pause and map buttons, and sends their presses to the callbacks
 * handed to initMenu. That call comes first, since it stores the layer that later rebuilds add to.
 * Changing the selection replaces the tab menus with ones using other pictures, while the
 * highlights are made once and only shown or hidden. The wanted visibility is kept in a member, so
 * it outlasts a rebuild.
 */
#include "hud/HudTabs.h"

#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"

namespace {

// The highlight's z is one above the buttons', so it draws over its tab.
constexpr int kZHud = 110, kZHighlight = 111;
// Each tab's button pictures: selected normal and pressed, then unselected normal and pressed.
const char* const kTabImages[HudTabs::kTabCount][4] = {
    {"SceneGameUI/menuloc1-0.png", "SceneGameUI/menuloc1-1.png", "SceneGameUI/menuloc1-2.png", "SceneGameUI/menuloc1-3.png"},
    {"SceneGameUI/menuloc6-0.png", "SceneGameUI/menuloc6-1.png", "SceneGameUI/menuloc6-2.png", "SceneGameUI/menuloc6-3.png"},
    {"SceneGameUI/menuloc2-0.png", "SceneGameUI/menuloc2-1.png", "SceneGameUI/menuloc2-2.png", "SceneGameUI/menuloc2-3.png"},
    {"SceneGameUI/menuloc3-0.png", "SceneGameUI/menuloc3-1.png", "SceneGameUI/menuloc3-2.png", "SceneGameUI/menuloc3-3.png"},
    {"SceneGameUI/menuloc4-0.png", "SceneGameUI/menuloc4-1.png", "SceneGameUI/menuloc4-2.png", "SceneGameUI/menuloc4-3.png"},
    {"SceneGameUI/menuloc5-0.png", "SceneGameUI/menuloc5-1.png", "SceneGameUI/menuloc5-2.png", "SceneGameUI/menuloc5-3.png"},
};

// The menu stays at the origin, so `at` is the button's place in the layer's own coordinates. The
// returned pointer owns nothing: the layer holds the menu, and the pointer must be dropped when
// the menu is removed. A picture that gives no item yields nullptr and adds nothing.
engine::Menu* addButton(engine::Node* layer, const char* normal, const char* pressed, engine::Vec2 at,
                        std::function<void()> onPress) {
    auto item = engine::MenuItemImage::create(normal, pressed, [onPress](engine::Node*) { onPress(); });
    if (!item) return nullptr;
    item->setPosition(at);
    auto menu = engine::Menu::create({item});
    if (!menu) return nullptr;
    menu->setPosition(0, 0);
    layer->addChild(menu, kZHud);
    return menu.get();
}

}  // namespace

// Tabs stand 200 apart: tab 0 is at x 94, tab 3 at 694 and tab 5 at 1094.
engine::Vec2 HudTabs::getTabPosition(int tab) const { return {94 + 200 * static_cast<float>(tab), 324}; }

void HudTabs::initMenu(engine::Node* layer, Callbacks callbacks) {
    m_layer = layer;
    m_callbacks = std::move(callbacks);
    for (int tab = 0; tab < kTabCount; ++tab) {
        makeTabButton(tab, tab == 0, {0, 0});
        if (auto highlight = engine::Sprite::create("SceneGameUI/select.png")) {
            highlight->setPosition(getTabPosition(tab) + engine::Vec2(-72, 16));
            highlight->setVisible(tab == 0);
            layer->addChild(highlight, kZHighlight);
            m_highlights[tab] = highlight.get();
        }
    }
    addButton(layer, "SceneGameUI/menu0.png", "SceneGameUI/menu1.png", {1102, 690}, [this] { m_callbacks.pause(); });
    addButton(layer, "SceneGameUI/map_1.png", "SceneGameUI/map_2.png", {948, 690}, [this] { m_callbacks.map(); });
}

void HudTabs::makeTabButton(int tab, bool selected, engine::Vec2 menuPos) {
    // Index of the first picture of the pair: 0 and 1 when selected, 2 and 3 when not.
    const int look = selected ? 0 : 2;
    m_tabMenus[tab] = addButton(m_layer, kTabImages[tab][look], kTabImages[tab][look + 1], getTabPosition(tab),
                                [this, tab] { m_callbacks.tab(tab); });
    if (!m_tabMenus[tab]) return;
    m_tabMenus[tab]->setPosition(menuPos);
    // A rebuild while the tabs are hidden must not bring them back.
    m_tabMenus[tab]->setVisible(m_shown);
}

void HudTabs::refreshMenuIndex(int selected) {
    if (!m_layer) return;
    for (int tab = 0; tab < kTabCount; ++tab) {
        engine::Vec2 menuPos{0, 0};
        if (m_tabMenus[tab]) {
            // The old menu's offset is read before it is removed, so a row that was moved keeps
            // its place.
            menuPos = m_tabMenus[tab]->getPosition();
            m_layer->removeChild(m_tabMenus[tab], true);
            m_tabMenus[tab] = nullptr;
        }
        if (m_highlights[tab]) m_highlights[tab]->setVisible(tab == selected);
        makeTabButton(tab, tab == selected, menuPos);
    }
}

void HudTabs::showTabMenu(bool show) {
    m_shown = show;
    for (engine::Menu* menu : m_tabMenus) {
        if (menu) menu->setVisible(show);
    }
}
