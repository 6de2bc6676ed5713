#pragma once
// The title screen: music, the daily bonus, the one-time share reward, the start report and
// reward of the cross-promotion network, coupons on Korean devices, and the game on a touch.
// It runs before the player state is loaded, so its rewards go to the stored balances.
#include <string>

#include "engine/core/Layer.h"
#include "engine/net/HttpClient.h"
#include "hud/HudPopups.h"
#include "hud/PopupHost.h"
#include "scenes/TitlePopup.h"

namespace engine {
class Label;
class Menu;
class Node;
class Scene;
class Sprite;
class TextField;
}

class SceneMainTitle : public engine::Layer, public PopupHost {
public:
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr int kDailyBonusChoco = 20;
    static constexpr int kShareChoco = 30;
    static constexpr int kCommonCouponChoco = 20;
    static constexpr int kCommonCouponStone = 10;
    static constexpr int kRewardChocoPerHundred = 25;
    static constexpr size_t kMaxCouponBytes = 399;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<SceneMainTitle> create();
    ~SceneMainTitle() override;
    bool init() override;
    void onExit() override;
    void onTouchesBegan(const engine::TouchSet& touches) override;
    // Escape closes the popup on top, else asks whether to quit.
    void update(float dt) override;
    void showExitPopup(bool show);

    void showMsgPopup(bool show, const std::string& text);
    void showBonusPopup(bool show);
    void showCuponPopup(bool show);
    void initCuponUI();

    void callBackRecommand(engine::Node* sender);
    void callBackShowCupon(engine::Node* sender);
    void callBackShowHealCupon(engine::Node* sender);
    void callBackGetCupon(engine::Node* sender);
    // The coupon popup's cancel (its close button, Escape, a tap outside it): closes it, sends nothing.
    void callBackCloseCupon();
    void callBackCloseMsgPopup(engine::Node* sender);
    void callBackPopupExit(engine::Node* sender);

    void onHttpRequestCompleted(const engine::HttpResponse& response);
    void onHttpRequestRewardCompleted(const engine::HttpResponse& response);
    void onHttpRequestGetCouponCompleted(const engine::HttpResponse& response);
    void checkReward();

    // For tests: what is up and what the message says.
    bool isPopupShowing() const { return m_popups.isShown(HudPopups::Showing); }
    bool isSceneChanging() const { return m_bSceneChange; }
    bool isMsgPopupShown() const { return m_msgPopup.isUp(); }
    bool isBonusPopupShown() const { return m_bonusPopup.isUp(); }
    bool isCuponPopupShown() const { return m_cuponPopup.isUp(); }
    bool isExitPopupShown() const { return m_exitPopup.isUp(); }
    const TitlePopup& getCuponPopup() const { return m_cuponPopup; }
    const TitlePopup& getExitPopup() const { return m_exitPopup; }
    // The coupon popup's caption: which kind of coupon it takes.
    engine::Label* getCuponCaption() const { return m_lbCuponCaption; }

    engine::Node* popupLayer() override { return this; }
    HudPopups& getPopups() override { return m_popups; }
    bool isHealCuponMode() const { return m_bHealCupon; }
    bool isShareOffered() const { return m_menuShare != nullptr; }
    engine::Menu* getShareButton() const { return m_menuShare; }
    engine::Label* getShareLabel() const { return m_lbShare; }
    std::string getMsgText() const;
    engine::TextField* getCuponField() const { return m_tfCupon; }

private:
    SceneMainTitle() = default;
    void startGame();
    void sendGameStart();
    void addShareOffer();
    void payDailyBonus();
    // Adds to the balances: straight to the store before the game is loaded, else to the
    // loaded state, which is then saved.
    void addReward(double coin, double choco, double stone);

    bool m_bSceneChange = false;
    bool m_bHealCupon = false;

    // The message, the daily bonus and the coupon entry: the touch that starts the game is
    // ignored while any is up.
    HudPopups m_popups;
    TitlePopup m_msgPopup{*this};
    TitlePopup m_bonusPopup{*this};
    TitlePopup m_cuponPopup{*this};
    TitlePopup m_exitPopup{*this};
    engine::Label* m_lbMsg = nullptr;
    engine::TextField* m_tfCupon = nullptr;
    engine::Sprite* m_spCuponBox = nullptr;
    engine::Label* m_lbCuponCaption = nullptr;

    engine::Menu* m_menuShare = nullptr;
    engine::Label* m_lbShare = nullptr;
};
