#pragma once
// The cross-promotion list: up to seven promoted apps with their icons, over the HUD. A tap on a
// row reports the click and opens the app's page; closing asks the network for install rewards,
// which pay 15 choco per 100 points. A list with no apps, or none at all (no network, a refusal),
// says so on the page instead of showing empty rows. Replies hold the HUD, which owns the popup.
#include <array>
#include <functional>
#include <string>

#include "engine/net/HttpClient.h"
#include "hud/PopupBase.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}
struct ListReply;

class CrossPromotionPopup : public PopupBase {
public:
    static constexpr int kRows = 7;
    static constexpr int kChocoPerHundred = 15;

    explicit CrossPromotionPopup(PopupHost& host) : PopupBase(host, HudPopups::Tradewind) {}
    // Runs after a reward has been added to the choco balance (save, refresh the counter).
    void setOnRewardPaid(std::function<void()> paid) { m_onRewardPaid = std::move(paid); }

    // Ignored when asked to show while already up. Showing sends the list request.
    void showPopupTradewind(bool show);
    bool isShown() const { return isUp(); }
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
    // What the page says when it lists no app ("" while rows are shown or the list is loading).
    std::string getEmptyNote() const;

private:
    struct Row {
        engine::Sprite* bar = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Sprite* badge = nullptr;
        engine::Label* title = nullptr;
        engine::Label* description = nullptr;
        std::string appKey, iconFile;  // at most 99 bytes each
    };

    void buildPopup();
    void onHidden() override;
    void fillRows(const ListReply& reply);
    // Removes the rows from `first` on; with no rows left the page shows `note`.
    void dropRows(int first, const std::string& note = {});
    engine::Ptr<engine::Ref> keeper();

    int m_nTradewindCnt = 0;
    int m_nTradewindIcon = 0;
    // Counts openings: a reply to an earlier opening changes nothing.
    int m_opening = 0;
    std::array<Row, kRows> m_rows;
    engine::MenuItem* m_btnClose = nullptr;
    engine::Label* m_emptyNote = nullptr;
    std::function<void()> m_onRewardPaid;
};
