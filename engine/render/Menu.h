#pragma once
// A layer of menu items. It claims a touch that begins on a visible, enabled item (with the menu
// and all its ancestors visible), shows the item pressed while the touch stays on it and runs its
// callback when released on it. Items are placed in the menu's space; a menu at (0, 0) places
// them in design coordinates. Opacity cascades to the items.
#include <initializer_list>

#include "engine/core/Layer.h"
#include "engine/render/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static Ptr<Menu> create();
    static Ptr<Menu> create(std::initializer_list<Ptr<MenuItem>> items);
    bool init() override;

    void addItem(const Ptr<MenuItem>& item, int z = 0, int tag = kNoTag) { addChild(item, z, tag); }
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    bool isShown() const;
    MenuItem* itemAt(Vec2 world);
    void select(MenuItem* item);

    bool m_enabled = true;
    Ptr<MenuItem> m_selected;
};

}  // namespace engine
