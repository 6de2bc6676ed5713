#pragma once
// What the HUD and the menu may ask of the game field: saving and clearing it, the roster changes
// that rewards and purchases make, the events and items the popups start, the story's staging
// and the field's taps. The field (GameLayer) is the one implementation.
#include "engine/core/Types.h"

namespace engine {
class Node;
}
class Hero;

class FieldView {
public:
    // ---- saving and clearing ------------------------------------------------------------------
    // Saves the world: every soldier's state, then the player state.
    virtual void saveData() = 0;
    // Removes every unit from the field (before leaving or starting over).
    virtual void removeAllSp() = 0;
    // Action callback of the HUD's ad question.
    virtual void callBackShowAd(engine::Node* sender) = 0;

    // ---- the scene's set-up -------------------------------------------------------------------
    // Soldiers, tent and panels as the stored half-day wants them.
    virtual void refreshHeroByDayState() = 0;
    // The snow front where the stored progress puts it.
    virtual void setLoadSnowMoved() = 0;

    // ---- the roster -----------------------------------------------------------------------------
    // A new soldier of `type` on the field, or nullptr when the field refuses it.
    virtual Hero* setMakeGameHero(int type) = 0;
    virtual void removeHeroByType(int type) = 0;
    virtual void setHeroHealingAll() = 0;
    // Every soldier that fell comes back.
    virtual void setRelifeHero() = 0;
    // One soldier, drawn at random, leaves the base.
    virtual void setRandomRemoveHero() = 0;

    // ---- the tower, field items and events --------------------------------------------------------
    // The tower shows the selected weapon and slides again.
    virtual void setTowerMoveMode() = 0;
    virtual void setFireMode() = 0;
    virtual void addEffectFireMode() = 0;
    virtual void setAddItem() = 0;
    virtual void setAddItemBox() = 0;
    // A visiting character of a news event (4 idol, 5 biker, 6 teacher).
    virtual void addEffectEvent(int kind) = 0;

    // ---- the opening's staging ----------------------------------------------------------------
    virtual void setScenarioMakeTruck() = 0;
    virtual void setScenarioTurn3Hero() = 0;

    // ---- touches from the HUD's router ----------------------------------------------------------
    // A tap on the field (not a drag).
    virtual void setClickEvent(engine::Vec2 location) = 0;
    virtual void setScrollSpeed(float speed) = 0;

protected:
    ~FieldView() = default;
};
