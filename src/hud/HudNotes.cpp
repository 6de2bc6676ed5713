#include "hud/HudNotes.h"

#include <utility>

#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"

namespace {

const char* const kFont = "fonts/Thonburi-Bold.ttc";

}  // namespace

struct HudNotes::Look {
    const char* box;
    engine::Vec2 boxAt;
    int z;
    float textSize;
    engine::Size textBox;
    engine::Vec2 textOffset;  // from the box centre
    const char* closeNormal;
    const char* closePressed;
    float closeDrop;  // below the box centre
};

namespace {

using Look = HudNotes::Look;

Look lookOf(HudNotes::Kind kind, bool koreanDevice) {
    switch (kind) {
    case HudNotes::Kind::Message:
        return {"SceneGamePopup/event_box1.png", {592, 456}, 200, 19, {840, 140}, {0, 15},
                "SceneGamePopup/close0.png", "SceneGamePopup/close1.png", 81};
    case HudNotes::Kind::Warning:
        return {"SceneGamePopup/event_caution-boxL.png", {592, 360}, 121, koreanDevice ? 19.0f : 17.0f, {420, 140},
                {0, 0}, "SceneGamePopup/closeL_0.png", "SceneGamePopup/closeL_1.png", 72};
    case HudNotes::Kind::Notice:
        break;
    }
    return {"SceneGamePopup/notice_pop.png", {592, 360}, 121, 32, {310, 140}, {0, 10},
            "SceneGamePopup/event_close-1.png", "SceneGamePopup/event_close-2.png", 102};
}

}  // namespace

void HudNotes::show(engine::Node* layer, Kind kind, const std::string& text, bool koreanDevice,
                    std::function<void()> onClose) {
    build(layer, lookOf(kind, koreanDevice), text, std::move(onClose));
}

void HudNotes::showTitled(engine::Node* layer, const std::string& title, const std::string& text, engine::Vec2 at,
                          std::function<void()> onClose) {
    Look look = lookOf(Kind::Message, false);
    look.boxAt = at;
    look.textOffset = {0, -2};
    build(layer, look, text, std::move(onClose));
    if (auto label = engine::Label::create(title, kFont, 24, {840, 140}, engine::TextHAlignment::Center,
                                           engine::TextVAlignment::Center)) {
        label->setPosition(at.x, at.y + 52);
        layer->addChild(label, look.z);
        m_title = label.get();
    }
}

void HudNotes::build(engine::Node* layer, const Look& look, const std::string& text, std::function<void()> onClose) {
    hide();
    if (auto box = engine::Sprite::create(look.box)) {
        box->setPosition(look.boxAt);
        layer->addChild(box, look.z);
        m_box = box.get();
    }
    if (auto label = engine::Label::create(text, kFont, look.textSize, look.textBox, engine::TextHAlignment::Center,
                                           engine::TextVAlignment::Center)) {
        label->setPosition(look.boxAt + look.textOffset);
        layer->addChild(label, look.z);
        m_text = label.get();
    }
    auto close = engine::MenuItemImage::create(look.closeNormal, look.closePressed,
                                               [done = std::move(onClose)](engine::Node*) { done(); });
    if (!close) return;
    close->setPosition(look.boxAt.x, look.boxAt.y - look.closeDrop);
    auto menu = engine::Menu::create({close});
    if (!menu) return;
    menu->setPosition(0, 0);
    layer->addChild(menu, look.z);
    m_menu = menu.get();
}

void HudNotes::hide() {
    if (m_box) m_box->removeFromParent(true);
    if (m_text) m_text->removeFromParent(true);
    if (m_title) m_title->removeFromParent(true);
    if (m_menu) m_menu->removeFromParent(true);
    m_box = nullptr;
    m_text = nullptr;
    m_title = nullptr;
    m_menu = nullptr;
}
