#pragma once
// One popup of the game scene: its flag, its nodes (added to the HUD layer) and one menu at the
// origin holding all its buttons, so a button's position is its screen position. Every popup
// follows the same pattern, kept here:
//   - a show request while the popup is up is ignored (unless the popup rebuilds on every show);
//   - the popup's flag takes the value of `show` (HudPopups says whether it freezes the field);
//   - hiding removes every node the popup added.
// How a popup is written:
//
//   class PopupFoo : public HudPopup {
//   public:
//       explicit PopupFoo(GameUILayer& hud) : HudPopup(hud, HudPopups::Foo) {}
//       void show(bool show) {
//           if (!open(show)) return;              // ignored, or hidden: nothing to build
//           engine::Sprite* box = addSprite("SceneGamePopup/notice_pop.png", {592, 360});
//           addLabel("text", 19, {274, 92}, box->getPosition());
//           addButton("SceneGamePopup/event_ok-1.png", "SceneGamePopup/event_ok-2.png", {592, 300},
//                     [this] { this->show(false); });
//       }
//   };
//
// The HUD keeps the popup as a member (after its HudPopups) and its show operation calls `show`;
// a HudPopup reaches the HUD as `m_hud`. A popup of another scene derives from PopupBase with that
// scene as its PopupHost.
// A button's callback may hide its own popup: the touch keeps the menu alive until it is done.
// A button drawn with one of the game's close or "no" pictures is the popup's cancel: Escape
// presses it when the popup is the one on top.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "hud/HudPopups.h"
#include "hud/PopupHost.h"
#include "text/GameFont.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

class GameUILayer;

class PopupBase {
public:
    enum class SecondShow { Ignored, Rebuilds };
    static constexpr int kZ = 121;
    static constexpr const char* kFont = kGameFont;

    PopupBase(PopupHost& host, HudPopups::Flag flag, SecondShow rule = SecondShow::Ignored);
    virtual ~PopupBase();
    PopupBase(const PopupBase&) = delete;
    PopupBase& operator=(const PopupBase&) = delete;

    bool isUp() const { return m_up; }
    HudPopups::Flag getFlag() const { return m_flag; }
    // Removes the nodes and lowers the flag (unless another popup of the same flag is still up).
    void hide();
    engine::Menu* getMenu() const { return m_menu; }
    const std::vector<engine::Ptr<engine::Node>>& getNodes() const { return m_nodes; }
    // The close or "no" button while the popup is up, or nullptr; cancel presses it.
    engine::MenuItemImage* getCancel() const { return m_cancel; }
    bool cancel();
    // Later openings count higher: the popup on top is the highest one that is up.
    long getOpenOrder() const { return m_openOrder; }
    // True when a button with picture `normal` closes or declines its popup.
    static bool isCancelPicture(const std::string& normal);

protected:
    // The pattern: true when the popup is to be built now (shown, and not ignored as a second
    // show); a popup that rebuilds loses its old nodes first. `kind` is remembered on the flag.
    bool open(bool show, int kind = -1, const std::string& text = {});
    // Popups that share one set of nodes: opening one hides whichever other one holds `slot`.
    void shareSlotWith(PopupBase** slot) { m_slot = slot; }
    // Called by hide after the nodes are gone, for a popup's own state.
    virtual void onHidden() {}

    engine::Sprite* addSprite(const std::string& file, engine::Vec2 at, int z = kZ);
    // White text, centred both ways in `box`.
    engine::Label* addLabel(const std::string& text, float size, engine::Size box, engine::Vec2 at, int z = kZ);
    engine::MenuItemImage* addButton(const std::string& normal, const std::string& pressed, engine::Vec2 at,
                                     std::function<void()> onPress);
    // Any other node the popup owns (removed on hide).
    void addNode(const engine::Ptr<engine::Node>& node, int z = kZ);
    // The click sound of the buttons that make one.
    static void playClick();
    // Where the menu goes (before the first button): buttons then draw at that z.
    void setMenuZ(int z) { m_menuZ = z; }

    PopupHost& m_host;

private:
    HudPopups::Flag m_flag;
    SecondShow m_rule;
    bool m_up = false;
    PopupBase** m_slot = nullptr;
    int m_menuZ = kZ;
    std::vector<engine::Ptr<engine::Node>> m_nodes;
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_cancel = nullptr;
    long m_openOrder = 0;
};

// A popup of the game scene, on the HUD.
class HudPopup : public PopupBase {
protected:
    HudPopup(GameUILayer& hud, HudPopups::Flag flag, SecondShow rule = SecondShow::Ignored);

    GameUILayer& m_hud;
};
