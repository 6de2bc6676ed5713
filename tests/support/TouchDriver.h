#pragma once
// Sends touches to the running scene the way the platform's event pump does: queued on the
// director in design coordinates, delivered by the next frame's touch step. Tests of the game
// scene use it to drive the HUD's real touch router (menu presses, tab buttons, list drags, field
// taps) instead of calling handlers. Each call steps the frames it needs; dt is 1/60 s.
//
//   TouchDriver touch;
//   touch.tap({94, 324});                 // tab button 1
//   touch.drag({600, 200}, {300, 200});   // drag the card strip left
//   touch.press({82, 41}); touch.release({250, 41});
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "platform/GameStateLock.h"

class TouchDriver {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    void press(engine::Vec2 at) { send(engine::TouchPhase::Began, at); }
    void moveTo(engine::Vec2 at) { send(engine::TouchPhase::Moved, at); }
    void release(engine::Vec2 at) { send(engine::TouchPhase::Ended, at); }
    void tap(engine::Vec2 at) {
        press(at);
        release(at);
    }
    // Press at `from`, move to `to` in `steps` equal moves, release there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            moveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        release(to);
    }

private:
    void send(engine::TouchPhase phase, engine::Vec2 at) {
        engine::Director::getInstance()->queueTouch(phase, m_id, at);
        stepGameFrame(kDt);
    }
    int m_id = 1;
};
