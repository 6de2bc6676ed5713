// The prison and the hospital: who waits in each of the twenty slots and for how long, and the
// button that brings every soldier of this building back at once.
#include <cstdio>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hud/DayPopups.h"
#include "hud/GameUILayer.h"
#include "menu/GameMakeArmorLayer.h"
#include "platform/NativeUtils.h"
#include "state/Options.h"
#include "text/ResourceMap.h"
#include "world/FieldView.h"
#include "world/SpecialSlots.h"

namespace {

constexpr int kBoxZ = 120;
constexpr int kNotEnough = 5;

const char* slotImage(int kind, bool taken) {
    if (kind == SpecialSlots::kJail) return taken ? "SceneSpecial/criminal_1.png" : "SceneSpecial/criminal_0.png";
    return taken ? "SceneSpecial/hospital_1.png" : "SceneSpecial/hospital_0.png";
}

// The time a slot shows: nothing for an empty one.
float shownTime(int kind, int slot) {
    // A negative type marks an empty slot.
    return SpecialSlots::getType(kind, slot) < 0 ? 0 : SpecialSlots::getTime(kind, slot);
}

}  // namespace

// Five slots to a row, filled left to right and downwards: slot 7 is column 2 of row 1, at 598,
// 421.
engine::Vec2 PopupSpecial::slotPosition(int i) {
    return {static_cast<float>(374 + 112 * (i % 5)), static_cast<float>(535 - 114 * (i / 5))};
}

// Drops the fraction and has no hours: 125.9 gives "2m 5s", 3700 gives "61m 40s".
std::string PopupSpecial::timeText(float seconds) {
    const int whole = static_cast<int>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%dm %ds", whole / 60, whole % 60);
    return text;
}

// Two releases with an advertisement, then one for stones: return counts 0 and 1 cost no stones, 2
// does, 3 and 4 do not, 5 does again.
bool PopupSpecial::releaseCostsStones() { return options()->getReturnCnt() % 3 == 2; }

void PopupSpecial::show(bool show, int kind) {
    if (!open(show, kind)) return;
    // refreshSpecialTime() and both button callbacks work on this kind.
    m_nSpecialKind = kind;
    m_hud.getPopups().set(HudPopups::Special, true, kind);
    const engine::Vec2 box{592, 360};
    addSprite("SceneSpecial/special_box.png", box, kBoxZ);
    const engine::Vec2 title{box.x - 20, box.y + 260};
    addSprite(kind == SpecialSlots::kJail ? "SceneSpecial/specialTitle_0.png" : "SceneSpecial/specialTitle_1.png",
              title);
    for (int i = 0; i < kSlots; ++i) {
        const engine::Vec2 at = slotPosition(i);
        m_slots[i] = addSprite(slotImage(kind, SpecialSlots::getType(kind, i) >= 0), at);
        m_times[i] = addLabel(timeText(shownTime(kind, i)), 14, {322, 186}, {at.x, at.y - 36});
    }
    m_close = addButton("SceneSpecial/X_0.png", "SceneSpecial/X_1.png", {849, title.y},
                        [this] { callBackSpecialPopupClose(); });
    // The callback asks releaseCostsStones() again; picture and charge agree as long as the return
    // count stands still.
    const bool stones = releaseCostsStones();
    m_release = addButton(stones ? "SceneSpecial/stone0.png" : "SceneSpecial/ads0.png",
                          stones ? "SceneSpecial/stone0.png" : "SceneSpecial/ads1.png", {592, 108},
                          [this] { callBackSpecialPopupCloseWithAd(); });
}

// Rewrites only the labels; the slot pictures stay as show() chose them.
void PopupSpecial::refreshSpecialTime() {
    if (!isUp()) return;
    for (int i = 0; i < kSlots; ++i) {
        if (m_times[i]) m_times[i]->setString(timeText(shownTime(m_nSpecialKind, i)));
    }
}

void PopupSpecial::callBackSpecialPopupClose() { m_hud.showSpecialPopup(false, m_nSpecialKind); }

void PopupSpecial::callBackSpecialPopupCloseWithAd() {
    // Decided once, so that a release has exactly one price: stones at the start or the
    // advertisement near the end.
    const bool stones = releaseCostsStones();
    if (stones) {
        // A failed payment leaves the popup open, with the slots and the return count untouched.
        if (!options()->spend(Currency::Stone, kReleaseStones, [this] {
                m_hud.showWarnPopup(true, ResourceMap::getInstance()->getEventMsg(0, kNotEnough));
            })) {
            return;
        }
        m_hud.refreshStone();
    }
    const int kind = m_nSpecialKind;
    m_hud.showSpecialPopup(false, kind);
    FieldView* field = m_hud.getGameLayer();
    for (int i = 0; i < kSlots; ++i) {
        // An empty slot gives a negative type, which stops the condition below before it reaches
        // the calls that take a type.
        const int type = SpecialSlots::getType(kind, i);
        // Counted only when the soldier is made again (a rented one whose time ran out is not).
        if (type >= 0 && SpecialSlots::canComeBack(type) && field && field->setMakeGameHero(type)) {
            options()->setHeroCnt(type, options()->getHeroCnt(type) + 1);
        }
        // Emptied in every case, even when the soldier was not made again; -1 is the empty mark.
        SpecialSlots::setType(kind, i, -1);
        SpecialSlots::setTime(kind, i, 0, true);
    }
    // Slots and soldier counts have changed by now, so the refreshes from here on come after the
    // loop.
    if (GameMakeArmorLayer* menu = m_hud.getMakeArmorLayer()) {
        menu->refreshBtnState();
        menu->refreshHeroCnt();
    }
    m_hud.refreshCriminal();
    m_hud.refreshHospital();
    if (!stones) NativeUtils::showChartboost();
    // The price cycle moves on only after a completed release.
    options()->setReturnCnt(options()->getReturnCnt() + 1);
}

void PopupSpecial::onHidden() {
    // Lowers the flag that show() raised together with the kind.
    m_hud.getPopups().set(HudPopups::Special, false);
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i] = nullptr;
        m_times[i] = nullptr;
    }
    m_close = nullptr;
    m_release = nullptr;
}
