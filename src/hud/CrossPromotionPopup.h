#pragma once
// The cross-promotion list: up to seven promoted apps with their icons, over the HUD. A tap on a
// row reports the click and opens the app's page; closing asks the network for install rewards,
// which pay 15 choco per 100 points. The popup is an invisible child of the layer it draws on;
// its pictures are that layer's children at their own z-orders.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/net/HttpClient.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}
struct ListReply;

class CrossPromotionPopup : public engine::Node {
public:
    static constexpr int kRows = 7;
    static constexpr int kChocoPerHundred = 15;

    static engine::Ptr<CrossPromotionPopup> create();
    // Leaving the screen with the HUD closes the list: its pictures go with the HUD, and a reply
    // still on its way must not reach them.
    void onExit() override;
    // Runs after a reward has been added to the choco balance (save, refresh the counter).
    void setOnRewardPaid(std::function<void()> paid) { m_onRewardPaid = std::move(paid); }
    // Runs whenever the list goes up or down (the HUD keeps its popup flag with it).
    void setOnShownChanged(std::function<void(bool)> changed) { m_onShownChanged = std::move(changed); }

    // Ignored when asked to show while already up. Showing sends the list request.
    void showPopupTradewind(bool show);
    bool isShown() const { return m_bPopupTradewind; }
    void callBackPopupTradewindExit();
    // A touch while the popup is up: the first shown row whose bar holds the point is clicked.
    void setCheckClickTradewind(engine::Vec2 point);
    void checkReward();
    void loadNextIcon();

    void onHttpRequestGetListCompleted(const engine::HttpResponse& response);
    void onHttpRequestGetIconCompleted(const engine::HttpResponse& response, int row);
    void onHttpRequestClickCompleted(const engine::HttpResponse& response);
    void onHttpRequestRewardCompleted(const engine::HttpResponse& response);

    // For tests and the HUD: rows filled from the list, the row of the next icon, a row's nodes.
    int getTradewindCnt() const { return m_nTradewindCnt; }
    int getTradewindIcon() const { return m_nTradewindIcon; }
    engine::Sprite* getRowBar(int row) const { return m_rows[static_cast<size_t>(row)].bar; }
    engine::Sprite* getRowIcon(int row) const { return m_rows[static_cast<size_t>(row)].icon; }
    engine::Label* getRowTitle(int row) const { return m_rows[static_cast<size_t>(row)].title; }
    const std::string& getRowAppKey(int row) const { return m_rows[static_cast<size_t>(row)].appKey; }
    // The close button while the list is up, or nullptr.
    engine::MenuItem* getCloseButton() const { return m_btnClose; }

private:
    struct Row {
        engine::Sprite* bar = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Sprite* badge = nullptr;
        engine::Label* title = nullptr;
        engine::Label* description = nullptr;
        std::string appKey, iconFile;  // at most 99 bytes each
    };

    CrossPromotionPopup() = default;
    void buildPopup();
    void removePopup();
    void fillRows(const ListReply& reply);

    bool m_bPopupTradewind = false;
    std::function<void(bool)> m_onShownChanged;
    int m_nTradewindCnt = 0;
    int m_nTradewindIcon = 0;
    // Counts openings: a reply to an earlier opening changes nothing.
    int m_opening = 0;
    std::array<Row, kRows> m_rows;
    engine::Sprite* m_page = nullptr;
    engine::Sprite* m_box = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::MenuItem* m_btnClose = nullptr;
    std::function<void()> m_onRewardPaid;
};
