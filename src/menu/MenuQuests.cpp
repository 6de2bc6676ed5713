// The quest tab: quests bought with coins (every seventh step with choco) pay coins at the end of
// each cycle, for ever; cycles pause at night unless the soldiers work through it.
#include "hud/HudView.h"
#include "engine/render/Sprite.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"

using engine::Vec2;
using namespace menu;

namespace {

// Sells quest levels and runs the cycles that pay coins. The quest number is also the card's row.
// Buying raises the level, and runCheckQuestTime advances the quests above level 0 whichever tab
// is open, touching the bar only when this tab is shown. Price and currency come from questPrice
// for the card, the button look and the payment alike.
constexpr int kChocoStep = 7;
// The same item number as in the item tab's code; the two must stay equal.
constexpr int kNightWorkItem = 10;

LevelManager* levels() { return LevelManager::getInstance(); }

// Day type 1 stops the cycles unless the night-work item or the plus pack still has time left.
bool cyclesPaused() {
    const bool nightWork = options()->getShopContinueTime(kNightWorkItem) > 0 || options()->getPlusPack() > 0;
    return options()->getDayType() == 1 && !nightWork;
}

}  // namespace

// Level 0 is excluded, so starting a quest costs coins. Choco is due at levels 7, 14 and so on,
// and its price is looked up by the step number: level 14 asks for step 2.
double GameMakeArmorLayer::questPrice(int quest, bool& inChoco) const {
    const int level = options()->getQuestLv(quest);
    inChoco = level > 0 && level % kChocoStep == 0;
    if (inChoco) return levels()->getQuestChocoPrice(quest, level / kChocoStep);
    return levels()->getQuestUpgradePrice(quest, level);
}

void GameMakeArmorLayer::refreshQuestInfoByIndex(int quest) {
    if (m_nTabType != kTabQuests || quest < 0 || quest >= UserOptions::kQuests || !m_spBox[quest]) return;
    const int row = quest;
    const Vec2 box = m_spBox[row]->getPosition();
    engine::removeAndForget(m_spBtn[row]);
    m_spBtn[row] = addSprite("SceneGameUI/button_all.png", Vec2(box.x, box.y + kButtonOffsetY), kZButton);
    setBtnCell(row, 200);
    bool inChoco = false;
    const double price = questPrice(quest, inChoco);
    setPrice(row, price);
    replacePriceIcon(row, inChoco ? "SceneGameUI/choco_icon.png" : "SceneGameUI/coin2.png");
    const int level = options()->getQuestLv(quest);
    if (m_numLv[row]) m_numLv[row]->setNum(level);
    // Slots 0 and 3 are the two used here; statPos puts slot 0 on the left and the others on the
    // right.
    if (m_numStat[0][row]) m_numStat[0][row]->setNum(levels()->getQuestTimeMax(quest));
    if (m_numStat[3][row]) m_numStat[3][row]->setNum(levels()->getQuestCoin(quest, level));
    // Unlike the button, the bar is kept between refreshes and made only if missing.
    if (!m_progress[row]) {
        if (auto bar = Progress::create("SceneGameUI/bar1.png")) {
            bar->setPosition(box.x, box.y + kQuestBarOffsetY);
            bar->initProgress(100);
            addChild(bar, kZNumber);
            m_progress[row] = bar.get();
        }
    }
    // 15 seconds into a cycle of 60 sets the bar to 25.
    if (m_progress[row]) m_progress[row]->setCur(options()->getTimeQuest(quest) / levels()->getQuestTimeMax(quest) * 100);
}

GameMakeArmorLayer::Look GameMakeArmorLayer::questLook(int row) {
    bool inChoco = false;
    const double price = questPrice(row, inChoco);
    const int level = options()->getQuestLv(row);
    // No start caption is needed here, since a choco step implies a level of at least 7.
    if (inChoco) return {options()->getChoco() >= price ? kBtnChoco : kBtnOff, kCapUpgrade};
    return {options()->getCoin() >= price ? kBtnCoin : kBtnOff, level <= 0 ? kCapStart : kCapUpgrade};
}

void GameMakeArmorLayer::setClickMenuQuest(int quest) {
    if (popupShowing() || quest < 0 || quest >= UserOptions::kQuests) return;
    bool inChoco = false;
    const double price = questPrice(quest, inChoco);
    if (!spendCoinOrChoco(price, inChoco)) return;
    // The cycle time is left alone, so an upgrade halfway through keeps its progress and the cycle
    // pays at the new level.
    options()->setQuestLv(quest, options()->getQuestLv(quest) + 1);
    refreshQuestInfoByIndex(quest);
    refreshBtnState();
}

void GameMakeArmorLayer::runCheckQuestTime(float dt) {
    // Leaving before the loop freezes each quest where it stands; nothing is reset, and the cycles
    // go on from there.
    if (cyclesPaused()) return;
    const bool shown = m_nTabType == kTabQuests;
    for (int quest = 0; quest < UserOptions::kQuests; ++quest) {
        const int level = options()->getQuestLv(quest);
        if (level <= 0) continue;
        float t = options()->getTimeQuest(quest) + dt;
        const float cycle = levels()->getQuestTimeMax(quest);
        // One call pays at most one cycle and drops the surplus: at 9.9 of 10 seconds, a step of
        // 0.3 pays once and restarts from 0, not 0.2.
        if (t >= cycle) {
            options()->grant(Currency::Coin, levels()->getQuestCoin(quest, level));
            // The new coins can make something affordable on whichever tab is open, so this does
            // not depend on shown.
            refreshBtnStateBuffer();
            if (shown && m_progress[quest]) m_progress[quest]->setCur(0);
            t = 0;
        } else if (shown && m_progress[quest]) {
            m_progress[quest]->setCur(t / cycle * 100);
        }
        options()->setTimeQuest(quest, t);
    }
}
