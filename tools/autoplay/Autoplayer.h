#pragma once
// Plays the game scene the way a patient player would: it never opens anything itself, and
// whenever the game asks something (a popup is up, a story page waits) it taps that popup's
// answer through the director's touch queue, so the HUD's router and the buttons handle it as a
// real touch. It watches that the game never freezes and that the field moves every day.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "hud/HudPopups.h"

class GameLayer;
class GameUILayer;

class Autoplayer {
public:
    struct Result {
        bool reached = false;
        std::string failure;  // why the run stopped early
        long long frames = 0;
        int days = 0;
        int taps = 0;
        int stillDays = 0;    // days in which no soldier moved
        std::map<std::string, int> answered;  // popup -> times answered
        int unbuiltClosed = 0;  // flags raised for popups this build does not have
    };

    // Steps the running game scene at `dt` until the day count reaches `days`.
    Result play(int days, float dt);

private:
    void findLayers();
    // One decision: the tap it queues, if any.
    void answer(GameUILayer& hud, Result& result);
    void tap(engine::Vec2 at);
    bool fieldMovedSinceLastLook();

    GameLayer* m_field = nullptr;
    GameUILayer* m_hud = nullptr;
    std::vector<engine::Vec2> m_lastPoses;
    int m_pendingRelease = 0;  // frames until the queued touch is released
    engine::Vec2 m_touchAt;
};
