#pragma once
// A pickup lying on the field (a coin cart to tap, or an item box): a type-0 pickup bobs up and
// down around its home position; its optional glow lives in the world layer and turns behind it.
#include <string>

#include "engine/render/Sprite.h"

class Item : public engine::Sprite {
public:
    // Nullptr when the image cannot be loaded.
    static engine::Ptr<Item> create(const std::string& file);
    ~Item() override;

    void initItem(engine::Vec2 position);
    void update(float dt) override;
    void refreshBackSpricePosition();

    void setType(int type) { m_type = type; }
    int getType() const { return m_type; }
    void setSpBack(engine::Sprite* back) { m_back = engine::Ptr<engine::Sprite>(back); }
    engine::Sprite* getSpBack() const { return m_back.get(); }
    engine::Vec2 getHomePos() const { return m_home; }

private:
    Item() = default;

    int m_type = 0;
    engine::Vec2 m_home;
    int m_bobDown = 0;  // 0 up, 1 down
    // Held here as well as by the world layer, so a layer that drops its children leaves no dangling link.
    engine::Ptr<engine::Sprite> m_back;
};
