#pragma once
// The message, warning and notice boxes. They share one place on screen with the pause menu:
// at most one of the four is up, and a new one takes the place of the one up. A box's close
// button closes it through the HUD (the message then runs its deferred actions).
#include <functional>
#include <string>

#include "hud/PopupBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HudNote : public HudPopup {
public:
    enum class Kind { Message, Warning, Notice };
    static constexpr engine::Vec2 kMessageAt{592, 456};

    HudNote(GameUILayer& hud, Kind kind, PopupBase** sharedSlot);
    // The message may be placed elsewhere and carry a title; the others ignore both.
    void show(bool show, const std::string& text, engine::Vec2 at = kMessageAt, const std::string& title = {});
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

    engine::Sprite* getBox() const { return m_box; }
    engine::Label* getText() const { return m_text; }
    engine::Label* getTitle() const { return m_title; }

private:
    void onHidden() override;
    Kind m_kind;
    std::function<void()> m_onClose;
    engine::Sprite* m_box = nullptr;
    engine::Label* m_text = nullptr;
    engine::Label* m_title = nullptr;
};

class HudNotes {
public:
    explicit HudNotes(GameUILayer& hud)
        : m_message(hud, HudNote::Kind::Message, &m_slot),
          m_warning(hud, HudNote::Kind::Warning, &m_slot),
          m_notice(hud, HudNote::Kind::Notice, &m_slot) {}

    HudNote& message() { return m_message; }
    HudNote& warning() { return m_warning; }
    HudNote& notice() { return m_notice; }
    const HudNote& message() const { return m_message; }
    const HudNote& warning() const { return m_warning; }
    const HudNote& notice() const { return m_notice; }
    // The place the four share (the pause menu takes it too).
    PopupBase** slot() { return &m_slot; }
    // The box that is up, if it is one of the three.
    const HudNote* up() const;
    engine::Sprite* getBox() const { return up() ? up()->getBox() : nullptr; }
    engine::Label* getText() const { return up() ? up()->getText() : nullptr; }
    engine::Label* getTitle() const { return up() ? up()->getTitle() : nullptr; }

private:
    PopupBase* m_slot = nullptr;
    HudNote m_message, m_warning, m_notice;
};
