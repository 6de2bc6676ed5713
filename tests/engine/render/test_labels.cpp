/*
 * Tests image-strip and font labels by drawing them off screen, reading the frame back and looking
 * at its pixels. Exact grey levels identify atlas cells; font text is judged by the bounding box
 * of its ink, with tolerances, since the exact glyph shapes are not fixed here. Other checks need
 * no picture: they follow the content size, render count and texture of a label as its settings
 * change, because a label stores changes and renders them when it is drawn. Surfaces returned by
 * renderToSurface() belong to the test and must be freed.
 */
#include <fstream>

#include "RenderFixture.h"
#include "engine/app/Language.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"

using namespace engine;
using rendertest::Rgba;

namespace {

class LabelTest : public rendertest::RenderTest {
protected:
    // Ink bounding box (design coordinates, y up) of non-black pixels inside `area`.
    static Rect inkIn(SDL_Surface* s, Rect area) {
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        // `area` must lie inside the frame, as pixelAt() does no bounds check. The upper edges are
        // excluded.
        for (int y = int(area.minY()); y < int(area.maxY()); ++y)
            for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
                const Rgba c = pixelAt(s, x, y);
                // Faint edge pixels count as background: grey 60 sums to 180 and is skipped, grey
                // 70 sums to 210 and counts.
                if (c.r + c.g + c.b < 200) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        if (maxX < 0) return {};
        // Both ends are inclusive, hence the + 1: ink from x = 10 to 12 is 3 wide.
        return Rect(float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1));
    }
};

// A strip of ten 8 x 8 digit cells, cell k filled with grey level 20 * (k + 1).
TEST_F(LabelTest, AtlasLabelDrawsOneGridCellPerCharacter) {
    writeImage("digits.png", 40, 16, [](int x, int y) {
        // Five cells to a row: pixel (17, 9) is in cell 1 * 5 + 2 = 7 and gets grey 20 * 8 = 160.
        const int k = (y / 8) * 5 + x / 8;
        const uint8_t v = uint8_t(20 * (k + 1));
        return Rgba{v, v, v, 255};
    });
    Ptr<LabelAtlas> label = LabelAtlas::create("42", "digits.png", 8, 8, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(16, 8));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    label->setString("47:");  // ':' is past the ten cells: a blank
    EXPECT_EQ(label->getString(), "47:");
    EXPECT_EQ(label->getContentSize(), Size(24, 8));
    label->setPosition(100, 100);
    SDL_Surface* out = renderToSurface(*label);
    // Samples are taken 4 pixels into each 8-pixel cell, away from its edges.
    EXPECT_EQ(pixelAt(out, 104, 104).r, 100);  // cell 4
    EXPECT_EQ(pixelAt(out, 112, 104).r, 160);  // cell 7: second row of the grid
    EXPECT_EQ(pixelAt(out, 120, 104).r, 0);
    SDL_FreeSurface(out);
}

TEST_F(LabelTest, AtlasLabelNeedsItsImage) {
    EXPECT_FALSE(LabelAtlas::create("1", "missing_digits.png", 8, 8, '0'));
    // The failure is reported once, not silently and not repeated.
    EXPECT_EQ(rendertest::logLines().size(), 1u);
}

TEST_F(LabelTest, TextAlignsInsideItsBox) {
    const Rect box(200, 200, 400, 120);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    const Case cases[] = {{TextHAlignment::Left, TextVAlignment::Top},
                          {TextHAlignment::Center, TextVAlignment::Center},
                          {TextHAlignment::Right, TextVAlignment::Bottom}};
    for (const Case& c : cases) {
        Ptr<Label> label = Label::create("Snow 눈 ゆき", "fonts/Thonburi-Bold.ttc", 24, box.size, c.h, c.v);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), box.size);
        label->setPosition(box.midX(), box.midY());
        SDL_Surface* out = renderToSurface(*label);
        const Rect ink = inkIn(out, box);
        // Freed before the ASSERT, which would leave the test at once on failure.
        SDL_FreeSurface(out);
        // Without ink the gaps below would say nothing about alignment.
        ASSERT_GT(ink.size.width, 60) << int(c.h);
        const float leftGap = ink.minX() - box.minX(), rightGap = box.maxX() - ink.maxX();
        const float bottomGap = ink.minY() - box.minY(), topGap = box.maxY() - ink.maxY();
        switch (c.h) {
            case TextHAlignment::Left: EXPECT_LT(leftGap, 6); break;
            case TextHAlignment::Right: EXPECT_LT(rightGap, 6); break;
            case TextHAlignment::Center: EXPECT_NEAR(leftGap, rightGap, 6); break;
        }
        switch (c.v) {
            // Looser than the horizontal limits, because a line of text leaves space above and
            // below its glyphs.
            case TextVAlignment::Top: EXPECT_LT(topGap, 14); break;
            case TextVAlignment::Bottom: EXPECT_LT(bottomGap, 14); break;
            case TextVAlignment::Center: EXPECT_NEAR(topGap, bottomGap, 8); break;
        }
    }
}

TEST_F(LabelTest, LongTextWrapsInsideTheBox) {
    Ptr<Label> one = Label::create("word", "fonts/Thonburi-Bold.ttc", 20, Size(120, 200), TextHAlignment::Left);
    Ptr<Label> many = Label::create("word word word word word word", "fonts/Thonburi-Bold.ttc", 20, Size(120, 200),
                                    TextHAlignment::Left);
    ASSERT_TRUE(one && many);
    one->setPosition(300, 300);
    many->setPosition(600, 300);
    Ptr<Node> root = Node::create();
    root->addChild(one);
    root->addChild(many);
    SDL_Surface* out = renderToSurface(*root);
    // The two 120 x 200 boxes are centred on x = 300 and 600, so they span 240 to 360 and 540 to
    // 660 and can be measured in one frame.
    const Rect inkOne = inkIn(out, Rect(240, 200, 120, 200));
    const Rect inkMany = inkIn(out, Rect(540, 200, 120, 200));
    SDL_FreeSurface(out);
    EXPECT_GT(inkMany.size.height, 2.5f * inkOne.size.height);
    EXPECT_LE(inkMany.size.width, 120);
}

// A Japanese line breaks before a whole Katakana word and keeps "！" with it: the second line is
// all of "ストレッチを！", as wide as that text drawn alone.
TEST_F(LabelTest, JapaneseWrapsBeforeAWholeWord) {
    setLanguageOverride("ja");
    Ptr<Label> alone = Label::create("ストレッチを！", "fonts/Thonburi-Bold.ttc", 20);
    ASSERT_TRUE(alone);
    const float wordWidth = alone->getContentSize().width;
    // The box is 10 wider than the word: the word fits on a line of its own but not together with
    // the text before it.
    Ptr<Label> wrapped = Label::create("雪かきの前にストレッチを！", "fonts/Thonburi-Bold.ttc", 20,
                                       Size(wordWidth + 10, 0), TextHAlignment::Left);
    ASSERT_TRUE(wrapped);
    const Size box = wrapped->getContentSize();
    // With the anchor at the lower left corner, the search areas follow directly from the
    // positions.
    alone->setAnchorPoint({0, 0});
    alone->setPosition(100, 500);
    wrapped->setAnchorPoint({0, 0});
    wrapped->setPosition(100, 200);
    Ptr<Node> root = Node::create();
    root->addChild(alone);
    root->addChild(wrapped);
    SDL_Surface* out = renderToSurface(*root);
    const Rect inkAlone = inkIn(out, Rect(90, 490, wordWidth + 40, 60));
    // y points up, so the lower half of the two-line box holds the second line.
    const Rect secondLine = inkIn(out, Rect(90, 200, box.width + 20, box.height / 2));
    SDL_FreeSurface(out);
    setLanguageOverride("");
    EXPECT_NEAR(secondLine.size.width, inkAlone.size.width, 2.0f);
}

TEST_F(LabelTest, RendersAtDrawTimeOnlyWhenWhatItShowsChanged) {
    Ptr<Label> label = Label::create("100", "fonts/Thonburi-Bold.ttc", 16, Size(100, 40), TextHAlignment::Left);
    ASSERT_TRUE(label);
    Renderer& r = headless();
    auto draw = [&] { label->visit(r, Affine::identity(), 255); };
    // Changes are stored, not rendered: a label that is never drawn costs no font work.
    for (int i = 0; i < 50; ++i) label->setString(std::to_string(i));
    EXPECT_EQ(label->getContentSize(), Size(100, 40));
    EXPECT_EQ(label->getRenderCount(), 0);
    EXPECT_EQ(label->getTexture(), nullptr);
    draw();
    EXPECT_EQ(label->getRenderCount(), 1);
    ASSERT_NE(label->getTexture(), nullptr);
    // Colour, opacity and unchanged settings need no new render.
    label->setString("49");
    label->setColor({0, 0, 0});
    label->setOpacity(10);
    // Left was set at creation and "49" is the last text of the loop, so neither call changes
    // anything.
    label->setHorizontalAlignment(TextHAlignment::Left);
    draw();
    draw();
    EXPECT_EQ(label->getRenderCount(), 1);
    // Several changes between two draws render once.
    label->setString("101");
    label->setFontSize(18);
    label->setVerticalAlignment(TextVAlignment::Bottom);
    draw();
    EXPECT_EQ(label->getRenderCount(), 2);
}

TEST_F(LabelTest, MeasuredSizeIsTheDrawnSize) {
    struct Case {
        const char* text;
        Size box;
    };
    const Case cases[] = {
        {"", Size()},
        {"Snow 눈 ゆき", Size()},
        {"two\nlines", Size()},
        {"word word word word word word", Size(120, 0)},
    };
    Renderer& r = headless();
    for (const Case& c : cases) {
        Ptr<Label> label = Label::create("x", "fonts/Thonburi-Bold.ttc", 20, c.box, TextHAlignment::Left);
        ASSERT_TRUE(label);
        label->setString(c.text);
        // Asked before the first draw; layout done with this size would be off if drawing then
        // produced another.
        const Size measured = label->getContentSize();
        label->visit(r, Affine::identity(), 255);
        EXPECT_EQ(label->getContentSize(), measured) << c.text;
        // The empty text may leave no texture to compare.
        if (label->getTexture()) {
            EXPECT_EQ(label->getTexture()->getContentSize(), measured) << c.text;
        }
    }
}

TEST_F(LabelTest, SizeFollowsTheTextWithoutABox) {
    Ptr<Label> label = Label::create("", "fonts/Thonburi-Bold.ttc", 16);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize().width, 0);
    label->setString("안녕하세요");
    const float five = label->getContentSize().width;
    label->setString("안녕");
    // Five syllables against two: at roughly equal widths w, 5w exceeds 2 * 2w.
    EXPECT_GT(five, 2 * label->getContentSize().width);
    EXPECT_GT(label->getContentSize().height, 10);
}

TEST_F(LabelTest, AFontFileThatCannotBeOpenedGivesNoLabel) {
    // The file exists but is no font, so the failure comes from reading it, not from a missing
    // path.
    std::ofstream(dir / "bad.ttf") << "not a font";
    EXPECT_FALSE(Label::create("x", "bad.ttf", 16));
    ASSERT_EQ(rendertest::logLines().size(), 1u);
    EXPECT_NE(rendertest::logLines()[0].find("bad.ttf"), std::string::npos);
}

}  // namespace
