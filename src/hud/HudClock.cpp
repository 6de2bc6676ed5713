/*
 * Turns the elapsed seconds of the current day or night into a 12-hour clock and shows it with the
 * day number on the HUD. init places the fixed sprites and digit labels and must come first, since
 * the AM/PM icon needs the layer it stores. The refreshes read UserOptions, compare with the
 * values last shown and touch a node only on a change, so they can be called often.
 */
#include "hud/HudClock.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "state/UserOptions.h"
#include "widgets/kEngineUtil.h"

namespace {

constexpr int kZHud = 110;
// Day runs 420 s for 540 clock minutes (9:00 AM to 6:00 PM), night 300 s for 900 (6:00 PM to 9:00
// AM), so the two meet without a jump.
constexpr float kDaySeconds = 420, kNightSeconds = 300;
constexpr float kDayMinutes = 540, kNightMinutes = 900;
const char* const kDigits = "SceneGameUINum/mnum_2022.png";
constexpr engine::Vec2 kClockBack{180, 690};

engine::LabelAtlas* addDigits(engine::Node* layer, engine::Vec2 at) {
    // The local pointer ends with this function; the raw one returned relies on the layer keeping
    // its child.
    auto label = engine::LabelAtlas::create("", kDigits, 20, 22, '0');
    if (!label) return nullptr;
    label->setPosition(at);
    layer->addChild(label, kZHud);
    return label.get();
}

engine::Sprite* addSprite(engine::Node* layer, const char* file, engine::Vec2 at) {
    auto sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    layer->addChild(sprite, kZHud);
    return sprite.get();
}

void showTwoDigits(engine::LabelAtlas* label, int value) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    label->setString(text);
}

}  // namespace

// Day type 0 is day, any other value night. Halfway through the day, 210 s gives 270 minutes, h =
// 4 and 1:30 PM; halfway through the night, 150 s gives 450, h = 7 and 1:30 AM. Seconds past the
// end hold the clock at the closing time.
ClockReading readClock(int dayType, float seconds) {
    ClockReading r;
    if (dayType == 0) {
        const int m = static_cast<int>(std::min(seconds, kDaySeconds) / kDaySeconds * kDayMinutes);
        const int h = m / 60;
        r.minute = m % 60;
        if (h < 3) {
            r.hour = h + 9;
            r.amPm = 0;
        } else if (h == 3) {
            r.hour = 12;
            r.amPm = 1;
        } else {
            r.hour = h - 3;
            r.amPm = 1;
        }
    } else {
        const int m = static_cast<int>(std::min(seconds, kNightSeconds) / kNightSeconds * kNightMinutes);
        const int h = m / 60;
        r.minute = m % 60;
        if (h < 6) {
            r.hour = h + 6;
            r.amPm = 1;
        } else {
            // The first hour after midnight reads 0, whereas noon reads 12.
            r.hour = h - 6;
            r.amPm = 0;
        }
    }
    return r;
}

void HudClock::init(engine::Node* layer) {
    m_layer = layer;
    m_spClockBack = addSprite(layer, "SceneGameUI/daytime.png", kClockBack);
    m_lbDayCnt = addDigits(layer, kClockBack + engine::Vec2(-150, -11));
    m_spDayCaption = addSprite(layer, "SceneGameUI/dayinfo_day.png", kClockBack);
    const engine::Vec2 timeBack = kClockBack + engine::Vec2(104, 0);
    m_spTimeBack = addSprite(layer, "SceneGameUI/timeh-m.png", timeBack);
    m_lbHour = addDigits(layer, timeBack + engine::Vec2(-48, -11));
    m_lbMinute = addDigits(layer, timeBack + engine::Vec2(8, -11));
}

void HudClock::refreshPlayTime() {
    const UserOptions* options = UserOptions::getInstance();
    const ClockReading r = readClock(options->getDayType(), options->getPlayTimeDayTime());
    if (r.amPm != m_nAmPm) {
        // Stored before the call because refreshDayTypeIcon picks its picture from m_nAmPm.
        m_nAmPm = r.amPm;
        refreshDayTypeIcon();
    }
    if (r.hour != m_shownHour) {
        m_shownHour = r.hour;
        showTwoDigits(m_lbHour, r.hour);
    }
    if (r.minute != m_shownMinute) {
        m_shownMinute = r.minute;
        showTwoDigits(m_lbMinute, r.minute);
    }
}

void HudClock::refreshDayCnt() {
    // The stored count starts at 0, the shown day at 1.
    const int day = UserOptions::getInstance()->getPlayTimeDayCnt() + 1;
    if (day == m_shownDay) return;
    m_shownDay = day;
    if (m_lbDayCnt) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", day);
        m_lbDayCnt->setString(text);
    }
    const int digits = kEngineUtil::getInstance()->GetCiphers(day);
    if (m_spDayCaption) {
        // The caption moves 20 px right per digit, the width of one glyph: x is 88 for one digit
        // and 108 for two.
        m_spDayCaption->setPosition(kClockBack.x - 132 + static_cast<float>(20 * (digits + 1)), kClockBack.y);
    }
}

void HudClock::refreshDayTypeIcon() {
    if (!m_layer) return;
    // The old icon goes first, or each change would leave another one on the layer.
    if (m_spDayType) {
        m_layer->removeChild(m_spDayType, true);
        m_spDayType = nullptr;
    }
    const char* file = m_nAmPm == 1 ? "SceneGameUI/dayinfo_pm.png" : "SceneGameUI/dayinfo_am.png";
    m_spDayType = addSprite(m_layer, file, kClockBack + engine::Vec2(32, 0));
}
