/*
 * Builds the dialogue box once and lets its text and pointer change page by page. show() creates
 * the box, both labels and the blinking hint; afterwards setLine() or setLines() rewrites the
 * labels, and setPointer() swaps one extra sprite. The box, labels and hint are raw pointers that
 * onHidden() clears, so the line setters find null and do nothing while the popup is down.
 */
#include "hud/PopupScenario.h"

#include <vector>

#include "engine/core/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "hud/GameUILayer.h"

namespace {

constexpr engine::Vec2 kTouchHintAt{592, 320};
constexpr float kTouchHintFrameTime = 0.15f;
const char* const kTouchHintFrames[] = {"SceneGame/touch_1.png", "SceneGame/touch_2.png"};
constexpr engine::Color3B kRed{255, 0, 0};

}  // namespace

void PopupScenario::show(bool show) {
    if (!open(show)) return;
    m_box = addSprite("SceneGameScenario/scenario_tubox.png", {kBoxX, kBoxY});
    m_lbScenario1 = addLine(kFirstLineDrop);
    m_lbScenario2 = addLine(kSecondLineDrop);
    if (m_lbScenario2) {
        m_lbScenario2->setColor(kRed);
        m_lbScenario2->setVisible(false);
    }
    addTouchHint();
}

// Starts empty at kBoxY minus drop, so drops of 10 and 130 put the lines at y 506 and 386. The
// returned pointer owns nothing; it relies on addNode() keeping the label.
engine::Label* PopupScenario::addLine(float drop) {
    engine::Ptr<engine::Label> label = engine::Label::create("", kFont, kFontSize, {kTextWidth, kTextHeight},
                                                             engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (!label) return nullptr;
    label->setPosition(kTextX, kBoxY - drop);
    addNode(label);
    return label.get();
}

void PopupScenario::addTouchHint() {
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    for (const char* file : kTouchHintFrames) {
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage(file);
        // A missing image only drops its own frame from the blink.
        if (!texture) continue;
        const engine::Size size = texture->getContentSize();
        frames.push_back(engine::SpriteFrame::create(texture, engine::Rect(0, 0, size.width, size.height)));
    }
    m_touchHint = addSprite(kTouchHintFrames[0], kTouchHintAt);
    // Without a single frame the hint, if it was made, stands still.
    if (!m_touchHint || frames.empty()) return;
    auto blink = engine::Animate::create(engine::Animation::create(std::move(frames), kTouchHintFrameTime));
    m_touchHint->runAction(engine::RepeatForever::create(blink));
}

void PopupScenario::setLine(const std::string& first) {
    if (m_lbScenario1) m_lbScenario1->setString(first);
    if (m_lbScenario2) m_lbScenario2->setVisible(false);
}

void PopupScenario::setLines(const std::string& first, const std::string& second) {
    if (m_lbScenario1) m_lbScenario1->setString(first);
    if (!m_lbScenario2) return;
    m_lbScenario2->setString(second);
    m_lbScenario2->setVisible(true);
}

void PopupScenario::setPointer(const std::string& file, engine::Vec2 at) {
    removePointer();
    // Checked after the old pointer is gone, so an empty file still clears it.
    if (file.empty() || !isUp()) return;
    m_spScenarioBox = engine::Sprite::create(file);
    if (!m_spScenarioBox) return;
    m_pointerFile = file;
    m_spScenarioBox->setPosition(at);
    // The sprite goes straight onto the HUD, not through addNode(), so onHidden() has to take it
    // down itself.
    m_hud.addChild(m_spScenarioBox, kPointerZ);
}

void PopupScenario::removePointer() {
    if (m_spScenarioBox) m_spScenarioBox->removeFromParent(true);
    m_spScenarioBox.reset();
    m_pointerFile.clear();
}

void PopupScenario::onHidden() {
    removePointer();
    m_box = nullptr;
    m_lbScenario1 = nullptr;
    m_lbScenario2 = nullptr;
    m_touchHint = nullptr;
}
