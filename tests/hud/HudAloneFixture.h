#pragma once
// The HUD and the menu in a scene of their own, without the field: a stand-in FieldView takes
// what they ask of the field. Touches go through the HUD's real router.
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "hud/GameUILayer.h"
#include "hud/GameUILayerAccess.h"
#include "menu/GameMakeArmorLayer.h"
#include "support/GameStateFixture.h"
#include "support/TouchDriver.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"
#include "world/FieldView.h"

// Counts what the HUD and the menu ask of the field; it makes no soldiers.
class FieldStandIn : public FieldView {
public:
    // Soldiers asked for.
    int getHeroCnt() const { return m_heroesAsked; }
    int getTaps() const { return m_taps; }

    void saveData() override {}
    void removeAllSp() override {}
    void callBackShowAd(engine::Node*) override {}
    void refreshHeroByDayState() override {}
    void setLoadSnowMoved() override {}
    Hero* setMakeGameHero(int) override {
        ++m_heroesAsked;
        return nullptr;
    }
    void removeHeroByType(int) override {}
    void setHeroHealingAll() override {}
    void setRelifeHero() override {}
    void setRandomRemoveHero() override {}
    void setTowerMoveMode() override {}
    void setFireMode() override {}
    void addEffectFireMode() override {}
    void setAddItem() override {}
    void setAddItemBox() override {}
    void addEffectEvent(int) override {}
    void setScenarioMakeTruck() override {}
    void setScenarioTurn3Hero() override {}
    void setClickEvent(engine::Vec2) override { ++m_taps; }
    void setScrollSpeed(float) override {}

private:
    int m_heroesAsked = 0;
    int m_taps = 0;
};

class HudAloneFixture : public GameStateFixture {
protected:
    // The HUD and the menu of a game in progress: the opening counts as done and its squad
    // (three soldiers of type 0, two of type 1) is on the roster.
    void startScene() {
        options()->setScenarioState(0, 5);
        options()->setHeroLv(0, 1);
        options()->setHeroLv(1, 1);
        options()->setHeroCnt(0, 3);
        options()->setHeroCnt(1, 2);
        m_scene = engine::Scene::create();
        engine::Ptr<GameUILayer> hud = GameUILayer::create();
        engine::Ptr<GameMakeArmorLayer> menu = GameMakeArmorLayer::create();
        ASSERT_TRUE(m_scene && hud && menu);
        m_scene->addChild(menu, 2);
        m_scene->addChild(hud, 3);
        m_hud = hud.get();
        m_menu = menu.get();
        m_menu->setGameLayer(&m_field);
        m_menu->setGameUILayer(m_hud);
        m_hud->setMakeArmorLayer(m_menu);
        m_hud->setGameLayer(&m_field);
        m_hud->setItemMaxHeight();
        m_hud->setInitLast();
        engine::Director::getInstance()->runWithScene(m_scene);
        stepGameFrame(0);
    }

    const FieldStandIn& field() const { return m_field; }
    GameUILayerAccess hud() const { return GameUILayerAccess(*m_hud); }

    // The centre of tab button `tab` (0..5).
    static engine::Vec2 tabButton(int tab) { return {94 + 200 * static_cast<float>(tab), 324}; }
    // The centre of card `row`'s action button, with the strip at its current scroll.
    engine::Vec2 cardButton(int row) const {
        const engine::Sprite* button = m_menu->getRowButton(row);
        return {button->getPositionX() + m_menu->getPositionX(), button->getPositionY()};
    }

    FieldStandIn m_field;
    GameUILayer* m_hud = nullptr;
    GameMakeArmorLayer* m_menu = nullptr;
    TouchDriver m_touch;
};
