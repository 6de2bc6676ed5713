#pragma once
// Which popups of a scene are up (the game scene's HUD, or the title with its own set), and the
// one answer to "does a popup freeze the field?" (getPopupShowing). Each popup (PopupBase) raises
// and lowers its flag; flags of popups that are built elsewhere may also be set directly. An open
// blocking popup freezes the field, stops list drags and taps on the field and the panel.
#include <string>
#include <vector>

class PopupBase;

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
    // Hides every popup and lowers every flag.
    void closeAll();

    // Popups register themselves for their lifetime, so closeAll reaches their nodes and a flag
    // shared by several popups stays up while one of them is.
    void add(PopupBase* popup) { m_popups.push_back(popup); }
    void remove(PopupBase* popup);
    // The registered popup of `f` that is up, or nullptr.
    const PopupBase* up(Flag f) const;
    // Lowers `f` unless a registered popup of that flag other than `leaving` is up.
    void release(Flag f, const PopupBase* leaving);
    long nextOpenOrder() { return ++m_openCount; }
    // The last opened registered popup that is still up, or nullptr.
    PopupBase* top() const;
    // Escape: presses the cancel of the popup on top. False when no popup is up (the scene then
    // asks whether to quit); a popup on top without a cancel keeps the key.
    bool answerBackKey();

private:
    bool m_shown[kFlagCount] = {};
    int m_kind[kFlagCount] = {};
    std::string m_text[kFlagCount];
    std::vector<PopupBase*> m_popups;
    long m_openCount = 0;
};
