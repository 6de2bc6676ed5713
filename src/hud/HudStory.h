#pragma once
// The story's state machine: the opening (the squad walking in, driven by the field), the
// first-day tutorial (pages 4 to 21, each with a pointer box at the HUD element it talks about),
// the first night's page and one page at the start of each story day 2 to 12. Every touch while
// the dialogue is up turns the page (setScenarioNext); the field waits meanwhile.
#include <string>

#include "engine/core/Types.h"
#include "hud/PopupScenario.h"

class GameUILayer;

class HudStory {
public:
    explicit HudStory(GameUILayer& hud) : m_hud(hud), m_popup(hud) {}

    int getState() const { return m_nScenarioState; }
    void setState(int state) { m_nScenarioState = state; }
    // The opening of a new game: the squad walks in.
    void setScenarioDay1Make3Hero();
    void setScenarioDay1Sun();
    void setScenarioDay1Dark();
    // The story page of day k (2..12): only the state; the next step opens the page.
    void setScenarioDay(int k);
    void setScenarioNext();

    void showScenarioPopup(bool show);
    // The tutorial page of the current state, with its pointer box (and tab).
    void refreshScenarioDay1Sun();
    void refreshScenarioDay1Dark();
    // The lines of story day k (2..12).
    void refreshScenarioDay(int k);

    const PopupScenario& getPopup() const { return m_popup; }

private:
    // Where the pointer box of tutorial state `state` goes: its image ("" for none) and place.
    struct Pointer {
        std::string file;
        engine::Vec2 at;
        int tab = -1;  // the tab the page selects, -1 for none
    };
    Pointer pointerFor(int state) const;
    void openDayPage(int k);
    void closeDayPage(int state);
    void refreshPanelButtons();
    GameUILayer& m_hud;
    PopupScenario m_popup;
    int m_nScenarioState = 0;
};
