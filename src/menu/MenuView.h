#pragma once
// What the field may ask of the management menu: a completed purchase to grant, the cards whose
// looks its changes affect, and the free-play cool-down it runs.
// The menu (GameMakeArmorLayer) is the one implementation.

class MenuView {
public:
    // Grants the in-app product the host reported bought.
    virtual void setBuyItem(int product) = 0;
    virtual void refreshBtnState() = 0;
    // Asks for refreshBtnState within about a second (income that arrives every frame).
    virtual void refreshBtnStateBuffer() = 0;
    virtual void refreshHeroCntByType(int type) = 0;
    virtual void refreshHeroInfoByIndex(int row) = 0;
    virtual void refreshShopRemainTime(int item) = 0;
    virtual void runCheckInAppMiniGame(float dt) = 0;

protected:
    ~MenuView() = default;
};
