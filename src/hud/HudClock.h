#pragma once
// The day clock of the HUD: day counter with its "day" caption, morning/afternoon icon, hour and
// minute. A day half of 420 s reads 09:00 to 18:00, a night half of 300 s 18:00 to 09:00.
#include "engine/core/Node.h"

namespace engine {
class LabelAtlas;
class Sprite;
}

// What the clock shows at `seconds` into the half-day of `dayType` (0 day, 1 night).
struct ClockReading {
    int hour = 9;
    int minute = 0;
    int amPm = 0;  // 0 morning, 1 afternoon
};
ClockReading readClock(int dayType, float seconds);

class HudClock {
public:
    // Builds the clock's nodes on `layer`.
    void init(engine::Node* layer);
    // The clock from the stored half-day and time; labels change only when the reading does.
    void refreshPlayTime();
    void refreshDayCnt();
    void refreshDayTypeIcon();

    int getAmPm() const { return m_nAmPm; }
    engine::Sprite* getClockBack() const { return m_spClockBack; }
    engine::LabelAtlas* getHour() const { return m_lbHour; }
    engine::LabelAtlas* getMinute() const { return m_lbMinute; }
    engine::LabelAtlas* getDayCnt() const { return m_lbDayCnt; }
    engine::Sprite* getDayCaption() const { return m_spDayCaption; }
    engine::Sprite* getDayTypeIcon() const { return m_spDayType; }

private:
    engine::Node* m_layer = nullptr;
    int m_nAmPm = 2;  // neither half: the first refresh always puts the icon up
    int m_shownHour = -1, m_shownMinute = -1, m_shownDay = -1;
    engine::Sprite* m_spClockBack = nullptr;
    engine::Sprite* m_spDayCaption = nullptr;
    engine::Sprite* m_spDayType = nullptr;
    engine::Sprite* m_spTimeBack = nullptr;
    engine::LabelAtlas* m_lbDayCnt = nullptr;
    engine::LabelAtlas* m_lbHour = nullptr;
    engine::LabelAtlas* m_lbMinute = nullptr;
};
