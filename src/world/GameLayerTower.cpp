// The tower's weapon: it slides along the tower's side scanning to the right, fires at intruders in
// its line (a burst for the heavy weapons), reloads with a countdown label and resumes. Refuelling
// the selected weapon suspends it.
#include <cstdio>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "state/LevelManager.h"
#include "state/SoundSetting.h"
#include "state/Options.h"
#include "units/Enermy.h"
#include "units/Missile.h"
#include "units/SpriteManager.h"
#include "world/GameLayer.h"
#include "world/MissileLook.h"

namespace {

constexpr int kZTowerWeapon = 50;
constexpr float kFirstWeaponY = 530;
// Every weapon sheet holds 4 x 3 frames: rows 0 and 1 fire, row 2 column 0 rests.
constexpr int kWeaponColumns = 4, kWeaponRows = 3;
constexpr int kRestColumn = 0, kRestRow = 2;
constexpr int kFiringFrames = 8;
constexpr float kSlideSpeed = 50;
constexpr float kMissileFrameTime = 0.1f;
// Shortest gap in seconds between two shot sounds of weapons 0 and 1; weapons 2 and 3 sound on
// each shot.
constexpr float kShotSoundCooldown = 0.7f;
constexpr int kSlideUp = 0, kSlideDown = 1, kFiring = 2, kReloading = 3;
// A weapon's line of fire: a thin band across the whole field.
const engine::Size kLineOfFire(2000, 8);
// Weapon 1's four barrels, fired in turn.
constexpr float kBarrelOffsets[4] = {10, -2, -8, -2};

const char* const kWeaponSheets[] = {
    "SceneGameTower/waepon1_7074.png",
    "SceneGameTower/waepon2_8474.png",
    "SceneGameTower/waepon3_7870.png",
    "SceneGameTower/waepon4_5860.png",
};

LevelManager* levels() { return LevelManager::getInstance(); }
int selectedWeapon() { return options()->getSelectTower(); }
// The range matches the four entries of kWeaponSheets, so this check has to come before the table
// is indexed.
bool isWeapon(int w) { return w >= 0 && w <= 3; }

// The reload countdown in whole seconds.
void showReloadSeconds(engine::LabelAtlas* label, float seconds) {
    char text[16];
    // The cast drops the fraction: 2.9 shows as 2, and the last second shows as 0.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(seconds));
    label->setString(text);
}

}  // namespace

// Swaps the weapon sprite for a new one showing a single cell of the selected weapon's sheet.
// m_towerWeapon stays null when the selection is out of range or the image cannot be made, so
// callers check it again afterwards. A running firing animation goes with the old sprite.
void GameLayer::replaceTowerWeapon(int column, int row) {
    // The height is read before the old sprite is removed, so the new one goes on from the same
    // place on the tower.
    const float y = m_towerWeapon ? m_towerWeapon->getPositionY() : kFirstWeaponY;
    if (m_towerWeapon) {
        m_towerWeapon->removeFromParent(true);
        m_towerWeapon = nullptr;
    }
    const int weapon = selectedWeapon();
    if (!isWeapon(weapon)) return;
    auto sprite = engine::Sprite::create(kWeaponSheets[weapon]);
    if (!sprite) return;
    const engine::Size sheet = sprite->getContentSize();
    const float w = sheet.width / kWeaponColumns, h = sheet.height / kWeaponRows;
    // On a 400 x 300 sheet a cell is 100 x 100, and the resting cell, column 0 of row 2, starts at
    // 0, 200.
    sprite->setTextureRect(engine::Rect(static_cast<float>(column) * w, static_cast<float>(row) * h, w, h));
    sprite->setPosition(w / 2, y);
    addChild(sprite, kZTowerWeapon);
    m_towerWeapon = sprite.get();
}

// Resumes the slide in the direction it had before firing or reloading, with the resting picture
// and both reload labels hidden.
void GameLayer::setTowerMoveMode() {
    if (m_towerLastSlideMode == kSlideUp || m_towerLastSlideMode == kSlideDown) m_towerMode = m_towerLastSlideMode;
    replaceTowerWeapon(kRestColumn, kRestRow);
    if (m_towerReload) m_towerReload->setVisible(false);
    if (m_towerNum) m_towerNum->setVisible(false);
}

void GameLayer::setTowerReloadMode() {
    // The direction is saved only when coming from a slide. After firing it was already saved by
    // setTowerFireMode, and storing kFiring here would lose it.
    if (m_towerMode == kSlideUp || m_towerMode == kSlideDown) m_towerLastSlideMode = m_towerMode;
    // The mode is set before the sprite is checked, so the countdown runs on even if no sprite
    // could be made.
    m_towerMode = kReloading;
    replaceTowerWeapon(kRestColumn, kRestRow);
    if (!m_towerWeapon) return;
    const engine::Vec2 at = m_towerWeapon->getPosition();
    if (m_towerReload) {
        m_towerReload->setPosition(0, at.y + 18);
        m_towerReload->setVisible(true);
    }
    if (m_towerNum) {
        m_towerNum->setPosition(at.x - 22, at.y - 20);
        m_towerNum->setVisible(true);
        // The label shows the stored reload time, so startTowerReload has to store it before it
        // switches to this mode.
        showReloadSeconds(m_towerNum, options()->getTowerReload(selectedWeapon()));
    }
}

// Starts a burst: the shot count and the timer go back to zero, and the animation starts after the
// sprite swap, since the swap would discard it. Weapons 2 and 3 shoot at once, while 0 and 1 wait
// one interval for their first shot.
void GameLayer::setTowerFireMode() {
    if (m_towerMode == kSlideUp || m_towerMode == kSlideDown) m_towerLastSlideMode = m_towerMode;
    m_towerShotCnt = 0;
    m_towerMode = kFiring;
    replaceTowerWeapon(kRestColumn, kRestRow);
    setTowerFireAni();
    const int weapon = selectedWeapon();
    m_towerFireInterval = isWeapon(weapon) ? levels()->getTowerFireTerm(weapon) : 0;
    m_towerFireTimer = 0;
    if (weapon == 2 || weapon == 3) setTowerFireMissile();
}

void GameLayer::setTowerFireAni() {
    const int weapon = selectedWeapon();
    if (!m_towerWeapon || !isWeapon(weapon)) return;
    engine::Texture* sheet = m_towerWeapon->getTexture();
    const float w = sheet->getContentSize().width / kWeaponColumns, h = sheet->getContentSize().height / kWeaponRows;
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    for (int i = 0; i < kFiringFrames; ++i) {
        // Cells are taken row by row: frame 5 is column 1 of row 1.
        const engine::Rect rect(static_cast<float>(i % kWeaponColumns) * w, static_cast<float>(i / kWeaponColumns) * h, w, h);
        frames.push_back(engine::SpriteFrame::create(sheet, rect));
    }
    // An eighth of the weapon's animation time per frame, so the eight frames together last
    // exactly that time.
    const float frameTime = SpriteManager::getInstance()->getTowerAniTime(weapon) * 0.125f;
    auto animate = engine::Animate::create(engine::Animation::create(std::move(frames), frameTime));
    m_towerWeapon->stopAllActions();
    // Weapons 0 and 1 loop while they fire. Weapons 2 and 3 play the animation once, and
    // runTowerFiring restarts it for each further shot of weapon 2.
    if (weapon == 0 || weapon == 1) {
        m_towerWeapon->runAction(engine::RepeatForever::create(animate));
    } else {
        m_towerWeapon->runAction(animate);
    }
}

void GameLayer::setTowerFireMissile() {
    const int weapon = selectedWeapon();
    if (!m_towerWeapon || !isWeapon(weapon)) return;
    const double damage = levels()->getTowerPower(weapon, options()->getTowerLv(weapon));
    engine::Vec2 from = m_towerWeapon->getPosition() + SpriteManager::getInstance()->getTowerMissileStart(weapon);
    if (weapon == 1) {
        // The count runs 0, 1, 2, 3 and wraps, moving the muzzle by 10, -2, -8 and -2. For weapon
        // 2 the same counter holds the shots of the burst, so it must start from zero in each
        // firing mode.
        from.y += kBarrelOffsets[m_towerShotCnt % 4];
        m_towerShotCnt = (m_towerShotCnt + 1) % 4;
    }
    const char* image = weapon == 3 ? "SceneGameTower/waepon4_missile_8830.png" : weapon == 2 ? kLargeShotImage : kBasicShotImage;
    auto missile = Missile::create(image);
    if (!missile) return;
    if (weapon == 2 || weapon == 3) animateHalves(missile.get(), weapon == 3, kMissileFrameTime);
    // The target has the muzzle's own y, so the shot flies level to the right.
    missile->initData(Missile::kStraight, from, {from.x + 100, from.y}, damage);
    missile->setSpeed(levels()->getTowerFireSpeed(weapon));
    if (weapon == 3) missile->setIsHaveExplosion(true);
    addChild(missile, kZTowerWeapon);
    m_heroMissiles.add(missile.get());

    if (weapon == 0 || weapon == 1) {
        // The cooldown grows only in runTowerFiring, so quick shots stay silent until 0.7 seconds
        // of firing have passed since the last sound.
        if (m_towerSoundCooldown >= kShotSoundCooldown) {
            playGameEffect(weapon == 0 ? "sound/towerFire1.mp3" : "sound/towerFire2.mp3");
            m_towerSoundCooldown = 0;
        }
    } else {
        playGameEffect(weapon == 2 ? "sound/towerFire3.mp3" : "sound/towerFire4.mp3");
    }
}

bool GameLayer::hasTowerTarget() const {
    const int weapon = selectedWeapon();
    if (!m_towerWeapon || !isWeapon(weapon)) return false;
    const engine::Vec2 muzzle = m_towerWeapon->getPosition() + SpriteManager::getInstance()->getTowerMissileStart(weapon);
    const float weaponX = m_towerWeapon->getPositionX();
    const auto inLine = [&](engine::Vec2 at, engine::Size size) {
        // Half the height is added because a unit's position is taken as its foot, while the
        // overlap test works on centres.
        const engine::Vec2 centre(at.x, at.y + size.height / 2);
        return centre.x > weaponX && boxesOverlap(muzzle, centre, kLineOfFire, size);
    };
    // A valid index narrows the search. Its bounds are widened by the largest unit width and
    // height, so a big intruder whose position lies outside the band is still examined. The full
    // list is the fallback, and both paths use the same inLine test.
    if (m_enermyIndex.valid()) {
        return m_enermyIndex.findFirst(muzzle.x, (kLineOfFire.width + m_enermyIndex.maxWidth()) / 2,
                                       FieldIndex<Enermy>::rowLow(muzzle.y, kLineOfFire.height, m_enermyIndex.maxHeight()),
                                       FieldIndex<Enermy>::rowHigh(muzzle.y, kLineOfFire.height),
                                       [&](const FieldIndex<Enermy>::Entry& e) { return inLine(e.position, e.size); }) != nullptr;
    }
    return m_enermies.findFirst(
               [&](const Enermy* enermy) { return inLine(enermy->getPosition(), enermy->getContentSize()); }) != nullptr;
}

void GameLayer::runCheckTower(float dt) {
    const int weapon = selectedWeapon();
    // While the selected weapon's refill time runs, nothing here advances: slide, burst and reload
    // countdown keep their state and go on from there.
    if (!isWeapon(weapon) || options()->getTowerFuelRefillTime(weapon) > 0) return;
    if (m_towerMode == kSlideUp || m_towerMode == kSlideDown) {
        runTowerSlide(dt);
        // The scan follows the step, so it uses the weapon's new height.
        if (hasTowerTarget()) setTowerFireMode();
    } else if (m_towerMode == kFiring) {
        runTowerFiring(dt, hasTowerTarget());
    } else if (m_towerMode == kReloading) {
        runTowerReload(dt);
    }
}

void GameLayer::runTowerSlide(float dt) {
    if (!m_towerWeapon || !m_tower) return;
    const float y = m_towerWeapon->getPositionY() + (m_towerMode == kSlideUp ? kSlideSpeed : -kSlideSpeed) * dt;
    m_towerWeapon->setPositionY(y);
    const float towerY = m_tower->getPositionY(), towerH = m_tower->getContentSize().height;
    const float weaponH = m_towerWeapon->getContentSize().height;
    // Each limit is tested only while moving towards it, so a weapon just past it turns once
    // instead of flickering. With the tower at y 500 and 400 high and a weapon 100 high, it turns
    // at 666 and 403.
    if (m_towerMode == kSlideUp && y > towerY + towerH / 2 - weaponH / 2 + 16) {
        m_towerMode = kSlideDown;
    } else if (m_towerMode == kSlideDown && y < towerY - towerH / 2 + weaponH / 2 + 53) {
        m_towerMode = kSlideUp;
    }
}

void GameLayer::runTowerFiring(float dt, bool target) {
    m_towerSoundCooldown += dt;
    // Losing the target ends the burst at once, but the firing time left stays stored and is used
    // up by the next burst.
    if (!target) {
        setTowerMoveMode();
        return;
    }
    const int weapon = selectedWeapon();
    bool reload = false;
    m_towerFireTimer += dt;
    if (m_towerFireTimer >= m_towerFireInterval) {
        // Resetting to zero, not subtracting the interval, allows at most one shot per call,
        // however long the frame was.
        m_towerFireTimer = 0;
        if (weapon == 2) {
            // Weapon 2 fires three times: once on entering the mode, then when the count reaches 1
            // and 2. At 3 it reloads instead, one interval after the last shot.
            if (++m_towerShotCnt >= 3) {
                reload = true;
            } else {
                setTowerFireAni();
                setTowerFireMissile();
            }
        } else if (weapon == 3) {
            ++m_towerShotCnt;
            reload = true;
        } else {
            setTowerFireMissile();
        }
    }
    // Despite its name, this value is the firing time left before a reload is forced. At 0 no
    // limit runs, and the check is skipped.
    const float firingLeft = options()->getTowerReloadWait(weapon);
    if (firingLeft > 0) {
        const float left = firingLeft - dt;
        options()->setTowerReloadWait(weapon, left > 0 ? left : 0);
        if (left <= 0) reload = true;
    }
    if (reload) startTowerReload();
}

void GameLayer::startTowerReload() {
    const int weapon = selectedWeapon();
    options()->setTowerReload(weapon, static_cast<float>(levels()->getTowerReload(weapon)));
    setTowerReloadMode();
}

void GameLayer::runTowerReload(float dt) {
    const int weapon = selectedWeapon();
    const float left = options()->getTowerReload(weapon);
    if (left <= 0) return;
    const float now = left - dt;
    if (now <= 0) {
        // The firing time is set to the same length as the reload just served.
        options()->setTowerReloadWait(weapon, static_cast<float>(levels()->getTowerReload(weapon)));
        // Firing starts without looking for a target, so weapons 2 and 3 send one shot even along
        // an empty line. If nothing is there, the next call to runTowerFiring goes back to
        // sliding.
        setTowerFireMode();
        if (m_towerReload) m_towerReload->setVisible(false);
        if (m_towerNum) m_towerNum->setVisible(false);
        options()->setTowerReload(weapon, 0);
        return;
    }
    options()->setTowerReload(weapon, now);
    if (m_towerNum) showReloadSeconds(m_towerNum, now);
}
