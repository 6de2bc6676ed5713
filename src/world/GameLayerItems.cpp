// Field items: coin carts lying on the field with their turning glow, and item boxes near the snow
// front; they bob in place and leave with the map when it has carried them off the left edge.
#include "engine/app/Random.h"
#include "engine/render/Sprite.h"
#include "state/SoundSetting.h"
#include "units/Item.h"
#include "world/GameLayer.h"

namespace {
constexpr int kItemZ = 112;
constexpr int kItemBoxZ = 0;
constexpr float kGoneLeftX = -100;
}  // namespace

void GameLayer::setAddItem() {
    playGameEffect("sound/goldcar.mp3");
    // x is drawn before y: two draws in one expression would come in an order of the compiler's choosing.
    const long x = 100 + engine::randomBelow(985);
    const long y = 400 + engine::randomBelow(231);
    const engine::Vec2 at(static_cast<float>(x), static_cast<float>(y));
    auto back = engine::Sprite::create("SceneGame/gold_ck1.png");
    auto item = Item::create("SceneGame/gold_ck0.png");
    if (!item) return;
    if (back) {
        back->setPosition(at);
        addChild(back, kItemZ);
    }
    item->setPosition(at);
    addChild(item, kItemZ);
    item->initItem(at);
    item->setSpBack(back.get());
    m_items.add(item.get());
}

void GameLayer::setAddItemBox() {
    const engine::Vec2 at(static_cast<float>(static_cast<int>(getSnowStartPos().x + 100)),
                          static_cast<float>(400 + engine::randomBelow(231)));
    auto item = Item::create("SceneGame/itembox.png");
    if (!item) return;
    item->setPosition(at);
    addChild(item, kItemBoxZ);
    item->initItem(at);
    item->setType(1);
    m_items.add(item.get());
}

void GameLayer::runcheckItem(float dt) {
    m_items.forEach([this, dt](Item* item) {
        if (item->getPositionX() < kGoneLeftX) {
            removeItem(item);
        } else {
            item->update(dt);
        }
    });
}

void GameLayer::removeItem(Item* item) {
    if (engine::Sprite* back = item->getSpBack()) removeChild(back, true);
    m_items.remove(item);
    removeChild(item, true);
}

void GameLayer::removeAllItem() {
    for (Item* item : m_items.live()) removeItem(item);
}
