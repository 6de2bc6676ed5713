// The item box: a fresh draw of coins, choco or stones, more with training mission 5; closing
// pays the amount, watching an ad pays it twice.
#include <cstdio>

#include "engine/app/Clock.h"
#include "engine/app/Random.h"
#include "engine/render/Label.h"
#include "hud/DayPopups.h"
#include "hud/GameUILayer.h"
#include "platform/NativeUtils.h"
#include "state/Options.h"

namespace {

constexpr int kBoxMission = 5;
constexpr float kBoxY = 430;


}  // namespace

void PopupItemBox::show(bool show) {
    if (!open(show)) return;
    // Drawn before any node is built, since the text below needs the type and amount, and the
    // close and ad buttons pay from the same two fields.
    draw();
    // Indexed by the drawn type, so the texts must keep the order of the type values 0, 1 and 2:
    // coin, choco, stone.
    static const char* const kTexts[] = {"%d 코인 획득!", "%d 초코빵 획득!", "%d 강화석 획득!"};
    char text[96];
    std::snprintf(text, sizeof text, kTexts[m_nItemBoxType], m_nItemBoxAmount);

    addSprite("SceneItemBox/itemMsgBox.png", {592, kBoxY});
    m_close = addButton("SceneGamePopup/close0.png", "SceneGamePopup/close1.png", {592, kBoxY - 116},
                        [this] { callBackPopupItemBoxClose(); });
    m_ad = addButton("SceneItemBox/ads0.png", "SceneItemBox/ads1.png", {592, kBoxY - 196},
                     [this] { callBackPopupItemBoxAdsBonus(); });
    m_text = addLabel(text, 24, {322, 186}, {592, kBoxY - 36});
    // Dark ink on the orange button.
    if (engine::Label* offer = addLabel("광고를 보면 2배 보상", 24, {322, 186}, {536, kBoxY - 196}))
        offer->setColor({72, 32, 0});
}

void PopupItemBox::draw() {
    engine::randomSeedFromLocalTime();
    m_nItemBoxType = static_cast<int>(engine::randomBelow(3));
    int amount = 0;
    // Coins run from 500 to 1500, choco from 3 to 10 and stones from 2 to 4, before the mission
    // bonus.
    switch (m_nItemBoxType) {
    case Coin: amount = 500 + static_cast<int>(engine::randomBelow(1001)); break;
    case Choco: amount = 3 + static_cast<int>(engine::randomBelow(8)); break;
    default: amount = 2 + static_cast<int>(engine::randomBelow(3)); break;
    }
    // Each mission level adds 5% on top of the last, in double so that small gains add up before
    // the cut to int. 1000 coins at level 2 become 1102.5 and pay 1102; 3 choco stay 3 up to level
    // 5 (3.83) and reach 4 at level 6 (4.02).
    double scaled = amount;
    for (int i = 0; i < options()->getMissionLv(kBoxMission); ++i) scaled *= 1.05;
    m_nItemBoxAmount = static_cast<int>(scaled);
}

void PopupItemBox::pay(int amount) {
    switch (m_nItemBoxType) {
    case Coin:
        options()->grant(Currency::Coin, amount);
        m_hud.refreshCoin();
        break;
    case Choco:
        options()->grant(Currency::Choco, amount);
        m_hud.refreshChoco();
        break;
    default:
        options()->grant(Currency::Stone, amount);
        m_hud.refreshStone();
        break;
    }
}

void PopupItemBox::callBackPopupItemBoxClose() {
    pay(m_nItemBoxAmount);
    m_hud.showItemBoxPopup(false);
}

void PopupItemBox::callBackPopupItemBoxAdsBonus() {
    // The doubled amount is paid on the press, before the ad is asked for, so the payment doesn't
    // depend on the ad being shown.
    pay(2 * m_nItemBoxAmount);
    m_hud.showItemBoxPopup(false);
    NativeUtils::showChartboost();
}

void PopupItemBox::onHidden() {
    m_close = nullptr;
    m_ad = nullptr;
    m_text = nullptr;
}
