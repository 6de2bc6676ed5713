#pragma once
// The general popups of the game scene, each built on PopupBase; one file each beside this one
// (PopupSave.cpp, PopupExit.cpp, ...). Their buttons close them through the HUD's own show
// operations, so whatever the HUD does on closing runs however a popup is closed.
#include <string>

#include "hud/PopupBase.h"

namespace engine {
class Label;
class MenuItemImage;
}  // namespace engine

// "Saving": shown while the game saves; the frame loop saves and hides it.
class PopupSave : public HudPopup {
public:
    explicit PopupSave(GameUILayer& hud) : HudPopup(hud, HudPopups::Save, SecondShow::Rebuilds) {}
    void show(bool show);
};

// The back key's question: yes saves the world and leaves the game.
class PopupExit : public HudPopup {
public:
    explicit PopupExit(GameUILayer& hud) : HudPopup(hud, HudPopups::Exit) {}
    void show(bool show);
    void callBackYes();
};

// The night question: yes ends the night now (and shows an ad a second later).
class PopupNight : public HudPopup {
public:
    static constexpr float kAdDelay = 1.0f;
    explicit PopupNight(GameUILayer& hud) : HudPopup(hud, HudPopups::Showing, SecondShow::Rebuilds) {}
    void show(bool show);
    void callBackYes();
};

// The pause menu: nine buttons on a 3 x 3 grid.
class PopupPause : public HudPopup {
public:
    enum Button { Resume, Save, Rank, Achievements, Social, Sound, StartOver, Tutorial, Review, kButtons };
    explicit PopupPause(GameUILayer& hud, PopupBase** sharedSlot) : HudPopup(hud, HudPopups::Showing) {
        shareSlotWith(sharedSlot);
    }
    void show(bool show);
    static engine::Vec2 buttonPosition(int i);
    engine::MenuItemImage* getButton(int i) const { return i >= 0 && i < kButtons ? m_buttons[i] : nullptr; }
    // "sound" becomes 1 - "sound" (a stray value counts as on) and the button shows the new value.
    void callBackPopupSoundOn();

private:
    void onHidden() override;
    void press(int i);
    engine::MenuItemImage* addSoundButton();
    engine::MenuItemImage* m_buttons[kButtons] = {};
};

// The review / social-page reward: 100 choco for a visit.
class PopupReview : public HudPopup {
public:
    static constexpr double kRewardChoco = 100;
    explicit PopupReview(GameUILayer& hud) : HudPopup(hud, HudPopups::FaceBookLike) {}
    // kind 0 the social page, 1 the store review.
    void show(bool show, int kind);
    void callBackYes();

private:
    int m_nLikeKind = 0;
};

// Start over: a new game that keeps the choco balance.
class PopupStartOver : public HudPopup {
public:
    static constexpr float kCrossFade = 0.6f;
    explicit PopupStartOver(GameUILayer& hud) : HudPopup(hud, HudPopups::Init) {}
    void show(bool show);
    void callBackYes();
};

// The two popups that count down 20 s and close themselves; the field runs on under them.
class PopupCountdown : public HudPopup {
public:
    static constexpr float kSeconds = 20;
    float getTime() const { return m_fTime; }
    engine::Label* getCountdown() const { return m_countdown; }
    // Time - dt and the countdown refreshed; at 0 or below the popup runs out.
    void runCheck(float dt);

protected:
    PopupCountdown(GameUILayer& hud, HudPopups::Flag flag) : HudPopup(hud, flag) {}
    void startCountdown(engine::Vec2 at, float size);
    virtual void onRunOut() = 0;

private:
    void refreshCountdown();
    float m_fTime = 0;
    engine::Label* m_countdown = nullptr;
};

// The revive offer: an ad brings the fallen soldiers back; running out forgets them.
class PopupRelife : public PopupCountdown {
public:
    explicit PopupRelife(GameUILayer& hud) : PopupCountdown(hud, HudPopups::Relife) {}
    void show(bool show);
    void callBackPlayAd();

private:
    void onRunOut() override;
};

class PopupTip : public PopupCountdown {
public:
    static constexpr int kTips = 12;
    explicit PopupTip(GameUILayer& hud) : PopupCountdown(hud, HudPopups::Tip) {}
    void show(bool show);

private:
    void onRunOut() override;
};

// The banner of the maker's other game: a download pays 250 choco and 100 stones.
class PopupDownGame : public HudPopup {
public:
    static constexpr double kRewardChoco = 250, kRewardStones = 100;
    explicit PopupDownGame(GameUILayer& hud) : HudPopup(hud, HudPopups::DownGame) {}
    void show(bool show);
    void callBackDownload();
};
