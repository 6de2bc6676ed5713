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
namespace engine {
class MenuItem;
}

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
    };

    // Steps the running game scene at `dt` until the day count reaches `days`.
    Result play(int days, float dt);
    // Steps it for `frames` frames, answering as play does (the day count is reported, not aimed at).
    Result playFrames(long long frames, float dt);

private:
    Result run(int days, long long frames, float dt);
    void findLayers();
    // One decision: the touch it queues, if any.
    void answer(GameUILayer& hud, Result& result);
    // The mini-games and the cross-promotion list keep their own state and buttons.
    bool answerMiniGame(const GameUILayer& hud, Result& result);
    void tap(engine::Vec2 at);
    void tapButton(const engine::MenuItem& button);
    // A touch that begins at `from` and is released at `to` on the next frame.
    void flick(engine::Vec2 from, engine::Vec2 to);
    bool fieldMovedSinceLastLook();

    GameLayer* m_field = nullptr;
    GameUILayer* m_hud = nullptr;
    std::vector<engine::Vec2> m_lastPoses;
    int m_pendingRelease = 0;  // frames until the queued touch is released
    engine::Vec2 m_releaseAt;
    int m_testsTaken = 0;  // promotion tests answered: the next one takes the next line
};
