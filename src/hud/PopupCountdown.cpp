/*
 * Counts a popup down: startCountdown sets the time and the label, runCheck subtracts the elapsed
 * time while the popup is up, and onRunOut follows once nothing is left.
 */
#include "engine/render/Label.h"
#include "hud/GeneralPopups.h"
#include "hud/PopupText.h"
#include "text/ResourceMap.h"

namespace {

constexpr engine::Color3B kYellow{255, 255, 0};
constexpr int kTimedZ = 120;

}  // namespace

void PopupCountdown::startCountdown(engine::Vec2 at, float size) {
    m_fTime = kSeconds;
    m_countdown = addLabel("", size, {575, 50}, at, kTimedZ);
    if (m_countdown) m_countdown->setColor(kYellow);
    refreshCountdown();
}

void PopupCountdown::runCheck(float dt) {
    if (!isUp()) return;
    m_fTime -= dt;
    if (m_fTime > 0) {
        refreshCountdown();
        return;
    }
    m_countdown = nullptr;
    // onRunOut has to take the popup down; while it stays up, later calls come here again.
    onRunOut();
}

void PopupCountdown::refreshCountdown() {
    if (m_countdown) m_countdown->setString(fillNumber(ResourceMap::getInstance()->getCommonMsg(3), m_fTime));
}
