// The tower's weapon as it slides along the tower's side.
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

constexpr int kZTowerWeapon = 50;
constexpr float kFirstWeaponY = 530;
// Every weapon sheet holds 4 x 3 frames: rows 0 and 1 fire, row 2 column 0 rests.
constexpr int kWeaponColumns = 4, kWeaponRows = 3;
constexpr int kRestColumn = 0, kRestRow = 2;

const char* const kWeaponSheets[] = {
    "SceneGameTower/waepon1_7074.png",
    "SceneGameTower/waepon2_8474.png",
    "SceneGameTower/waepon3_7870.png",
    "SceneGameTower/waepon4_5860.png",
};

}  // namespace

void GameLayer::replaceTowerWeapon(int column, int row) {
    const float y = m_towerWeapon ? m_towerWeapon->getPositionY() : kFirstWeaponY;
    if (m_towerWeapon) {
        m_towerWeapon->removeFromParent(true);
        m_towerWeapon = nullptr;
    }
    const int weapon = UserOptions::getInstance()->getSelectTower();
    if (weapon < 0 || weapon > 3) return;
    auto sprite = engine::Sprite::create(kWeaponSheets[weapon]);
    if (!sprite) return;
    const engine::Size sheet = sprite->getContentSize();
    const float w = sheet.width / kWeaponColumns, h = sheet.height / kWeaponRows;
    sprite->setTextureRect(engine::Rect(column * w, row * h, w, h));
    sprite->setPosition(w / 2, y);
    addChild(sprite, kZTowerWeapon);
    m_towerWeapon = sprite.get();
}

void GameLayer::setTowerMoveMode() {
    if (m_towerLastSlideMode == 0 || m_towerLastSlideMode == 1) m_towerMode = m_towerLastSlideMode;
    replaceTowerWeapon(kRestColumn, kRestRow);
    if (m_towerReload) m_towerReload->setVisible(false);
    if (m_towerNum) m_towerNum->setVisible(false);
}
