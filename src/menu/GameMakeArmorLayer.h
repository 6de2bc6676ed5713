#pragma once
// The management menu: the card strip where coins, choco and stones are spent. For now it offers
// the operations the field calls; purchases handed to it are recorded and the refreshes counted.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "menu/BuyDelegate.h"

class GameLayer;
class GameUILayer;

class GameMakeArmorLayer : public engine::Layer, public BuyDelegate {
public:
    static engine::Ptr<GameMakeArmorLayer> create();
    bool init() override;

    void setGameLayer(GameLayer* field) { m_field = field; }
    void setGameUILayer(GameUILayer* hud) { m_hud = hud; }
    GameLayer* getGameLayer() const { return m_field; }
    GameUILayer* getGameUILayer() const { return m_hud; }

    // Cards in the open tab's list.
    int getItemCnt() const { return m_nItemCnt; }

    // A completed purchase from the host.
    void setBuyItem(int product);
    void buied_item(int product) override;
    const std::vector<int>& getBoughtItems() const { return m_bought; }

    void runCheckInAppMiniGame(float dt);
    void refreshBtnState();
    void refreshBtnStateBuffer();
    void refreshShopRemainTime(int item);
    void refreshHeroCntByType(int type);
    void refreshHeroInfoByIndex(int index);

    // How many times an operation was asked for, by its name (e.g. "refreshBtnState").
    int getCallCount(const std::string& op) const;

private:
    GameMakeArmorLayer() = default;
    // Looked up without building a string: some are asked for every frame.
    void note(const char* op);

    GameLayer* m_field = nullptr;
    GameUILayer* m_hud = nullptr;
    int m_nItemCnt = 0;
    std::vector<int> m_bought;
    std::map<std::string, int, std::less<>> m_calls;
};
