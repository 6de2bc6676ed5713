#pragma once
// The spending player's own moves, made while nothing is up: once a game minute (60 s of play) it
// refuels the tower when it has run dry and buys, through the menu's own click handlers, the
// cheapest affordable recruit, upgrade, quest step, training or tower upgrade, again and again in
// each currency until nothing more is affordable, keeping a choco reserve for hungry soldiers.
// Then it taps, through the touch router, the coin carts and item boxes on the field and feeds
// the soldiers asking for chocolate, one tap a frame.
#include <map>
#include <string>

#include "engine/core/Types.h"

class GameLayer;
class GameUILayer;

class Spender {
public:
    // Choco never spent in the menu: pies kept for soldiers who will ask, beyond those asking now.
    static constexpr double kChocoReserve = 10;
    static constexpr double kActEvery = 60;   // seconds of play between two rounds of buying
    static constexpr int kTapsPerRound = 40;  // at most this many field taps follow a round

    // From this day count on it only answers, as a player who stopped spending (-1: never).
    void setSpendUntil(int dayCount) { m_spendUntil = dayCount; }

    // One free frame at `now` seconds of play: buys when a round is due; true with `at` set when
    // it wants a tap on the field there. `done` counts what it did, by name.
    bool play(GameLayer& field, GameUILayer& hud, double now, engine::Vec2& at, std::map<std::string, int>& done);

private:
    void buyRound(GameLayer& field, GameUILayer& hud, std::map<std::string, int>& done);
    // The next thing on the field worth a tap, in screen points.
    bool nextTap(GameLayer& field, GameUILayer& hud, engine::Vec2& at, std::string& what) const;

    double m_nextRound = kActEvery;
    int m_tapsLeft = 0;
    int m_spendUntil = -1;
};
