#pragma once
// A horizontal bar that shows the left part of its image in proportion to a value; the left edge
// stays where the full bar's left edge is.
#include <string>

#include "engine/render/Sprite.h"

class Progress : public engine::Sprite {
public:
    // Nullptr when the image cannot be loaded.
    static engine::Ptr<Progress> create(const std::string& file);
    ~Progress() override = default;

    // Maximum value; the full width and start point are taken from the bar as it is now.
    void initProgress(double max);
    // Moves the bar's anchor (when its owner moves).
    void setStartPos(engine::Vec2 point);
    void setCur(double value);
    // Moves the bar's anchor and the bar with it, showing what it shows now.
    void moveTo(engine::Vec2 point);

    double getMax() const { return m_max; }
    double getCur() const { return m_cur; }
    float getStartX() const { return m_start.x; }
    float getStartY() const { return m_start.y; }

private:
    Progress() = default;

    double m_max = 0;
    double m_cur = 0;
    float m_fullWidth = 0;
    float m_imageHeight = 0;
    engine::Vec2 m_start;
};
