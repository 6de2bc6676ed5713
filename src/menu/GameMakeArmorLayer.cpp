#include "menu/GameMakeArmorLayer.h"

#include <string_view>

engine::Ptr<GameMakeArmorLayer> GameMakeArmorLayer::create() {
    engine::Ptr<GameMakeArmorLayer> layer = engine::adopt(new GameMakeArmorLayer());
    return layer->init() ? layer : nullptr;
}

bool GameMakeArmorLayer::init() { return engine::Layer::init(); }

void GameMakeArmorLayer::setBuyItem(int product) {
    note("setBuyItem");
    buied_item(product);
}

void GameMakeArmorLayer::buied_item(int product) { m_bought.push_back(product); }

void GameMakeArmorLayer::runCheckInAppMiniGame(float) { note("runCheckInAppMiniGame"); }
void GameMakeArmorLayer::refreshBtnState() { note("refreshBtnState"); }
void GameMakeArmorLayer::refreshBtnStateBuffer() { note("refreshBtnStateBuffer"); }
void GameMakeArmorLayer::refreshShopRemainTime(int) { note("refreshShopRemainTime"); }
void GameMakeArmorLayer::refreshHeroCntByType(int) { note("refreshHeroCntByType"); }
void GameMakeArmorLayer::refreshHeroInfoByIndex(int) { note("refreshHeroInfoByIndex"); }

void GameMakeArmorLayer::note(const char* op) {
    auto it = m_calls.find(std::string_view(op));
    if (it == m_calls.end()) it = m_calls.emplace(op, 0).first;
    ++it->second;
}

int GameMakeArmorLayer::getCallCount(const std::string& op) const {
    auto it = m_calls.find(std::string_view(op));
    return it == m_calls.end() ? 0 : it->second;
}
