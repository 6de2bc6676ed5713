#pragma once
// The story's page sequence: the first-day tutorial, the first night and one page at the start
// of each story day 2 to 12. The dialogue itself is only the story popup's flag for now; every
// touch while it is up turns the page (setScenarioNext) and the pages' effects happen as they will
// with the dialogue drawn.
class GameUILayer;

class HudStory {
public:
    explicit HudStory(GameUILayer& hud) : m_hud(hud) {}

    int getState() const { return m_nScenarioState; }
    void setState(int state) { m_nScenarioState = state; }
    void setScenarioDay1Sun();
    void setScenarioDay1Dark();
    // The story page of day k (2..12).
    void setScenarioDay(int k);
    void setScenarioNext();

private:
    void showPage(bool show);
    void closeDayPage(int state);
    GameUILayer& m_hud;
    int m_nScenarioState = 0;
};
