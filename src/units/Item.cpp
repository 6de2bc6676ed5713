/*
 * Builds a pickup from an image and, on each update, swings it about the height recorded by
 * initItem, carrying its glow sprite along.
 */
#include "units/Item.h"

namespace {
constexpr float kBobSpeed = 60;
constexpr float kBobReach = 20;
constexpr float kGlowTurnPerSecond = 400;
}  // namespace

engine::Ptr<Item> Item::create(const std::string& file) {
    auto image = engine::Sprite::create(file);
    if (!image) return nullptr;
    auto item = engine::adopt(new Item());
    if (!item->initWithTexture(image->getTexture(), image->getTextureRect())) return nullptr;
    return item;
}

Item::~Item() = default;

void Item::initItem(engine::Vec2 position) {
    m_back.reset();
    m_bobDown = 0;
    m_home = position;
    // Back to bobbing: a type set before this call is lost.
    m_type = 0;
}

void Item::update(float dt) {
    // Any other type freezes the bobbing, the glow's spin and its following alike.
    if (m_type != 0) return;
    float y = getPositionY();
    if (m_bobDown == 0) {
        y += kBobSpeed * dt;
        // With a home y of 100 the item climbs until it reaches 120, then sinks until it reaches
        // 80.
        if (y >= m_home.y + kBobReach) m_bobDown = 1;
    } else {
        y -= kBobSpeed * dt;
        if (y <= m_home.y - kBobReach) m_bobDown = 0;
    }
    setPositionY(y);
    if (m_back) m_back->setRotation(m_back->getRotation() + kGlowTurnPerSecond * dt);
    refreshBackSpricePosition();
}

void Item::refreshBackSpricePosition() {
    if (m_back) m_back->setPosition(getPosition());
}
