/*
 * Drives the running game frame by frame, acting on it through queued touches. Each frame the run
 * loop finds the scene's two layers again, then either releases the touch begun a frame earlier or
 * makes one new decision: a story page, a popup, a mini-game, or, with nothing up, a move of the
 * spender. Then the game is stepped and the loop checks for an ending game, a frozen clock and a
 * new day. Decisions go through flick(), which holds back the release, so one touch is finished
 * before the next begins.
 */
#include "Autoplayer.h"

#include "CampaignLog.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "hud/ChocoBall.h"
#include "hud/ChocoPhysics.h"
#include "hud/CrossPromotionPopup.h"
#include "hud/DayPopups.h"
#include "hud/GameUILayerAccess.h"
#include "platform/GameStateLock.h"
#include "state/UserOptions.h"
#include "units/Hero.h"
#include "world/GameLayerAccess.h"

namespace {

// The begin and the release must carry the same id to belong to one touch.
constexpr int kTouchId = 1;
// Somewhere no button sits: a story page turns on any touch.
constexpr engine::Vec2 kStoryTap{592, 560};
// A game that has not advanced its clock for this long is frozen.
constexpr float kFrozenSeconds = 900;
constexpr int kLookEvery = 30;  // frames between two looks at the field

// The popups a player answers, in the order they are looked at, with their names.
struct Question {
    HudPopups::Flag flag;
    const char* name;
};
// The order is the priority: answer() taps the first entry that has a popup and a button to press,
// and leaves the others for later decisions.
const Question kQuestions[] = {
    {HudPopups::Exit, "exit"},          {HudPopups::Warn, "warning"},       {HudPopups::Event, "day event"},
    {HudPopups::ItemBox, "item box"},   {HudPopups::FaceBookLike, "review"}, {HudPopups::DownGame, "other game"},
    {HudPopups::Init, "start over"},    {HudPopups::PlusPack, "plus packs"}, {HudPopups::Reinforce, "reinforcement"},
    {HudPopups::Showing, "message / notice / night question / prison"},
    {HudPopups::Relife, "revive"},      {HudPopups::Tip, "tip"},             {HudPopups::MapInfo, "route map"},
};
// How far right of the player's pie the race's flick is released: a short push towards the finish.
constexpr float kFlickAhead = 60;

// Keeps the menu's child order, which choose() relies on when it takes the first or last item. A
// null menu gives an empty list.
std::vector<engine::MenuItem*> visibleItems(engine::Menu* menu) {
    std::vector<engine::MenuItem*> items;
    if (!menu) return items;
    for (const auto& child : menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled()) items.push_back(item);
    }
    return items;
}

bool visible(const engine::MenuItemImage* item) { return item && item->isVisible(); }

// The button a player presses: "no" where yes would leave the game or the scene, pay for a day
// event when the choco is there, otherwise the popup's first button (yes, ok, close).
engine::MenuItem* choose(const PopupBase& popup) {
    // A visible close button comes first, then paying if the choco covers the price, then
    // refusing. The typed popups are tested before the general rule because their own getters name
    // the button, whatever its place in the menu.
    if (const auto* event = dynamic_cast<const PopupShopEvent*>(&popup)) {
        if (visible(event->getCloseButton())) return event->getCloseButton();
        const bool affordable = UserOptions::getInstance()->getChoco() >= PopupShopEvent::price(event->getEventType());
        if (affordable && visible(event->getPayButton())) return event->getPayButton();
        return event->getRefuseButton();
    }
    if (const auto* special = dynamic_cast<const PopupSpecial*>(&popup)) return special->getCloseButton();
    if (const auto* box = dynamic_cast<const PopupItemBox*>(&popup)) return box->getCloseButton();
    const std::vector<engine::MenuItem*> items = visibleItems(popup.getMenu());
    if (items.empty()) return nullptr;
    const HudPopups::Flag flag = popup.getFlag();
    const bool sayNo = flag == HudPopups::Exit || flag == HudPopups::FaceBookLike || flag == HudPopups::Init;
    // This counts on the menu order: "no" is the last visible item and the main answer the first.
    // With a single visible item both are the same button.
    return sayNo ? items.back() : items.front();
}

}  // namespace

Autoplayer::Autoplayer(Strategy strategy) : m_strategy(strategy) {
    if (strategy == Strategy::Spender) m_spender = std::make_unique<Spender>();
}

// Looks at every flag, not just those in kQuestions, so a popup that closes by itself also keeps
// the spender from tapping the field. Needs m_hud, so findLayers() has to succeed first.
bool Autoplayer::nothingUp() const {
    if (m_hud->getScenarioState() != 0) return false;
    for (int flag = 0; flag < HudPopups::kFlagCount; ++flag) {
        if (m_hud->getPopups().isShown(static_cast<HudPopups::Flag>(flag))) return false;
    }
    return true;
}

// The scene can be replaced between frames, so both pointers are cleared before the search. A
// layer that is gone then shows as null instead of a stale pointer.
void Autoplayer::findLayers() {
    m_field = nullptr;
    m_hud = nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (const auto& child : scene->getChildren()) {
        if (auto* field = dynamic_cast<GameLayer*>(child.get())) m_field = field;
        if (auto* hud = dynamic_cast<GameUILayer*>(child.get())) m_hud = hud;
    }
}

void Autoplayer::tap(engine::Vec2 at) { flick(at, at); }

void Autoplayer::tapButton(const engine::MenuItem& button) {
    // The centre is given in the button's own coordinates and converted, so it stays right
    // wherever the button's parents are placed.
    tap(button.convertToWorldSpace({button.getContentSize().width / 2, button.getContentSize().height / 2}));
}

// Queues only the beginning. The end point waits in m_releaseAt until run() counts
// m_pendingRelease down from 1 to 0 on the next frame.
void Autoplayer::flick(engine::Vec2 from, engine::Vec2 to) {
    engine::Director::getInstance()->queueTouch(engine::TouchPhase::Began, kTouchId, from);
    m_releaseAt = to;
    m_pendingRelease = 1;
}

// Queues at most one touch per call, since there is room for only one pending release. The story
// page goes first, and mini-games get their turn only when no listed popup could be answered.
void Autoplayer::answer(GameUILayer& hud, Result& result) {
    const HudPopups& flags = hud.getPopups();
    if (hud.getScenarioState() != 0 && flags.isShown(HudPopups::Scenario)) {
        tap(kStoryTap);
        ++result.answered["story page"];
        return;
    }
    for (const Question& q : kQuestions) {
        const PopupBase* popup = GameUILayerAccess(hud).getPopup(q.flag);
        if (!popup) continue;
        engine::MenuItem* button = choose(*popup);
        if (!button) continue;  // a popup without buttons (saving) closes by itself
        tapButton(*button);
        ++result.answered[q.name];
        return;
    }
    answerMiniGame(hud, result);
}

// Each waits while it plays (the ladder's runner, a spinning wheel, pies still sliding); the
// message that tells a ladder's result is a message like any other, answered above.
bool Autoplayer::answerMiniGame(GameUILayer& hud, Result& result) {
    // Returns true when a touch was queued. A false inside a branch means that game is up but has
    // to be waited for, and the games below it are not tried.
    const HudPopups& flags = hud.getPopups();
    if (flags.isShown(HudPopups::UpgradeTest)) {
        const PopupUpgradeTest& test = GameUILayerAccess(hud).getUpgradeTest();
        if (test.getState() != 0) return false;
        const engine::MenuItem* line = test.getChoiceButton(m_testsTaken % LadderGame::kLines);
        if (!line || !line->isVisible()) return false;
        ++m_testsTaken;
        tapButton(*line);
        ++result.answered["promotion test (a line chosen)"];
        return true;
    }
    if (flags.isShown(HudPopups::Roulette)) {
        const PopupRoulette& roulette = GameUILayerAccess(hud).getRoulette();
        const engine::MenuItem* close = roulette.getCloseButton();
        if (roulette.getWheel().getState() != 0 || !close || !close->isVisible()) return false;
        tapButton(*close);
        ++result.answered["roulette"];
        return true;
    }
    if (flags.isShown(HudPopups::BonusChoco)) {
        const ChocoRace& race = GameUILayerAccess(hud).getChocoRace();
        if (race.getState() == ChocoRace::kWaitFlick) {
            // The player's turn in a race under way: push the pie towards the finish.
            const ChocoBall* pie = race.getPie(choco::kPlayerLane);
            if (!pie) return false;
            const engine::Vec2 at = pie->convertToWorldSpaceAR({0, 0});
            // The same height at both ends makes the push purely horizontal: a pie at x = 300 is
            // released at x = 360.
            flick(at, {at.x + kFlickAhead, at.y});
            ++result.answered["chocolate race (a flick)"];
            return true;
        }
        const engine::MenuItem* exit = race.getExitButton();
        // The parent's visibility is tested here, not the button's own, and it must have a parent.
        if (race.getState() != ChocoRace::kIdle || !exit || !exit->getParent()->isVisible()) return false;
        tapButton(*exit);
        ++result.answered["chocolate race"];
        return true;
    }
    if (flags.isShown(HudPopups::Tradewind)) {
        const CrossPromotionPopup* list = GameUILayerAccess(hud).getCrossPromotion();
        const engine::MenuItem* close = list ? list->getCloseButton() : nullptr;
        if (!close || !close->isVisible()) return false;
        tapButton(*close);
        ++result.answered["cross-promotion list"];
        return true;
    }
    return false;
}

// Each call replaces the remembered positions, so the answer covers the time since the previous
// call. A change in the number of soldiers also counts as movement, because the lists then differ
// in length.
bool Autoplayer::fieldMovedSinceLastLook() {
    std::vector<engine::Vec2> poses;
    if (m_field) {
        for (Hero* hero : GameLayerAccess(*m_field).getHeroes()) poses.push_back(hero->getPosition());
    }
    const bool moved = poses != m_lastPoses;
    m_lastPoses = std::move(poses);
    return moved;
}

Autoplayer::Result Autoplayer::play(int days, float dt) { return run(days, -1, dt); }

Autoplayer::Result Autoplayer::playFrames(long long frames, float dt) { return run(-1, frames, dt); }

// A negative `days` selects the frame limit instead. A day target already met runs no frame and
// counts as reached.
Autoplayer::Result Autoplayer::run(int days, long long frames, float dt) {
    Result result;
    UserOptions* options = UserOptions::getInstance();
    int day = options->getPlayTimeDayCnt();
    bool movedToday = false;
    float stillFor = 0;
    float lastClock = options->getPlayTimeDayTime();
    engine::Director* director = engine::Director::getInstance();
    while (days >= 0 ? day < days : result.frames < frames) {
        findLayers();
        if (!m_field || !m_hud) {
            result.failure = "the game scene is gone";
            break;
        }
        if (m_spender) {
            // The starting time is read once, on the first frame. From then on the clock moves by
            // game time, and before the frame is stepped, so the frame sees the new time.
            if (!m_clock) m_clock.emplace(engine::localTime());
            m_clock->advance(dt);
        }
        // A touch takes two frames: begun on frame 10, released on frame 11, and the next decision
        // falls on frame 12. On the release frame nothing new is decided.
        if (m_pendingRelease > 0 && --m_pendingRelease == 0) {
            director->queueTouch(engine::TouchPhase::Ended, kTouchId, m_releaseAt);
        } else if (m_pendingRelease == 0) {
            answer(*m_hud, result);
            engine::Vec2 at;
            // The pending count is tested again because answer() may just have queued a touch, and
            // a second one would overwrite its release point.
            if (m_pendingRelease == 0 && m_spender && nothingUp() &&
                m_spender->play(*m_field, *m_hud, m_playSeconds, at, result.done)) {
                tap(at);
            }
            if (m_pendingRelease > 0) ++result.taps;
        }
        // Looking before the step as well keeps what the player just spent apart from what the
        // frame itself earns.
        if (m_log) m_log->watch(*m_field);
        stepGameFrame(dt);
        m_playSeconds += dt;
        ++result.frames;
        if (director->isEnding()) {
            result.failure = "the game asked to end";
            break;
        }
        if (m_log) {
            // The step may have replaced the scene, so the field is looked up again before the log
            // reads it.
            findLayers();
            if (m_field) m_log->watch(*m_field);
        }
        // The frame test must come first: fieldMovedSinceLastLook() then runs only on every 30th
        // frame and compares positions that far apart.
        if (result.frames % kLookEvery == 0 && fieldMovedSinceLastLook()) movedToday = true;

        const float clock = options->getPlayTimeDayTime();
        // Adds up frame time while the clock value stays exactly the same, and any change resets
        // it. With a dt of 0.5 the run stops on the 1801st still frame, at 900.5 s.
        stillFor = clock == lastClock ? stillFor + dt : 0;
        lastClock = clock;
        if (stillFor > kFrozenSeconds) {
            result.failure = "the day clock stood still for 900 s";
            break;
        }
        const int now = options->getPlayTimeDayCnt();
        if (now != day) {
            // The day just ended is judged here, before the flag is cleared for the new one.
            if (!movedToday) ++result.stillDays;
            movedToday = false;
            day = now;
        }
    }
    result.days = day;
    result.reached = (days < 0 || day >= days) && result.failure.empty();
    return result;
}
