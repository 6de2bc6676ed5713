#pragma once
// One soldier or vehicle on the field: a sprite showing one frame of its type's sheet. It runs its
// own small state machine (walk out, shovel, carry back, fight, special moves), animates and moves
// itself, keeps HP and an HP bar, talks, shows status icons and plays its sounds. It raises flags the
// field reads (snow brought, attack due, random rewards) and never touches other units.
// Its extra sprites (bars, icons, bubbles, labels, fire effect) are children of the field, not of
// the unit, so they are not mirrored with it; removeHero() takes them away.
#include <string>

#include "engine/render/Sprite.h"
#include "state/HeroTable.h"
#include "units/BarPlacement.h"
#include "units/SheetBlock.h"
#include "units/SpriteManager.h"

namespace engine {
class Label;
class ParticleSystem;
}
class Progress;

class Hero final : public engine::Sprite {
public:
    // Nullptr when the sheet cannot be loaded.
    static engine::Ptr<Hero> create(const std::string& sheetFile);
    ~Hero() override;

    void inithero(engine::Vec2 position, int type, int workType, float hp, engine::Node* worldLayer, int zIndex);
    void setAction(int action, bool playSound);
    void update(float dt) override;
    // Advances only the animation (story units).
    void updateAni(float dt);

    void refreshMotion();
    // Each follows the unit only while its attachment is up: hidden words and a hidden bar are
    // placed again when they are shown, and most units carry no icon or fire effect.
    void refreshSpritePosition() {
        if (m_talkShown) placeTalk();
    }
    void refreshBarPos() {
        if (m_hpBarShown) placeHPBar();
    }
    void refreshIconPos() {
        if (m_icon || m_fireEffect) placeIcons();
    }

    void setCreateWorkBar();
    void showHPBar(bool visible);
    void setDamage(float amount);

    void showTalk(int unused);
    void showTalkMessage(const std::string& text);
    void hideTalk();
    // Idle talk runs on the rear rows, and never while the unit fights, works or does its special.
    void runCheckMent(float dt) {
        if (m_action == kHeroAttack || m_action == kHeroSpecial || m_action == kHeroReady) return;
        if (m_action == kHeroWork || m_zIndex < kTalkRowZ) return;
        if (talks(m_type)) runTalkClock(dt);
    }

    void show(bool visible);
    void showFireMode();
    void showSpecialIcon(int kind);
    void setNeedChoco();
    void setNeedHealing();
    void setAngry();
    void setPassTheDay();
    void setClickHero();

    void saveData(int ordinal);
    void loadData(int ordinal);

    void setRandomMove();
    void setResetRandomMoveCnt();
    void setIsRandomMove(bool on) { m_randomMove = on; }
    bool getIsRandomMove() const { return m_randomMove; }
    int getRandomMoveCnt() const { return m_randomMoveCnt; }

    float getHeroMoveSpeed() const;
    float getHeroBringSpeed() const;
    float getHeroWorkTime(float dt) const {
        if (m_angry) return dt * 0.5f;
        if (m_needHealing) return dt * 0.33f;
        return dt;
    }

    void removeHero();
    void playSound();
    void setCheckFireSound();

    // ---- accessors ------------------------------------------------------------------------
    int getType() const { return m_type; }
    void setType(int type) {
        m_type = type;
        followSheetBlock();
    }
    int getState() const { return m_action; }
    int getWorkType() const { return m_workType; }
    int getMoveFlag() const { return m_moveFlag; }
    float getHP() const { return m_hp; }
    float getHPMax() const { return m_hpMax; }
    void setHP(float hp);
    engine::Vec2 getAttPad() const { return m_attPad; }
    void setWaitTime(float seconds);
    float getWaitTime() const { return m_waitTime; }
    int getZIndex() const { return m_zIndex; }
    void setZIndex(int z);
    void setTargetPos(engine::Vec2 p) { m_targetPos = p; }
    engine::Vec2 getTargetPos() const { return m_targetPos; }
    engine::Vec2 getStartPos() const { return m_startPos; }

    void setFinishBring(bool on) { m_finishBring = on; }
    bool getFinishBring() const { return m_finishBring; }
    void setHaveRandomCoin(bool on) { m_randomCoin = on; }
    void setHaveRandomChoco(bool on) { m_randomChoco = on; }
    void setHaveRandomStone(bool on) { m_randomStone = on; }
    // True only when the reward is pending and the work progress has reached its threshold.
    bool getHaveRandomCoin() const { return m_randomCoin && getWorkPercent() >= m_coinThreshold; }
    bool getHaveRandomChoco() const { return m_randomChoco && getWorkPercent() >= m_chocoThreshold; }
    bool getHaveRandomStone() const { return m_randomStone && getWorkPercent() >= m_stoneThreshold; }
    void setHaveSnowBring(bool on) { m_snowBrought = on; }
    bool getHaveSnowBring() const { return m_snowBrought; }
    void setHaveAtt(bool on) { m_attackDue = on; }
    bool getHaveAtt() const { return m_attackDue; }

    bool getStateNeedChoco() const { return m_needChoco; }
    bool getStateNeedHealing() const { return m_needHealing; }
    bool getStateAngry() const { return m_angry; }
    void setStateNeedChoco(bool on) { m_needChoco = on; }
    void setStateNeedHealing(bool on) { m_needHealing = on; }
    void setStateAngry(bool on) { m_angry = on; }
    bool getIsFireMode() const { return m_fireMode; }
    bool getIsWorkWithSnow() const { return m_worksWithSnow; }

    // Attachments as they are now (null when not created or when the image is missing).
    engine::Sprite* getTalkBubble(bool large) const { return (large ? m_bubbleLarge : m_bubbleSmall).get(); }
    engine::Label* getTalkLabel(bool large) const { return (large ? m_labelLarge : m_labelSmall).get(); }
    engine::Sprite* getSpecialIcon() const { return m_icon.get(); }
    // Kind of the status icon shown (0 choco, 1 heal, 2 angry), -1 for none.
    int getSpecialIconKind() const { return m_iconKind; }
    engine::ParticleSystem* getFireEffect() const { return m_fireEffect.get(); }
    engine::Sprite* getHPBarBack() const { return m_hpBarBack.get(); }
    Progress* getHPBar() const { return m_hpBar.get(); }

protected:
    Hero() = default;

    // Traits of the hero table: finds rewards while working, talks, brings snow when its work
    // ends, takes the special states (needs choco or healing, gets angry).
    static bool rollsRewards(int type) { return heroHas(type, kHeroFindsRewards); }
    static bool talks(int type) { return heroHas(type, kHeroTalks); }
    static bool bringsSnow(int type) { return heroHas(type, kHeroBringsSnow); }
    static bool takesSpecialStates(int type) { return !heroHas(type, kHeroNoSpecialStates); }

    // The rows from this z back are the ones where soldiers talk.
    static constexpr int kTalkRowZ = 26;

    void createTalk();
    void placeTalk();
    void placeHPBar();
    void placeIcons();
    void runTalkClock(float dt);
    void rollRandomRewards();
    void storeHP(float hp);
    // Work progress in percent, compared with the reward thresholds; the field asks for it every
    // frame, so it is worked out whenever the work clock changes.
    int getWorkPercent() const { return m_workPercent; }
    void setWorkClock(float clock) {
        m_workClock = clock;
        m_workPercent = m_workTime <= 0 ? 100 : int(m_workClock / m_workTime * 100);
    }
    void runCheckAttack(float dt);
    void fireNextBarrel();
    // Places the attachments that are up where the unit is now.
    void followUnit();
    void runCheckMove(float dt);
    void walk(float dt);
    void carryBack(float dt);
    void work(float dt);
    void finishWork();
    // Sets the texture rect of the animation frame due now, from the sheet block that
    // followSheetBlock() keeps for the kind and the action: create(), setAction and setType call
    // it, and inithero sets the kind only before its setAction.
    void showFrame();
    void followSheetBlock();
    float applyMoodToSpeed(float speed) const {
        if (m_fireMode) speed *= 4;
        if (m_angry) return speed * 0.5f;
        if (m_needHealing) return speed * 0.3f;
        return speed;
    }
    const char* soundFor(int action) const;
    // Detaches an attachment from the world layer and forgets it.
    template <class T>
    void removeAttachment(engine::Ptr<T>& node) {
        if (node) node->removeFromParent();
        node.reset();
    }

    int m_type = 0;
    float m_hpMax = 0, m_hp = 0;
    float m_hpFill = 0;  // follows every change of the HP: a shown bar asks for it every frame
    int m_action = 0;
    int m_workType = 0;
    int m_moveFlag = 0;
    bool m_randomMove = false;
    int m_randomMoveCnt = 0;
    float m_aniClock = 0, m_aniTime = 0.6f;
    SheetBlock m_block;
    float m_attClock = 0, m_attInterval = 0;
    int m_barrel = 0;
    engine::Vec2 m_attPad;
    float m_fireSoundClock = 0;
    float m_regenClock = 0;
    float m_workClock = 0, m_workTime = 0;
    int m_workPercent = 100;
    float m_waitTime = 0;
    int m_coinThreshold = 0, m_chocoThreshold = 0, m_stoneThreshold = 0;
    bool m_finishBring = false;
    bool m_randomCoin = false, m_randomChoco = false, m_randomStone = false;
    bool m_snowBrought = false;
    bool m_attackDue = false;
    bool m_needChoco = false, m_needHealing = false, m_angry = false;
    int m_needChocoDays = 0;
    bool m_fireMode = false;
    bool m_worksWithSnow = true;
    int m_zIndex = 0;
    float m_talkClock = 0, m_nextTalkDelay = 0, m_talkTime = 0;
    bool m_talkShown = false;  // a bubble with its words is up
    bool m_hpBarShown = false;
    BarPlacement m_barPlaced;
    engine::Vec2 m_startPos, m_targetPos;
    engine::Node* m_world = nullptr;

    // Held here as well as by the world layer, so a layer that drops its children leaves no dangling link.
    engine::Ptr<engine::Sprite> m_icon;
    int m_iconKind = -1;
    engine::Ptr<engine::ParticleSystem> m_fireEffect;
    engine::Ptr<engine::Sprite> m_bubbleSmall;
    engine::Ptr<engine::Sprite> m_bubbleLarge;
    engine::Ptr<engine::Label> m_labelSmall;
    engine::Ptr<engine::Label> m_labelLarge;
    engine::Ptr<engine::Sprite> m_hpBarBack;
    engine::Ptr<Progress> m_hpBar;
};
