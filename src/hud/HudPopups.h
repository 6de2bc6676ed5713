#pragma once
// Which popups of the game scene are up. Each popup is, for now, only its flag (and what it was
// asked to say); an open blocking popup freezes the field, stops list drags and taps on the field
// and the panel. The popups' own boxes and buttons replace this state when they are built.
#include <string>

class HudPopups {
public:
    // One flag per popup; all but the last four are counted by getPopupShowing.
    enum Flag {
        Showing,       // message, notice, pause menu, night question, prison / hospital
        Event,         // day event
        Scenario,      // story dialogue
        Warn,          // warning
        Exit,          // exit question
        Tradewind,     // cross-promotion list
        UpgradeTest,   // promotion test
        Roulette,      // roulette
        BonusChoco,    // chocolate race
        FaceBookLike,  // review / social reward
        Init,          // start over
        Special,       // prison / hospital list
        PlusPack,      // plus packs
        Reinforce,     // reinforcement
        ItemBox,       // item box
        DownGame,      // other-game banner
        MapInfo,       // route map: the field runs on
        Relife,        // revive offer: the field runs on
        Tip,           // tip: the field runs on
        Save,          // the saving note: the field runs on
        kFlagCount
    };

    bool isShown(Flag f) const { return m_shown[f]; }
    // Sets the flag; on showing also remembers the popup's text and kind.
    void set(Flag f, bool show, int kind = -1, const std::string& text = {});
    int getKind(Flag f) const { return m_kind[f]; }
    const std::string& getText(Flag f) const { return m_text[f]; }
    // True while any popup that freezes the field is up.
    bool anyBlocking() const;
    static bool isBlocking(Flag f) { return f < MapInfo; }
    void closeAll();

    // The revive offer and the tip close themselves after 20 s; a revive offer that runs out
    // drops every soldier type's pending revives.
    void runCheckRelife(float dt);
    void runCheckTip(float dt);
    float getRelifeTime() const { return m_fRelifeTime; }
    float getTipTime() const { return m_fTipTime; }

private:
    bool m_shown[kFlagCount] = {};
    int m_kind[kFlagCount] = {};
    std::string m_text[kFlagCount];
    float m_fRelifeTime = 0;
    float m_fTipTime = 0;
};
