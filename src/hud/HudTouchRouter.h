#pragma once
// The game scene's single touch router: every touch the buttons did not take goes from here to a
// popup, the management panel (presses, releases, list drags) or the field (taps). The order of
// the tests decides who gets a touch and must stay as it is.
#include <ctime>

#include "engine/core/Types.h"

class GameUILayer;

class HudTouchRouter {
public:
    // Below this height a touch presses the panel's buttons; on the in-app tab the free-play
    // column reaches higher.
    static constexpr float kButtonStripTop = 70;
    static constexpr float kFreeColumnTop = 290;
    // Touches below this height may drag the panel's list.
    static constexpr float kPanelTop = 313;
    // A touch that moved at most this far in x is a tap.
    static constexpr float kTapSlop = 10;

    explicit HudTouchRouter(GameUILayer& hud) : m_hud(hud) {}

    void began(engine::Vec2 location);
    void moved(engine::Vec2 location);
    void ended(engine::Vec2 location);
    // A touch the platform took back (a scene change, the app leaving the screen): no click, no tap.
    void cancelled() { m_bDrag = false; }

    bool isDragging() const { return m_bDrag; }
    engine::Vec2 getTouchStart() const { return m_ptTouchStart; }
    clock_t getTouchClock() const { return m_fTouchClock; }
    // The panel's x after a drag to `x`, held inside the bounds of a list `listLength` long whose
    // right end may move up to `upper`. With fewer cards than fill the strip the lower bound lies
    // above the upper one and wins.
    static float clampPanelX(float x, float listLength, float upper);

private:
    GameUILayer& m_hud;
    bool m_bDrag = false;
    engine::Vec2 m_ptTouchStart;
    engine::Vec2 m_ptTouchLast;
    clock_t m_fTouchClock = 0;
};
