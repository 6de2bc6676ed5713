#pragma once
// The six tab buttons that switch the management panel, their highlights, and the pause and map
// buttons. Each tab button sits in a menu of its own so that one can be replaced alone.
#include <functional>

#include "engine/core/Node.h"

namespace engine {
class Menu;
class Sprite;
}

class HudTabs {
public:
    static constexpr int kTabCount = 6;

    struct Callbacks {
        std::function<void(int tab)> tab;
        std::function<void()> pause;
        std::function<void()> map;
    };

    // Adds the tab, pause and map buttons and the highlights to `layer`.
    void initMenu(engine::Node* layer, Callbacks callbacks);
    // Rebuilds the six tab buttons with the looks of `selected` and shows its highlight only.
    void refreshMenuIndex(int selected);
    void showTabMenu(bool show);

    engine::Vec2 getTabPosition(int tab) const;
    engine::Menu* getTabMenu(int tab) const { return m_tabMenus[tab]; }
    engine::Sprite* getHighlight(int tab) const { return m_highlights[tab]; }

private:
    void makeTabButton(int tab, bool selected, engine::Vec2 menuPos);

    engine::Node* m_layer = nullptr;
    Callbacks m_callbacks;
    bool m_shown = true;
    engine::Menu* m_tabMenus[kTabCount] = {};
    engine::Sprite* m_highlights[kTabCount] = {};
};
