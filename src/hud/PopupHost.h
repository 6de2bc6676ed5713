#pragma once
// What a popup is shown on: the layer its nodes join and the flags it raises. The game scene's
// HUD is one host, the title scene another.
namespace engine {
class Node;
}
class HudPopups;

class PopupHost {
public:
    virtual engine::Node* popupLayer() = 0;
    virtual HudPopups& getPopups() = 0;

protected:
    ~PopupHost() = default;
};
