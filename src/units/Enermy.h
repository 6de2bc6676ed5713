#pragma once
// An intruder: a sprite cut from its kind's sheet that walks left towards the base, switches to its
// attack when the field tells it to and raises a flag at the end of each attack pass. It keeps HP and
// an HP bar (on the world layer, like a soldier's); the field decides fights, damage and removal.
#include <string>

#include "engine/render/Sprite.h"
#include "units/BarPlacement.h"
#include "units/SheetBlock.h"

class Progress;

class Enermy final : public engine::Sprite {
public:
    // Nullptr when the sheet cannot be loaded.
    static engine::Ptr<Enermy> create(const std::string& sheetFile);
    ~Enermy() override;

    // The work type is accepted for symmetry with the soldiers and not used.
    void inithero(engine::Vec2 position, int type, int workType, float hp, engine::Node* worldLayer, int zIndex);
    void setCreateWorkBar();
    void setAction(int action, bool playSound);
    void update(float dt) override;
    void setDamage(float amount);
    // True once 4 s have passed since the last switch to attack.
    bool getIsCanFireMissile() const { return m_fireClock >= m_fireInterval; }
    void setZIndex(int z);
    int getZIndex() const { return m_zIndex; }
    void show(bool visible);
    void removeHero();
    void refreshMotion();
    void refreshBarPos();

    int getType() const { return m_type; }
    int getState() const { return m_action; }
    float getHP() const { return m_hp; }
    float getHPMax() const { return m_hpMax; }
    void setHaveAtt(bool on) { m_attackDue = on; }
    bool getHaveAtt() const { return m_attackDue; }
    void setWaitTime(float seconds) { m_waitTime = seconds; }
    engine::Vec2 getStartPos() const { return m_startPos; }
    engine::Sprite* getHPBarBack() const { return m_hpBarBack.get(); }
    Progress* getHPBar() const { return m_hpBar.get(); }

private:
    Enermy() = default;
    // The frame of the current action; the HP bar follows only where the caller asks.
    void showFrame();
    // Looks the sheet block up again when the kind or the action changed; create() and setAction
    // call it, and inithero sets the kind only before its setAction.
    void followSheetBlock();
    // Places the HP bar over the unit as it is now, where it is not there already.
    void followWithBar();
    void placeHPBar(engine::Vec2 centre);

    int m_type = 0;
    float m_hpMax = 0, m_hp = 0;
    float m_hpFill = 0;  // follows every change of the HP: the bar asks for it every frame
    int m_action = 0;
    float m_aniClock = 0, m_aniTime = 0.5f;
    SheetBlock m_block;
    float m_fireClock = 0, m_fireInterval = 4;
    bool m_attackDue = false;
    float m_waitTime = 0;
    int m_zIndex = 0;
    engine::Vec2 m_startPos;
    engine::Node* m_world = nullptr;
    bool m_barWasVisible = true;  // intruder bars show from the start
    // Held here as well as by the world layer, so a layer that drops its children leaves no dangling link.
    engine::Ptr<engine::Sprite> m_hpBarBack;
    engine::Ptr<Progress> m_hpBar;
    BarPlacement m_barPlaced;
};
