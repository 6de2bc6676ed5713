#pragma once
// The story's dialogue popup: the speech box with two text lines (the second in red), the
// blinking touch hint, and on tutorial pages a pointer box around the HUD element the page talks
// about. Any touch while it is up turns the page (the HUD's router); it has no buttons.
#include <string>

#include "engine/render/Sprite.h"
#include "hud/PopupBase.h"

namespace engine {
class Label;
}  // namespace engine

class PopupScenario : public HudPopup {
public:
    static constexpr float kBoxX = 592, kBoxY = 516;
    static constexpr float kTextX = 682;
    static constexpr float kTextWidth = 680, kTextHeight = 180;
    static constexpr float kFirstLineDrop = 10, kSecondLineDrop = 130;
    static constexpr float kFontSize = 19;
    static constexpr int kPointerZ = 120;

    explicit PopupScenario(GameUILayer& hud) : HudPopup(hud, HudPopups::Scenario) {}

    // A second show keeps the popup as it is.
    void show(bool show);
    // One line: label 2 hides. Two lines: label 2 shows the second, in red.
    void setLine(const std::string& first);
    void setLines(const std::string& first, const std::string& second);
    // Replaces the pointer box; an empty file only removes the old one.
    void setPointer(const std::string& file, engine::Vec2 at);
    void removePointer();

    engine::Sprite* getBox() const { return m_box; }
    engine::Label* getLine1() const { return m_lbScenario1; }
    engine::Label* getLine2() const { return m_lbScenario2; }
    engine::Sprite* getPointer() const { return m_spScenarioBox.get(); }
    const std::string& getPointerFile() const { return m_pointerFile; }
    engine::Sprite* getTouchHint() const { return m_touchHint; }

private:
    void onHidden() override;
    engine::Label* addLine(float drop);
    void addTouchHint();

    engine::Sprite* m_box = nullptr;
    engine::Label* m_lbScenario1 = nullptr;
    engine::Label* m_lbScenario2 = nullptr;
    engine::Sprite* m_touchHint = nullptr;
    // Kept apart from the popup's other nodes: every tutorial page replaces it.
    engine::Ptr<engine::Sprite> m_spScenarioBox;
    std::string m_pointerFile;
};
