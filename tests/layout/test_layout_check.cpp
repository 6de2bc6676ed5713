// The layout check itself, on small screens built for it: each kind of fault is reported with its
// texts, and a sound screen passes. A check that sees no texts at all would pass every screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "layout/LayoutCheck.h"
#include "text/GameFont.h"

// Builds a small headless screen out of coloured boxes and labels, runs the layout check over it,
// and compares the fault lines with what that screen deserves. Set-up makes the renderer and a
// scene with one dark ground over the whole 1184 by 720 picture; each test then adds its own boxes
// and texts. The tests lean on the order of adding as the order of drawing, since panels, covering
// windows and contrast all depend on what lies behind a text.
class LayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({FROSTDIG_ASSET_DIR});
        engine::Renderer::Options o;
        o.headless = true;
        m_renderer = engine::Renderer::create(o);
        ASSERT_TRUE(m_renderer);
        m_scene = engine::Scene::create();
        // White on this colour is about 11:1, so plain texts pass on contrast and a test sees only
        // the fault it sets up.
        addBox({40, 60, 90, 255}, {0, 0, 1184, 720});  // a dark screen
    }
    void addBox(engine::Color4B color, engine::Rect at) {
        auto box = engine::LayerColor::create(color, at.size);
        box->setPosition(at.origin);
        m_scene->addChild(box);
    }
    // The default size of 16 is below the 18.67 limit for large text, so such a label needs 4.5:1.
    // The scene keeps the label alive; the returned pointer is only borrowed.
    engine::Label* addText(const std::string& text, engine::Vec2 at, engine::Color3B color = {255, 255, 255},
                           float size = 16) {
        auto label = engine::Label::create(text, kGameFont, size, {300, 60}, engine::TextHAlignment::Center,
                                           engine::TextVAlignment::Center);
        label->setPosition(at);
        label->setColor(color);
        m_scene->addChild(label);
        return label.get();
    }
    std::vector<std::string> faults() { return layout::check(*m_scene, *m_renderer, {}); }
    // A substring search lets a test pin the wording of a fault without the coordinates that
    // depend on the font's glyphs.
    static bool mentions(const std::vector<std::string>& faults, const std::string& part) {
        for (const std::string& f : faults) {
            if (f.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<engine::Renderer> m_renderer;
    engine::Ptr<engine::Scene> m_scene;
};

TEST_F(LayoutCheckTest, ASoundScreenPassesAndItsTextsAreSeen) {
    addText("Dig the road", {300, 400});
    addText("Hold the night", {800, 400});
    EXPECT_EQ(faults(), std::vector<std::string>{});
    int texts = 0;
    // Runs after faults() because collect needs the pictures that a draw gives the texts.
    for (const layout::Item& item : layout::collect(*m_scene, {})) texts += item.kind == layout::Item::Text;
    EXPECT_EQ(texts, 2);
}

TEST_F(LayoutCheckTest, OverlappingTextsAreNamedWithTheirBoxes) {
    addText("Dig the road", {300, 400});
    addText("Hold the night", {330, 405});
    const std::vector<std::string> found = faults();
    // The pair is reported once, not once for each text; stopping here on another count also keeps
    // found[0] valid below.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(mentions(found, "text \"Dig the road\" (x ")) << found[0];
    EXPECT_TRUE(mentions(found, "overlaps text \"Hold the night\"")) << found[0];
}

TEST_F(LayoutCheckTest, AWindowDrawnBetweenTwoTextsCoversTheLowerOne) {
    addText("Dig the road", {300, 400});
    // Covers x 100..600 and y 300..500, so it hides the first text where the second would meet it.
    // The text positions are those of the overlap test, which reports a fault without this box.
    addBox({20, 20, 20, 255}, {100, 300, 500, 200});
    addText("Hold the night", {330, 405});
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, PaleTextOnPaleGroundFailsByWcagContrast) {
    // This ground has a luminance near 0.706, so white on it gives 1.05 / 0.756, about 1.39:1.
    addBox({207, 220, 237, 255}, {100, 300, 500, 200});
    addText("white on snow", {350, 400});
    // Grey 150 gives about 2.1:1 here; at size 24 it counts as large, so the limit it misses is
    // 3:1.
    addText("large pale caption", {350, 340}, {150, 150, 150}, 24);
    const std::vector<std::string> found = faults();
    EXPECT_TRUE(mentions(found, "\"white on snow\"") && mentions(found, "contrast 1.3")) << ::testing::PrintToString(found);
    EXPECT_TRUE(mentions(found, "needs 3.0:1 as large text")) << ::testing::PrintToString(found);
    EXPECT_NEAR(layout::contrast(layout::luminance(255, 255, 255), layout::luminance(0, 0, 0)), 21.0, 1e-9);
}

TEST_F(LayoutCheckTest, TextCutByItsBoxOrLeavingItsPanelIsReported) {
    addText("A description far too long for the two lines its box holds: it runs on and on, line after line, so the box cuts it off", {300, 200});
    // The bar ends at y 430 and the text is placed at 425, so its centre is still over the bar and
    // the bar is its panel. With the centre above 430 the dark ground would be the panel, and the
    // text would fit inside it.
    addBox({20, 20, 20, 255}, {600, 380, 400, 50});  // a bar, and a line standing half above it
    addText("Half off its bar", {800, 425}, {255, 255, 255}, 24);
    const std::vector<std::string> found = faults();
    EXPECT_TRUE(mentions(found, "\"A description far too long") && mentions(found, "is cut off by its box"))
        << ::testing::PrintToString(found);
    EXPECT_TRUE(mentions(found, "\"Half off its bar\"") && mentions(found, "leaves its panel, picture (x 600..1000, y 380..430)"))
        << ::testing::PrintToString(found);
}
