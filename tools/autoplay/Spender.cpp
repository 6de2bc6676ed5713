/*
 * Turns a free frame of play into either a round of menu purchases or one tap position on the
 * field. A due round buys from the list that openOffers() builds and refills the tap allowance;
 * later frames spend that allowance until it runs out or nothing is left to tap. Balances are read
 * back from the shared UserOptions after a click, so buying follows what the menu really did and
 * keeps no account of its own.
 */
#include "Spender.h"

#include <cmath>
#include <vector>

#include "SpendingOffers.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayerAccess.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/UserOptions.h"
#include "units/Hero.h"
#include "units/Item.h"
#include "world/GameLayerAccess.h"

namespace {

constexpr int kCoinCart = 0;
constexpr float kTopRowY = 650;  // the clock and the pause and map buttons sit above
constexpr float kScreenWidth = 1184;
// Counted for one currency at a time; it bounds the loop when prices stay within reach of the
// balance.
constexpr int kMaxBuysPerRound = 1000;

UserOptions* options() { return UserOptions::getInstance(); }

double balance(Offer::Currency currency) {
    if (currency == Offer::Choco) return options()->getChoco();
    if (currency == Offer::Stones) return options()->getReinForece();
    return options()->getCoin();
}

int hungrySoldiers(GameLayer& field) {
    int hungry = 0;
    for (const Hero* hero : GameLayerAccess(field).getHeroes()) hungry += hero->getStateNeedChoco() ? 1 : 0;
    return hungry;
}

void click(GameMakeArmorLayer& menu, const Offer& offer) {
    switch (offer.kind) {
        case Offer::Recruit:
        case Offer::Upgrade: menu.setClickMenuArmor(offer.index); break;
        case Offer::QuestStep: menu.setClickMenuQuest(offer.index); break;
        case Offer::Training: menu.setClickMenuMission(offer.index); break;
        case Offer::TowerUpgrade: menu.setClickMenuTower(offer.index); break;
    }
}

// A null sprite contains nothing, so an absent meter blocks no taps.
bool inside(const engine::Sprite* sprite, engine::Vec2 p) { return sprite && sprite->boundingBox().containsPoint(p); }

}  // namespace

bool Spender::play(GameLayer& field, GameUILayer& hud, double now, engine::Vec2& at, std::map<std::string, int>& done) {
    // Tested ahead of the taps too: with 30, day count 29 still plays, while 30 returns at once
    // even if taps are left.
    if (m_spendUntil >= 0 && options()->getPlayTimeDayCnt() >= m_spendUntil) return false;
    if (now >= m_nextRound) {
        // Counted from now, not from the time the round was due, so a delay is not made up: due at
        // 60 but first free at 75, the next round comes at 135.
        m_nextRound = now + kActEvery;
        buyRound(field, hud, done);
        m_tapsLeft = kTapsPerRound;
        return false;
    }
    if (m_tapsLeft <= 0) return false;
    std::string what;
    if (!nextTap(field, hud, at, what)) {
        m_tapsLeft = 0;
        return false;
    }
    --m_tapsLeft;
    ++done[what];
    return true;
}

void Spender::buyRound(GameLayer& field, GameUILayer& hud, std::map<std::string, int>& done) {
    GameMakeArmorLayer* menu = hud.getMakeArmorLayer();
    if (!menu) return;
    const int tower = options()->getSelectTower();
    if (options()->getTowerLv(tower) >= 1 && options()->getTowerFuelRefillTime(tower) > 0) {
        menu->setClickMenuTower(tower);
        ++done["tower refuelled"];
    }
    // Fixed once for the whole round: with 3 soldiers hungry, 13 choco stay back, so a balance of
    // 50 buys at 37 but not at 38.
    const double reserve = kChocoReserve + hungrySoldiers(field);
    for (const Offer::Currency currency : {Offer::Coins, Offer::Choco, Offer::Stones}) {
        const double keep = currency == Offer::Choco ? reserve : 0;
        for (int buys = 0; buys < kMaxBuysPerRound && !hud.getPopupShowing(); ++buys) {
            const double have = balance(currency);
            const Offer* cheapest = nullptr;
            // Rebuilt for each buy, because a purchase can change a card's level and with it the
            // kind, currency and price. The cheapest pointer refers into this vector, which must
            // stay unchanged until the buy is counted.
            const std::vector<Offer> offers = openOffers();
            for (const Offer& offer : offers) {
                if (offer.currency != currency || offer.price > have - keep) continue;
                // The strict comparison leaves a tie with the earlier offer, so soldiers win over
                // quests, trainings and the tower.
                if (!cheapest || offer.price < cheapest->price) cheapest = &offer;
            }
            if (!cheapest) break;
            click(*menu, *cheapest);
            // A click the menu refused (it warns) ends the round rather than trying again.
            if (balance(currency) >= have) break;
            ++done[offerName(cheapest->kind)];
        }
    }
}

bool Spender::nextTap(GameLayer& field, GameUILayer& hud, engine::Vec2& at, std::string& what) const {
    const HudMeters& meters = GameUILayerAccess(hud).getMeters();
    const auto reachable = [&meters](engine::Vec2 p) {
        return p.x >= 0 && p.x <= kScreenWidth && p.y < kTopRowY && !inside(meters.getCriminalBack(), p) &&
               !inside(meters.getHospitalBack(), p);
    };
    for (const Item* item : GameLayerAccess(field).getItems()) {
        const engine::Vec2 p = field.convertToWorldSpace(item->getPosition());
        if (!reachable(p)) continue;
        at = p;
        what = item->getType() == kCoinCart ? "tapped a coin cart" : "tapped an item box";
        return true;
    }
    if (options()->getChoco() < 1) return false;
    for (const Hero* hero : GameLayerAccess(field).getHeroes()) {
        if (!hero->getStateNeedChoco() || !hero->isVisible()) continue;
        const engine::Vec2 foot = hero->getPosition();
        // The position is taken as the feet, so half the height is added to aim at the body: feet
        // at 200 and a height of 80 give 240 before conversion.
        const engine::Vec2 p = field.convertToWorldSpace({foot.x, foot.y + hero->getContentSize().height / 2});
        if (!reachable(p)) continue;
        at = p;
        what = "fed a hungry soldier";
        return true;
    }
    return false;
}
