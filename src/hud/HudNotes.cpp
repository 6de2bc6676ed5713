/*
 * Fills the three note boxes from a table of looks and finds which of them is up. show first asks
 * the popup base to open, then adds box, optional title, text and close button at one z level. The
 * boxes register under a flag by kind and share one slot, which the owner passes in.
 */
#include "hud/HudNotes.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"

namespace {

struct Look {
    const char* box;
    int z;
    float textSize;
    engine::Size textBox;
    engine::Vec2 textOffset;  // from the box centre
    const char* closeNormal;
    const char* closePressed;
    float closeDrop;  // below the box centre
};

constexpr int kMessageZ = 200;
constexpr float kTitleSize = 24;
constexpr engine::Vec2 kTitleOffset{0, 52}, kTextUnderTitle{0, -2};

// The device language matters for the warning alone, whose text is size 19 or 17.
Look lookOf(HudNote::Kind kind, bool koreanDevice) {
    switch (kind) {
    case HudNote::Kind::Message:
        return {"SceneGamePopup/event_box1.png", kMessageZ, 19, {840, 140}, {0, 15},
                "SceneGamePopup/close0.png", "SceneGamePopup/close1.png", 81};
    case HudNote::Kind::Warning:
        return {"SceneGamePopup/event_caution-boxL.png", PopupBase::kZ, koreanDevice ? 19.0f : 17.0f, {420, 140},
                {0, 0}, "SceneGamePopup/closeL_0.png", "SceneGamePopup/closeL_1.png", 72};
    case HudNote::Kind::Notice:
        // The notice takes the return below the switch, so a value outside the enum gets a look as
        // well.
        break;
    }
    return {"SceneGamePopup/notice_pop.png", PopupBase::kZ, 32, {310, 140}, {0, 10},
            "SceneGamePopup/event_close-1.png", "SceneGamePopup/event_close-2.png", 102};
}

// Message and notice share the Showing flag, while the warning has its own.
HudPopups::Flag flagOf(HudNote::Kind kind) { return kind == HudNote::Kind::Warning ? HudPopups::Warn : HudPopups::Showing; }

}  // namespace

HudNote::HudNote(GameUILayer& hud, Kind kind, PopupBase** sharedSlot) : HudPopup(hud, flagOf(kind)), m_kind(kind) {
    shareSlotWith(sharedSlot);
}

void HudNote::show(bool show, const std::string& text, engine::Vec2 at, const std::string& title) {
    // When open refuses, or show is false, no nodes are built.
    if (!open(show, -1, text)) return;
    const Look look = lookOf(m_kind, m_hud.isKoreanDevice());
    if (m_kind != Kind::Message) {
        at = {592, 360};
    }
    setMenuZ(look.z);
    m_box = addSprite(look.box, at, look.z);
    // A title moves the text down to make room: its centre goes from 15 above the box centre to 2
    // below it.
    const bool titled = m_kind == Kind::Message && !title.empty();
    if (titled) m_title = addLabel(title, kTitleSize, look.textBox, at + kTitleOffset, look.z);
    m_text = addLabel(text, look.textSize, look.textBox, at + (titled ? kTextUnderTitle : look.textOffset), look.z);
    // The button keeps x at 592 wherever the box is; only its height follows. A message at 456 has
    // it at 375.
    addButton(look.closeNormal, look.closePressed, {592, at.y - look.closeDrop}, [this] {
        // Hiding comes first, so a callback that shows a new note doesn't have it closed again.
        hide();
        if (m_onClose) m_onClose();
    });
}

void HudNote::onHidden() {
    m_box = nullptr;
    m_text = nullptr;
    m_title = nullptr;
}

// Null also when the pause menu holds the shared slot.
const HudNote* HudNotes::up() const {
    for (const HudNote* note : {&m_message, &m_warning, &m_notice}) {
        if (note->isUp()) return note;
    }
    return nullptr;
}
