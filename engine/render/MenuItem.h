#pragma once
// Buttons for a Menu: a node with a callback, shown by a normal, a selected (pressed) and an
// optional disabled sprite.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    void setCallback(Callback cb) { m_callback = std::move(cb); }
    virtual void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    // Runs the callback (when enabled).
    virtual void activate();
    // The item's rectangle in world (design) space hit-test.
    bool containsWorldPoint(Vec2 world) const;

protected:
    MenuItem();
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

class MenuItemSprite : public MenuItem {
public:
    // Nullptr without a normal sprite; a missing selected sprite shows the normal one when pressed.
    static Ptr<MenuItemSprite> create(const Ptr<Node>& normal, const Ptr<Node>& selected, const Ptr<Node>& disabled,
                                      Callback cb);
    static Ptr<MenuItemSprite> create(const Ptr<Node>& normal, const Ptr<Node>& selected, Callback cb) {
        return create(normal, selected, nullptr, std::move(cb));
    }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabled.get(); }

protected:
    MenuItemSprite() = default;
    bool initWithImages(const Ptr<Node>& normal, const Ptr<Node>& selected, const Ptr<Node>& disabled, Callback cb);

private:
    void updateImages();
    Ptr<Node> m_normal, m_selectedImage, m_disabled;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Nullptr (and a log line) when the normal image cannot be loaded; empty names are skipped.
    static Ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage, Callback cb);
    static Ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Callback cb);

private:
    MenuItemImage() = default;
};

}  // namespace engine
