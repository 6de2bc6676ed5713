#pragma once
// The HUD of the game scene: counters, popups and story dialogue drawn above the field and the menu.
// For now it offers the operations the field and the menu call; the popups are flags (most
// freeze the field while open) and the refreshes and story calls are counted, so the field can run
// and be observed before the real HUD arrives.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Layer.h"

class GameLayer;
class GameMakeArmorLayer;

class GameUILayer : public engine::Layer {
public:
    // The popups the field and the menu may open.
    enum class Popup {
        ExitYn, Save, AdYn, FaceBookLike, DownGame, UpgradeTest, Tip, ShopEvent, Relife, ItemBox,
        Message, Count
    };

    static engine::Ptr<GameUILayer> create();
    bool init() override;

    void setGameLayer(GameLayer* field) { m_field = field; }
    void setMakeArmorLayer(GameMakeArmorLayer* menu) { m_menu = menu; }
    GameLayer* getGameLayer() const { return m_field; }
    GameMakeArmorLayer* getMakeArmorLayer() const { return m_menu; }

    // ---- set-up ---------------------------------------------------------------------------
    void setItemMaxHeight();
    float getItemMaxHeight() const { return m_fItemMaxHeight; }
    // Completes the scene: on a fresh store gives the starting army at once (three soldiers of
    // type 0 and two of type 1, the state the opening story leaves), then refreshes the field.
    void setInitLast();

    // ---- popups (a bool first: show or close) ----------------------------------------------
    void showExitYnPopup(bool show);
    void showSavePopup(bool show);
    void showAdYnPopup(bool show);
    void showPopupFaceBookLike(bool show, int kind);
    void showPopupDownGame(bool show);
    void showPopupMsgWithUpgradeTest(bool show);
    void showPopupTip(bool show);
    void shopEventPopup(bool show, int kind);
    void showPopupRelife(bool show);
    void showItemBoxPopup(bool show);
    void showMessagePopup(bool show, const std::string& text);
    // True while any popup that freezes the field is open.
    bool getPopupShowing() const;
    static bool isBlocking(Popup p);
    bool isPopupShown(Popup p) const { return m_popupShown[static_cast<int>(p)]; }
    // The kind handed with the last showPopupFaceBookLike / shopEventPopup, the last message text.
    int getPopupKind(Popup p) const { return m_popupKind[static_cast<int>(p)]; }
    const std::string& getMessageText() const { return m_messageText; }
    void closeAllPopups();

    // ---- counters ---------------------------------------------------------------------------
    void refreshStone();
    void refreshCoin();
    void refreshChoco();
    void refreshPlayTime();
    void refreshDayCnt();
    void refreshHamerCnt();
    void refreshRemainSnowSize(float panelsLeft);
    void refreshMovingSize();
    void refreshHospital();
    void refreshCriminal();
    void refreshSpecialTime();
    float getRemainSnowSize() const { return m_fRemainSnowSize; }

    // ---- story ------------------------------------------------------------------------------
    // Non-zero while a story scene runs.
    int getScenarioState() const { return m_nScenarioState; }
    void setScenarioDay1Dark();
    void setScenarioDay1Sun();
    void setScenarioDay2();
    void setScenarioDay3();
    void setScenarioDay4();
    void setScenarioDay5();
    void setScenarioDay6();
    void setScenarioDay7();
    void setScenarioDay8();
    void setScenarioDay9();
    void setScenarioDay10();
    void setScenarioDay11();
    void setScenarioDay12();
    // The story-day call for day k (2..12).
    void setScenarioDay(int k);
    void setScenarioNext();
    void addEffectEnding();

    // ---- timers the frame loop runs -----------------------------------------------------------
    void runCheckPlusPack(float dt);
    void runCheckPlusPack2(float dt);
    void runcheckRoulette(float dt);
    void runcheckBonusChoco(float dt);
    void runCheckRelife(float dt);
    void runCheckTip(float dt);

    // How many times an operation was asked for, by its name (e.g. "refreshCoin", "setScenarioDay5").
    int getCallCount(const std::string& op) const;

private:
    GameUILayer() = default;
    // Looked up without building a string: some are asked for every frame.
    void note(const char* op);
    void setPopup(Popup p, bool show, const char* op);

    GameLayer* m_field = nullptr;
    GameMakeArmorLayer* m_menu = nullptr;
    float m_fItemMaxHeight = 0;
    float m_fRemainSnowSize = 0;
    int m_nScenarioState = 0;
    bool m_popupShown[static_cast<int>(Popup::Count)] = {};
    int m_popupKind[static_cast<int>(Popup::Count)] = {};
    std::string m_messageText;
    // Calls counted by operation name; the names are string literals, so views of them stay valid.
    // Hashed: refreshes are noted every frame.
    std::unordered_map<std::string_view, int> m_calls;
};
