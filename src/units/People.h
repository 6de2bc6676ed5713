#pragma once
// A civilian crossing the field: walks in from the right on a slanting path that bounces between
// the lowest and highest lane, turns back at its turning point (or after its little scene) and
// walks off again. Takes no part in combat; the field creates it and removes it once it has left.
#include <string>

#include "engine/render/Sprite.h"
#include "units/SheetBlock.h"

class People final : public engine::Sprite {
public:
    // Nullptr when the sheet cannot be loaded.
    static engine::Ptr<People> create(const std::string& sheetFile);
    ~People() override;

    void inithero(engine::Vec2 position, int type, engine::Vec2 direction, engine::Node* worldLayer, int zIndex);
    void setTargetPos(engine::Vec2 p) { m_targetPos = p; }
    engine::Vec2 getTargetPos() const { return m_targetPos; }
    void setAction(int action, bool playSound);
    void update(float dt) override;
    void refreshMotion();

    bool getIsAppear() const { return m_appear; }
    int getType() const { return m_type; }
    int getState() const { return m_action; }
    engine::Vec2 getDirection() const { return m_direction; }
    float getWaitTime() const { return m_waitTime; }
    void setZIndex(int z) { m_zIndex = z; }
    int getZIndex() const { return m_zIndex; }

private:
    People() = default;
    void turnBack();
    // Looks the sheet block up again when the kind or the action changed; create() and setAction
    // call it, and inithero sets the kind only before its setAction.
    void followSheetBlock();

    int m_type = 0;
    int m_action = 0;
    float m_aniClock = 0, m_aniTime = 0.5f;
    SheetBlock m_block;
    engine::Vec2 m_direction;
    engine::Vec2 m_targetPos;
    bool m_appear = true;
    int m_sceneLoops = 0;
    float m_waitTime = 0;
    int m_zIndex = 0;
    engine::Node* m_world = nullptr;
};
