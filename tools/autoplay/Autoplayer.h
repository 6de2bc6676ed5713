#pragma once
// Plays the game scene the way a patient player would: whenever the game asks something (a popup
// is up, a story page waits) it taps that popup's answer through the director's touch queue, so
// the HUD's router and the buttons handle it as a real touch. The answering player never opens
// anything itself; the spending player also shops and taps the field while nothing is up
// (Spender), with the local clock running along with the game (PlayClock). It watches that the
// game never freezes and that the field moves every day.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayClock.h"
#include "Spender.h"
#include "engine/core/Types.h"
#include "hud/HudPopups.h"

class CampaignLog;

class GameLayer;
class GameUILayer;
namespace engine {
class MenuItem;
}

class Autoplayer {
public:
    enum class Strategy { Answers, Spender };

    explicit Autoplayer(Strategy strategy = Strategy::Answers);
    // Every frame is shown to `log` (not owned), before the frame and after it.
    void setLog(CampaignLog* log) { m_log = log; }
    // The spender only answers from this day count on (its clock runs on).
    void setSpendUntil(int dayCount) {
        if (m_spender) m_spender->setSpendUntil(dayCount);
    }

    struct Result {
        bool reached = false;
        std::string failure;  // why the run stopped early
        long long frames = 0;
        int days = 0;
        int taps = 0;
        int stillDays = 0;    // days in which no soldier moved
        std::map<std::string, int> answered;  // popup -> times answered
        std::map<std::string, int> done;      // the spender's own moves -> times made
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
    bool answerMiniGame(GameUILayer& hud, Result& result);
    void tap(engine::Vec2 at);
    void tapButton(const engine::MenuItem& button);
    // A touch that begins at `from` and is released at `to` on the next frame.
    void flick(engine::Vec2 from, engine::Vec2 to);
    bool fieldMovedSinceLastLook();
    bool nothingUp() const;

    GameLayer* m_field = nullptr;
    GameUILayer* m_hud = nullptr;
    std::vector<engine::Vec2> m_lastPoses;
    int m_pendingRelease = 0;  // frames until the queued touch is released
    engine::Vec2 m_releaseAt;
    int m_testsTaken = 0;  // promotion tests answered: the next one takes the next line
    Strategy m_strategy;
    std::unique_ptr<Spender> m_spender;
    std::optional<PlayClock> m_clock;  // set on the spender's first frame
    double m_playSeconds = 0;          // frame time played by this player
    CampaignLog* m_log = nullptr;
};
