#include "hud/GameUILayer.h"

#include <string_view>

#include "engine/app/Log.h"
#include "menu/GameMakeArmorLayer.h"
#include "state/UserOptions.h"
#include "world/GameLayer.h"

namespace {

// Height of one card in the menu's list.
constexpr float kMenuItemHeight = 168;

}  // namespace

engine::Ptr<GameUILayer> GameUILayer::create() {
    engine::Ptr<GameUILayer> layer = engine::adopt(new GameUILayer());
    return layer->init() ? layer : nullptr;
}

bool GameUILayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void GameUILayer::setItemMaxHeight() {
    m_fItemMaxHeight = m_menu ? static_cast<float>(m_menu->getItemCnt()) * kMenuItemHeight : 0;
}

void GameUILayer::setInitLast() {
    UserOptions* options = UserOptions::getInstance();
    options->setRunEnough(true);
    engine::logDebug("======= GameUILayer setInitLast");
    if (options->getScenarioState(0) == 0) {
        // The opening story is not staged yet: leave its end state at once, the first squad at work.
        options->setScenarioState(0, 5);
        options->setHeroLv(0, 1);
        options->setHeroLv(1, 1);
        options->setHeroCnt(0, 3);
        options->setHeroCnt(1, 2);
        if (m_field) m_field->setScenarioMake3Hero();
    }
    refreshMovingSize();
    refreshCriminal();
    refreshHospital();
    if (m_field) m_field->refreshHeroByDayState();
    refreshDayCnt();
    if (m_field) m_field->setLoadSnowMoved();
    engine::logDebug("======= GameUILayer setInitLast END");
}

void GameUILayer::setPopup(Popup p, bool show, const char* op) {
    m_popupShown[static_cast<int>(p)] = show;
    if (show) note(op);
}

void GameUILayer::showExitYnPopup(bool show) { setPopup(Popup::ExitYn, show, "showExitYnPopup"); }
void GameUILayer::showSavePopup(bool show) { setPopup(Popup::Save, show, "showSavePopup"); }
void GameUILayer::showAdYnPopup(bool show) { setPopup(Popup::AdYn, show, "showAdYnPopup"); }
void GameUILayer::showPopupFaceBookLike(bool show, int kind) {
    m_popupKind[static_cast<int>(Popup::FaceBookLike)] = kind;
    setPopup(Popup::FaceBookLike, show, "showPopupFaceBookLike");
}
void GameUILayer::showPopupDownGame(bool show) { setPopup(Popup::DownGame, show, "showPopupDownGame"); }
void GameUILayer::showPopupMsgWithUpgradeTest(bool show) {
    setPopup(Popup::UpgradeTest, show, "showPopupMsgWithUpgradeTest");
}
void GameUILayer::showPopupTip(bool show) { setPopup(Popup::Tip, show, "showPopupTip"); }
void GameUILayer::shopEventPopup(bool show, int kind) {
    m_popupKind[static_cast<int>(Popup::ShopEvent)] = kind;
    setPopup(Popup::ShopEvent, show, "shopEventPopup");
}
void GameUILayer::showPopupRelife(bool show) { setPopup(Popup::Relife, show, "showPopupRelife"); }
void GameUILayer::showItemBoxPopup(bool show) { setPopup(Popup::ItemBox, show, "showItemBoxPopup"); }
void GameUILayer::showMessagePopup(bool show, const std::string& text) {
    if (show) m_messageText = text;
    setPopup(Popup::Message, show, "showMessagePopup");
}

bool GameUILayer::getPopupShowing() const {
    for (int i = 0; i < static_cast<int>(Popup::Count); ++i) {
        if (m_popupShown[i] && isBlocking(static_cast<Popup>(i))) return true;
    }
    return false;
}

bool GameUILayer::isBlocking(Popup p) {
    // The saving note, the revive offer and the tip sit over a field that keeps running.
    return p != Popup::Save && p != Popup::Relife && p != Popup::Tip;
}

void GameUILayer::closeAllPopups() {
    for (bool& shown : m_popupShown) shown = false;
}

void GameUILayer::refreshStone() { note("refreshStone"); }
void GameUILayer::refreshCoin() { note("refreshCoin"); }
void GameUILayer::refreshChoco() { note("refreshChoco"); }
void GameUILayer::refreshPlayTime() { note("refreshPlayTime"); }
void GameUILayer::refreshDayCnt() { note("refreshDayCnt"); }
void GameUILayer::refreshHamerCnt() { note("refreshHamerCnt"); }
void GameUILayer::refreshRemainSnowSize(float panelsLeft) {
    m_fRemainSnowSize = panelsLeft;
    note("refreshRemainSnowSize");
}
void GameUILayer::refreshMovingSize() { note("refreshMovingSize"); }
void GameUILayer::refreshHospital() { note("refreshHospital"); }
void GameUILayer::refreshCriminal() { note("refreshCriminal"); }
void GameUILayer::refreshSpecialTime() { note("refreshSpecialTime"); }

void GameUILayer::setScenarioDay1Dark() { note("setScenarioDay1Dark"); }
void GameUILayer::setScenarioDay1Sun() { note("setScenarioDay1Sun"); }
void GameUILayer::setScenarioDay2() { note("setScenarioDay2"); }
void GameUILayer::setScenarioDay3() { note("setScenarioDay3"); }
void GameUILayer::setScenarioDay4() { note("setScenarioDay4"); }
void GameUILayer::setScenarioDay5() { note("setScenarioDay5"); }
void GameUILayer::setScenarioDay6() { note("setScenarioDay6"); }
void GameUILayer::setScenarioDay7() { note("setScenarioDay7"); }
void GameUILayer::setScenarioDay8() { note("setScenarioDay8"); }
void GameUILayer::setScenarioDay9() { note("setScenarioDay9"); }
void GameUILayer::setScenarioDay10() { note("setScenarioDay10"); }
void GameUILayer::setScenarioDay11() { note("setScenarioDay11"); }
void GameUILayer::setScenarioDay12() { note("setScenarioDay12"); }

void GameUILayer::setScenarioDay(int k) {
    using DayCall = void (GameUILayer::*)();
    static const DayCall kDays[] = {
        &GameUILayer::setScenarioDay2, &GameUILayer::setScenarioDay3,  &GameUILayer::setScenarioDay4,
        &GameUILayer::setScenarioDay5, &GameUILayer::setScenarioDay6,  &GameUILayer::setScenarioDay7,
        &GameUILayer::setScenarioDay8, &GameUILayer::setScenarioDay9,  &GameUILayer::setScenarioDay10,
        &GameUILayer::setScenarioDay11, &GameUILayer::setScenarioDay12,
    };
    if (k >= 2 && k <= 12) (this->*kDays[k - 2])();
}

void GameUILayer::setScenarioNext() { note("setScenarioNext"); }
void GameUILayer::addEffectEnding() { note("addEffectEnding"); }

void GameUILayer::runCheckPlusPack(float) { note("runCheckPlusPack"); }
void GameUILayer::runCheckPlusPack2(float) { note("runCheckPlusPack2"); }
void GameUILayer::runcheckRoulette(float) { note("runcheckRoulette"); }
void GameUILayer::runcheckBonusChoco(float) { note("runcheckBonusChoco"); }
void GameUILayer::runCheckRelife(float) { note("runCheckRelife"); }
void GameUILayer::runCheckTip(float) { note("runCheckTip"); }

void GameUILayer::note(const char* op) {
    ++m_calls[std::string_view(op)];
}

int GameUILayer::getCallCount(const std::string& op) const {
    auto it = m_calls.find(std::string_view(op));
    return it == m_calls.end() ? 0 : it->second;
}
