#pragma once
// The three text boxes of the HUD that share one set of nodes: the message, the warning and the
// notice. At most one of them is up at a time; its close button hides it and runs `onClose`.
#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}

class HudNotes {
public:
    enum class Kind { Message, Warning, Notice };

    // Replaces whatever box is up by one of `kind` saying `text`.
    void show(engine::Node* layer, Kind kind, const std::string& text, bool koreanDevice, std::function<void()> onClose);
    // The message box placed at `at`, with a title above its text.
    void showTitled(engine::Node* layer, const std::string& title, const std::string& text, engine::Vec2 at,
                    std::function<void()> onClose);
    void hide();

    engine::Sprite* getBox() const { return m_box; }
    engine::Label* getText() const { return m_text; }
    engine::Menu* getMenu() const { return m_menu; }
    engine::Label* getTitle() const { return m_title; }

    struct Look;

private:
    void build(engine::Node* layer, const Look& look, const std::string& text, std::function<void()> onClose);

    engine::Sprite* m_box = nullptr;
    engine::Label* m_text = nullptr;
    engine::Label* m_title = nullptr;
    engine::Menu* m_menu = nullptr;
};
