/*
 * Shows a number as a label of digit images, with optional sprites for the decimal point, the
 * tenths and a unit. setNum splits the value into whole digits and tenths, and layout then scales
 * and places the parts around a reference point. That point is the position the label has when
 * initImageNum is called, so the position must be set first. Until a first number is set, no
 * layout takes place.
 */
#include "widgets/ImageNum.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "widgets/kEngineUtil.h"

using engine::Ptr;

Ptr<ImageNum> ImageNum::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    auto label = engine::adopt(new ImageNum());
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) return nullptr;
    return label;
}

void ImageNum::initImageNum(int itemWidth, int itemHeight, int alignment) {
    // layout moves the label away from this point, so a second call without setting the position
    // again would take the moved position as the reference.
    m_reference = getPosition();
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_alignment = alignment;
    if (m_numberSet) layout();
}

void ImageNum::setFloatImg(engine::Sprite* pointSprite, engine::Sprite* decimalDigitSprite) {
    m_point = pointSprite;
    m_decimal = decimalDigitSprite;
    // Nothing is laid out here, and setNum skips an unchanged value, so the sprites should be set
    // before the number.
    m_decimalShown = true;
}

void ImageNum::setMeter(engine::Sprite* unitSprite) { m_unit = unitSprite; }

void ImageNum::setNum(double value) {
    // Counters are refreshed every frame: the same value again changes nothing.
    if (m_numberSet && value == m_num) return;
    m_numberSet = true;
    // The tenths are cut, not rounded: 12.39 becomes 123, which leaves 3.
    m_decimalDigit = static_cast<int>(value * 10) % 10;
    m_digits = kEngineUtil::getInstance()->GetCiphers(value);
    m_num = value;
    // Large enough for the 309 digits of the largest double.
    char text[400];
    // Rounding down first keeps the whole part in line with the tenths: 12.9 must show 12 and 9,
    // where the format alone would give 13.
    const double whole = std::floor(value);
    // Counters change most frames: a whole number in the exact integer range needs no format pass.
    if (whole >= 0 && whole < 9007199254740992.0 && !std::signbit(whole)) {
        *std::to_chars(text, text + sizeof text - 1, static_cast<uint64_t>(whole)).ptr = '\0';
    } else {
        std::snprintf(text, sizeof text, "%0.0f", whole);
    }
    setString(text);
    layout();
}

void ImageNum::setMaxWidth(float width) {
    m_maxWidth = width;
    if (m_numberSet) layout();
}

void ImageNum::layout() {
    const int w = m_itemWidth;
    const int h = m_itemHeight;
    const int n = m_digits;
    bool withDecimal = m_decimalShown && m_point && m_decimal;
    const float digitsWidth = static_cast<float>(n * w);
    const float decimalWidth = withDecimal ? m_point->getContentSize().width + float(w) : 0;
    float scale = 1.0f;
    if (m_maxWidth > 0) {
        // Too wide: first the tenths go, then the digits are drawn smaller.
        const bool tenthsFit = digitsWidth + decimalWidth <= m_maxWidth;
        // With three digits of 20, a point of 6 and a limit of 80, the full 86 is too wide, so the
        // tenths are hidden and the digits keep their size. A limit of 50 also scales them by 50 /
        // 60.
        if (withDecimal) {
            m_point->setVisible(tenthsFit);
            m_decimal->setVisible(tenthsFit);
            withDecimal = tenthsFit;
        }
        if (digitsWidth + (withDecimal ? decimalWidth : 0) > m_maxWidth) scale = m_maxWidth / digitsWidth;
        setScale(scale);
        if (withDecimal) {
            m_point->setScale(scale);
            m_decimal->setScale(scale);
        }
    }
    const float fw = static_cast<float>(w) * scale;
    const float nw = static_cast<float>(n * w) * scale;
    const float rx = m_reference.x;
    const float ry = m_reference.y;
    const float p = withDecimal ? m_point->getContentSize().width * scale : 0;

    float x = rx;
    if (m_alignment == kAlignRight) {
        // The reference is the right edge: at 200, three digits of 20 and a point of 6 start at
        // 200 - 60 - 20 - 6 = 114. The unit is not counted and extends beyond it.
        x = withDecimal ? rx - nw - fw - p : rx - nw;
    } else if (m_alignment == kAlignCenter) {
        // Three digits of 20 move left by 20 + 10 = 30, half their width.
        x = rx - (static_cast<float>(w * (n - 1) / 2) + static_cast<float>(w / 2)) * scale;
        if (withDecimal) {
            x -= p + static_cast<float>(w / 2) * scale;
            if (m_unit) x -= m_unit->getContentSize().width / 2;
        }
    }
    // The label is lowered by half its height, while the point, the tenths and the unit are placed
    // at the reference height itself.
    setPosition(x, ry - static_cast<float>(h / 2) * scale);

    if (!withDecimal) return;
    const bool aligned = m_alignment == kAlignRight || m_alignment == kAlignCenter;
    // The digits stand side by side in the texture, so a tenths digit of 3 with a width of 20 is
    // cut out at x = 60.
    if (aligned) m_decimal->setTextureRect(engine::Rect(float(w * m_decimalDigit), 0, float(w), float(h)));
    const float base = aligned ? x : 0;
    m_point->setPosition(base + nw + p / 2, ry);
    const float halfW = static_cast<float>(w / 2) * scale;
    m_decimal->setPosition(base + nw + p + halfW, ry);
    // The unit follows the tenths digit, so it is not moved when the tenths are hidden.
    if (m_unit) m_unit->setPosition(m_decimal->getPositionX() + halfW + m_unit->getContentSize().width / 2, ry);
}
