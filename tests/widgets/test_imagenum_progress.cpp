// The digit label's layout rules and the progress bar's partial width, on real images.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/FileUtils.h"
#include "support/TempFolder.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"

namespace {

// Writes a one-colour PNG of exactly w by h pixels. The size is what matters, because the tests
// check positions, widths and texture rectangles, not pixels.
void writePng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// SetUp writes the images into m_dir and makes that folder the search path, so the tests can name
// bare files such as "bar.png". TearDown clears the path again because FileUtils is one shared
// instance and would carry it into later tests.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strip is ten cells of 20 x 22, so digit d starts at x = 20 * d.
        writePng(m_dir.file("num_2022.png"), 200, 22);
        writePng(m_dir.file("point.png"), 8, 22);
        writePng(m_dir.file("unit.png"), 14, 22);
        writePng(m_dir.file("bar.png"), 50, 10);
        engine::FileUtils::getInstance()->setSearchPaths({m_dir.path()});
    }
    void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths({}); }

    // The position has to be set before initImageNum, which takes it as the reference point for
    // later layouts. Every setNum then places the label relative to that point and not to where
    // the label stands at the moment.
    engine::Ptr<ImageNum> makeLabel(float rx, float ry, int alignment) {
        auto label = ImageNum::create("0", "num_2022.png", 20, 22, '0');
        label->setPosition(rx, ry);
        label->initImageNum(20, 22, alignment);
        return label;
    }

    // gtest builds a new fixture object for each test, so every test gets its own folder, and the
    // member outlives TearDown.
    TempFolder m_dir;
};

// The text and the digit count come from the whole part, cut and not rounded (7.95 shows "7"),
// while getNum returns the value with its fraction.
TEST_F(WidgetTest, ImageNumTextAndDigits) {
    struct Case {
        double value;
        const char* text;
        int digits;
        int decimal;
    };
    const Case cases[] = {{1234.5, "1234", 4, 5}, {7.95, "7", 1, 9}, {0, "0", 1, 0}, {100, "100", 3, 0}};
    for (const Case& c : cases) {
        auto label = makeLabel(300, 100, ImageNum::kAlignRight);
        label->setNum(c.value);
        EXPECT_EQ(label->getString(), c.text) << c.value;
        EXPECT_EQ(label->getChiper(), c.digits) << c.value;
        EXPECT_DOUBLE_EQ(label->getNum(), c.value);
    }
}

// Whole numbers are written without the C formatter where that is exact; the text must stay the
// formatter's at and beyond the edges of that range.
TEST_F(WidgetTest, ImageNumTextMatchesTheFormatterAtTheEdges) {
    // The list takes in values past 32 bits, both sides of 2^53, a value beyond 64-bit integers,
    // and negatives. Flooring turns -0.5 into "-1" and -3.2 into "-4", and -0.0 keeps its sign as
    // "-0".
    const double values[] = {0.25, 99.99, 4294967296.5, 9007199254740991.0, 9007199254740992.0, 1e20, -0.0, -0.5, -3.2};
    for (double value : values) {
        auto label = makeLabel(300, 100, ImageNum::kAlignRight);
        label->setNum(value);
        // The largest finite double has 309 digits before the point, so sign and terminator fit as
        // well.
        char expected[400];
        // The floor has to come first because the format rounds: 99.99 would print as "100"
        // instead of "99".
        std::snprintf(expected, sizeof expected, "%0.0f", std::floor(value));
        EXPECT_EQ(label->getString(), expected) << value;
    }
}

// Without a point and decimal sprite the fraction takes no room, so 1234.5 is laid out as four
// digits. Right alignment gives 300 - 80 = 220, centring gives 260, and alignment 0 leaves x at
// the reference.
TEST_F(WidgetTest, ImageNumAlignmentWithoutDecimal) {
    struct Case {
        int alignment;
        double value;
        float x;
    };
    // y is always the reference y minus half the item height: 100 - 11.
    const Case cases[] = {
        {ImageNum::kAlignRight, 1234.5, 300 - 4 * 20},
        {ImageNum::kAlignCenter, 1234.5, 300 - 20 * 3 / 2 - 10},  // integer halvings: 300 - 30 - 10
        {ImageNum::kAlignCenter, 55, 300 - 10 - 10},
        {0, 1234.5, 300},
    };
    for (const Case& c : cases) {
        auto label = makeLabel(300, 100, c.alignment);
        label->setNum(c.value);
        EXPECT_FLOAT_EQ(label->getPositionX(), c.x) << c.alignment << " " << c.value;
        EXPECT_FLOAT_EQ(label->getPositionY(), 89);
        EXPECT_EQ(label->getContentSize().width, 20.0f * static_cast<float>(label->getString().size()));
    }
}

// The label's position is its lower left corner, while the sprites are placed by their centres.
// The digits of 12.3 end at 232 + 40 = 272, so the 8 wide point is centred at 276 and the tenths
// digit at 272 + 8 + 10 = 290.
TEST_F(WidgetTest, ImageNumDecimalPointDigitAndUnit) {
    auto point = engine::Sprite::create("point.png");
    auto decimal = engine::Sprite::create("num_2022.png");
    auto unit = engine::Sprite::create("unit.png");
    auto label = makeLabel(300, 100, ImageNum::kAlignRight);
    label->setFloatImg(point.get(), decimal.get());
    label->setNum(12.3);
    // rx - n*w - w - p = 300 - 40 - 20 - 8
    EXPECT_FLOAT_EQ(label->getPositionX(), 232);
    // The tenths digit 3 is cut from the strip at 3 * 20 = 60.
    EXPECT_EQ(decimal->getTextureRect(), engine::Rect(60, 0, 20, 22));
    EXPECT_FLOAT_EQ(point->getPositionX(), 232 + 40 + 4);
    EXPECT_FLOAT_EQ(decimal->getPositionX(), 232 + 40 + 8 + 10);
    EXPECT_FLOAT_EQ(decimal->getPositionY(), 100);

    // This label takes over the same point and decimal sprites and moves them in its setNum, so
    // the checks on the first label have to come before it.
    auto centred = makeLabel(300, 100, ImageNum::kAlignCenter);
    centred->setFloatImg(point.get(), decimal.get());
    centred->setMeter(unit.get());
    centred->setNum(12.3);
    // 300 - 20*1/2 - 10 - 8 - 10 - 14/2
    EXPECT_FLOAT_EQ(centred->getPositionX(), 255);
    EXPECT_FLOAT_EQ(unit->getPositionX(), decimal->getPositionX() + 10 + 7);
}

// The number is set before there is a reference point. initImageNum must then lay out the present
// value itself: 500 - 2 * 20 = 460 and 200 - 11 = 189.
TEST_F(WidgetTest, ImageNumInitAfterSetNumLaysOutAgain) {
    auto label = ImageNum::create("0", "num_2022.png", 20, 22, '0');
    label->setNum(42);
    label->setPosition(500, 200);
    label->initImageNum(20, 22, ImageNum::kAlignRight);
    EXPECT_FLOAT_EQ(label->getPositionX(), 460);
    EXPECT_FLOAT_EQ(label->getPositionY(), 189);
}

TEST_F(WidgetTest, ImageNumShowingTheSameValueAgainChangesNothing) {
    auto point = engine::Sprite::create("point.png");
    auto decimal = engine::Sprite::create("num_2022.png");
    auto label = makeLabel(300, 100, ImageNum::kAlignRight);
    label->setFloatImg(point.get(), decimal.get());
    label->setNum(12.3);
    // Moved by hand: a repeat of the value lays nothing out again, a new value does.
    label->setPosition(5, 5);
    point->setPosition(6, 6);
    label->setNum(12.3);
    EXPECT_FLOAT_EQ(label->getPositionX(), 5);
    EXPECT_FLOAT_EQ(point->getPositionX(), 6);
    // The text stays "12", so the test for a repeat must compare the whole value and not the text.
    // The layout returns to 232 because moving the label by hand did not change its reference
    // point.
    label->setNum(12.4);
    EXPECT_FLOAT_EQ(label->getPositionX(), 232);
    EXPECT_EQ(decimal->getTextureRect(), engine::Rect(80, 0, 20, 22));
    EXPECT_EQ(label->getString(), "12");
}

TEST_F(WidgetTest, ImageNumMissingStripGivesNothing) {
    EXPECT_FALSE(ImageNum::create("0", "missing_2022.png", 20, 22, '0'));
    EXPECT_FALSE(Progress::create("missing_bar.png"));
}

TEST_F(WidgetTest, ProgressShowsLeftPartAndKeepsLeftEdge) {
    auto bar = Progress::create("bar.png");
    ASSERT_TRUE(bar);
    bar->setPosition(100, 50);
    bar->initProgress(100);
    // Read after initProgress, so the later comparison covers what setCur alone does to the edge.
    const float leftEdge = bar->boundingBox().minX();

    // Half of the maximum shows half of the 50 pixel image, cut from its left side.
    bar->setCur(50);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 25);
    EXPECT_EQ(bar->getTextureRect(), engine::Rect(0, 0, 25, 10));
    EXPECT_FLOAT_EQ(bar->boundingBox().minX(), leftEdge);

    // A negative value is stored as 0, not merely drawn as an empty bar.
    bar->setCur(-5);
    EXPECT_DOUBLE_EQ(bar->getCur(), 0);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 0);

    bar->setStartPos({200, 60});
    bar->setCur(100);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 200);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 60);
}

// With a maximum of 0 the share would be 10 / 0, so the bar has to show width 0 without using that
// quotient.
TEST_F(WidgetTest, ProgressWithoutMaximumIsEmpty) {
    auto bar = Progress::create("bar.png");
    bar->initProgress(0);
    bar->setCur(10);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 0);
}

}  // namespace
