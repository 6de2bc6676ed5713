#pragma once
// A number drawn from a digit strip, kept aligned to a reference point so it grows to the left
// (alignment 1), from the centre (2) or to the right (any other value) as it gets longer.
// Optionally followed by a decimal point, one decimal digit and a unit sign (separate sprites,
// owned by whoever added them to the scene).
#include <string>

#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

class ImageNum : public engine::LabelAtlas {
public:
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCenter = 2;

    // Nullptr when the digit strip cannot be loaded.
    static engine::Ptr<ImageNum> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                        int itemHeight, int startChar);
    ~ImageNum() override = default;

    // Takes the label's current position as the reference point; callers place the label first.
    void initImageNum(int itemWidth, int itemHeight, int alignment);
    // Turns the decimal display on: a point sprite and a sprite cut from a strip of ten digits.
    void setFloatImg(engine::Sprite* pointSprite, engine::Sprite* decimalDigitSprite);
    // A unit sign after the decimal digit (only used together with the decimal display).
    void setMeter(engine::Sprite* unitSprite);
    void setNum(double value);
    // The widest the number may be drawn: a longer one loses its tenths, and if still too wide is
    // drawn smaller, at its reference point. 0 (the default) lets it grow without limit.
    void setMaxWidth(float width);

    double getNum() const { return m_num; }
    int getChiper() const { return m_digits; }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }

private:
    ImageNum() = default;
    void layout();

    engine::Vec2 m_reference;
    int m_itemWidth = 0, m_itemHeight = 0;
    int m_alignment = 0;
    float m_maxWidth = 0;
    double m_num = 0;
    int m_digits = 1;
    int m_decimalDigit = 0;
    bool m_numberSet = false;
    bool m_decimalShown = false;
    engine::Sprite* m_point = nullptr;
    engine::Sprite* m_decimal = nullptr;
    engine::Sprite* m_unit = nullptr;
};
