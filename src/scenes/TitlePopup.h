#pragma once
// A popup of the title scene, built by the scene: its nodes on the title layer, under the one
// "Showing" flag of the title's own popup flags, so the touch that starts the game waits while
// any of them is up. A second show rebuilds; the scene decides when a show is ignored.
#include "hud/PopupBase.h"

class TitlePopup : public PopupBase {
public:
    explicit TitlePopup(PopupHost& title) : PopupBase(title, HudPopups::Showing, SecondShow::Rebuilds) {}

    // True when the popup is to be built now.
    bool openPopup() { return open(true); }
    using PopupBase::addButton;
    using PopupBase::addLabel;
    using PopupBase::addNode;
    using PopupBase::addSprite;
    using PopupBase::setMenuZ;
};
