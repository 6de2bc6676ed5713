/*
 * Implements buttons as nodes that hold a callback and up to three child images, of which one is
 * visible. State changes set a flag in the base class and then call updateImages(), which picks
 * the image from the flags. The hit test and the callback live in the base class, so they do not
 * depend on which image shows.
 */
#include "engine/render/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item (or its menu): keep it alive until the call returns.
    Ptr<Node> keep(this);
    // Runs a copy, since the callback may call setCallback() and replace the function while it is
    // still executing.
    Callback cb = m_callback;
    cb(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

Ptr<MenuItemSprite> MenuItemSprite::create(const Ptr<Node>& normal, const Ptr<Node>& selected,
                                           const Ptr<Node>& disabled, Callback cb) {
    Ptr<MenuItemSprite> item = adopt(new MenuItemSprite());
    if (!item->initWithImages(normal, selected, disabled, std::move(cb))) return nullptr;
    return item;
}

// The images become children with their corner at the item's origin. The normal image alone sets
// the content size, so the touch area stays the same when a larger pressed image shows.
bool MenuItemSprite::initWithImages(const Ptr<Node>& normal, const Ptr<Node>& selected, const Ptr<Node>& disabled,
                                    Callback cb) {
    if (!normal) return false;
    m_normal = normal;
    m_selectedImage = selected;
    m_disabled = disabled;
    m_callback = std::move(cb);
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (!image) continue;
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    setContentSize(m_normal->getContentSize());
    updateImages();
    return true;
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImages() reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

// Disabled wins over pressed. A disabled item without a disabled image shows the normal one, even
// while its pressed flag is set.
void MenuItemSprite::updateImages() {
    Node* shown = m_normal.get();
    if (!m_enabled && m_disabled) shown = m_disabled.get();
    else if (m_enabled && m_selected && m_selectedImage) shown = m_selectedImage.get();
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()})
        if (image) image->setVisible(image == shown);
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage, Callback cb) {
    return create(normalImage, selectedImage, "", std::move(cb));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                         const std::string& disabledImage, Callback cb) {
    Ptr<Sprite> normal = Sprite::create(normalImage);
    if (!normal) return nullptr;
    // A null here, from an empty name or a failed load, is accepted: updateImages() falls back to
    // the normal image.
    Ptr<Sprite> selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    Ptr<Sprite> disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
    Ptr<MenuItemImage> item = adopt(new MenuItemImage());
    item->initWithImages(normal, selected, disabled, std::move(cb));
    return item;
}

}  // namespace engine
