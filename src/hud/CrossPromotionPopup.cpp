/*
 * Runs the promoted-app list: it draws empty rows, fills them from the network's reply and then
 * fetches the icons one at a time, each icon reply starting the request for the next. m_opening
 * tells the list and icon callbacks whether the opening that asked is still the current one. Click
 * and reward replies are handled without that check, since their effect lies outside the page.
 * m_nTradewindCnt stays 0 until a list has been accepted, and both taps and icons go by it.
 */
#include "hud/CrossPromotionPopup.h"

#include "engine/app/Log.h"
#include "engine/app/Url.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "net/CrossPromotionClickReply.h"
#include "net/CrossPromotionClient.h"
#include "net/CrossPromotionListReply.h"
#include "net/CrossPromotionRewardReply.h"
#include "state/UserOptions.h"
#include "text/GameFont.h"
#include "text/HostMessages.h"
#include "text/ResourceMap.h"
#include "text/TextFit.h"

namespace {

constexpr int kZBox = 120, kZPage = 121, kZIcon = 200;
constexpr float kCentreX = 592, kCentreY = 360;
constexpr float kFirstRowY = 634, kRowStep = 90;
constexpr float kBadgeX = 873, kLabelX = 448, kIconX = 262, kIconWidth = 66;
constexpr float kDescriptionDrop = 30;
// What a row's bar holds: the title on one line, the description on the two lines under it.
constexpr float kLabelWidth = 282, kTitleSize = 24, kDescriptionSize = 14;
constexpr int kTitleLines = 1, kDescriptionLines = 2;
// The page's note when it lists no app, in the middle of the rows' area.
constexpr float kNoteSize = 24;
constexpr engine::Size kNoteBox{600, 160};
// Icons are decoded on the game thread, so their work is bounded: a row shows them 66 px wide,
// and a picture of at most 512 x 512 in 512 KiB costs at most about one frame (16 ms measured
// for such a picture of noise; an ordinary icon a fraction of that).
constexpr engine::ImageLimits kIconLimits{CrossPromotionClient::kMaxIconBytes, 512};

// Rows count downwards from the top: row 0 sits at y 634 and row 6 at 634 - 6 * 90 = 94.
float rowY(int row) { return kFirstRowY - kRowStep * static_cast<float>(row); }

engine::Ptr<engine::Label> rowLabel(float size, engine::Vec2 at) {
    // The box is as wide as kLabelWidth, the width fitToLines cuts the texts to; if the two drift
    // apart, a fitted text can wrap onto more lines than planned. The text starts empty, so a row
    // says nothing until fillRows runs.
    engine::Ptr<engine::Label> label = engine::Label::create("", kGameFont, size, {282, 68}, engine::TextHAlignment::Left,
                                                             engine::TextVAlignment::Top);
    if (label) label->setPosition(at);
    return label;
}

void forget(engine::Sprite*& sprite) {
    if (sprite) sprite->removeFromParent(true);
    sprite = nullptr;
}

void logRecords(const std::vector<std::string>& records) {
    for (const std::string& record : records) engine::logDebug("DATA %s", record.c_str());
}

}  // namespace

// The callbacks capture a bare this, so each request is also given a counted reference to the
// host's layer, to keep it alive until the reply is in.
engine::Ptr<engine::Ref> CrossPromotionPopup::keeper() { return engine::Ptr<engine::Ref>(m_host.popupLayer()); }

void CrossPromotionPopup::showPopupTradewind(bool show) {
    if (!open(show)) return;
    ++m_opening;
    m_nTradewindIcon = 0;
    m_nTradewindCnt = 0;
    buildPopup();
    // The number is copied into the callback so that a reply can be matched to its opening.
    // Opening 1 becomes 2 on hiding and 3 on the next show; a reply still carrying 1 is then
    // logged and dropped.
    const int opening = m_opening;
    CrossPromotionClient::requestList(
        [this, opening](const engine::HttpResponse& response) {
            if (opening == m_opening) onHttpRequestGetListCompleted(response);
            else CrossPromotionClient::logCompletion(response);
        },
        keeper());
}

void CrossPromotionPopup::buildPopup() {
    addSprite("ScenePopupCross/cross_page.png", {kCentreX, kCentreY}, kZPage);
    addSprite("ScenePopupCross/box.png", {kCentreX, kCentreY}, kZBox);
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[static_cast<size_t>(i)];
        row = Row();
        const float y = rowY(i);
        row.bar = addSprite("ScenePopupCross/cross_gamelist_bar.png", {kCentreX, y}, kZPage);
        row.badge = addSprite("ScenePopupCross/cross_25ea.png", {kBadgeX, y}, kZPage);
        engine::Ptr<engine::Label> title = rowLabel(kTitleSize, {kLabelX, y});
        engine::Ptr<engine::Label> description = rowLabel(kDescriptionSize, {kLabelX, y - kDescriptionDrop});
        addNode(title, kZPage);
        addNode(description, kZPage);
        // The row keeps raw pointers, good only as long as the added nodes are; onHidden resets
        // them.
        row.title = title.get();
        row.description = description.get();
    }
    setMenuZ(kZPage);
    m_btnClose = addButton("SceneGameReinforce/X_0.png", "SceneGameReinforce/X_1.png", {1144, 680},
                           [this] { callBackPopupTradewindExit(); });
}

// Whatever is still on its way belongs to this opening: it must not reach the next one.
void CrossPromotionPopup::onHidden() {
    ++m_opening;
    m_btnClose = nullptr;
    m_emptyNote = nullptr;
    for (Row& row : m_rows) row = Row();
}

void CrossPromotionPopup::dropRows(int first, const std::string& note) {
    for (int i = first; i < kRows; ++i) {
        Row& row = m_rows[static_cast<size_t>(i)];
        forget(row.bar);
        forget(row.icon);
        forget(row.badge);
    }
    // The note needs a page with no rows left and a text from the caller, and an existing note is
    // not doubled. The title and description labels are not removed above, but in a row the list
    // never filled they still hold the empty text from rowLabel.
    if (first > 0 || note.empty() || m_emptyNote) return;
    m_emptyNote = addLabel(note, kNoteSize, kNoteBox, {kCentreX, kCentreY}, kZPage);
}

std::string CrossPromotionPopup::getEmptyNote() const { return m_emptyNote ? m_emptyNote->getString() : std::string(); }

void CrossPromotionPopup::callBackPopupTradewindExit() {
    playClick();
    showPopupTradewind(false);
    checkReward();
}

void CrossPromotionPopup::setCheckClickTradewind(engine::Vec2 point) {
    if (!isUp()) return;
    // Only rows of an accepted list are tested, and the return after the first hit keeps one tap
    // to one click request.
    for (int i = 0; i < m_nTradewindCnt; ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        if (!row.bar || !row.bar->boundingBox().containsPoint(point)) continue;
        engine::logDebug("==== ADNROID KEY %s", engine::redacted(UserOptions::getInstance()->getAndroidKey()).c_str());
        engine::logDebug("==== ADNROID KEY %d", i);
        CrossPromotionClient::requestClick(
            row.appKey, [this](const engine::HttpResponse& response) { onHttpRequestClickCompleted(response); },
            keeper());
        return;
    }
}

void CrossPromotionPopup::checkReward() {
    CrossPromotionClient::requestReward(
        [this](const engine::HttpResponse& response) { onHttpRequestRewardCompleted(response); }, keeper());
}

void CrossPromotionPopup::loadNextIcon() {
    // The row travels with the request, because m_nTradewindIcon moves on only when the reply has
    // been handled. Past the last row, as with an empty list, the file name is empty.
    const int row = m_nTradewindIcon;
    const std::string file = row < m_nTradewindCnt ? m_rows[static_cast<size_t>(row)].iconFile : std::string();
    const int opening = m_opening;
    CrossPromotionClient::requestIcon(
        file,
        [this, opening, row](const engine::HttpResponse& response) {
            if (opening == m_opening) onHttpRequestGetIconCompleted(response, row);
            else CrossPromotionClient::logCompletion(response);
        },
        keeper());
}

void CrossPromotionPopup::onHttpRequestGetListCompleted(const engine::HttpResponse& response) {
    const bool ok = CrossPromotionClient::logCompletion(response);
    if (!isUp()) return;
    ResourceMap* texts = ResourceMap::getInstance();
    if (!ok) {
        dropRows(0, texts->getHostMsg(HostMsg::OffersUnreachable));
        return;
    }
    const ListReply reply = parseListReply(CrossPromotionClient::bodyText(response));
    logRecords(reply.records);
    if (!reply.ok) {
        engine::logDebug("EX");
        dropRows(0, texts->getHostMsg(HostMsg::OffersUnreachable));
        return;
    }
    fillRows(reply);
    if (reply.overflow) return;
    // The count is set before the next two calls because both depend on it: with three apps, rows
    // 3 to 6 are removed, and loadNextIcon finds row 0 below the count and asks for its file.
    m_nTradewindCnt = static_cast<int>(reply.apps.size());
    dropRows(m_nTradewindCnt, texts->getHostMsg(HostMsg::NoOffers));
    loadNextIcon();
}

// Precondition: at most kRows apps, because n indexes m_rows unchecked.
void CrossPromotionPopup::fillRows(const ListReply& reply) {
    for (size_t n = 0; n < reply.apps.size(); ++n) {
        const PromotedApp& app = reply.apps[n];
        Row& row = m_rows[n];
        if (row.title) row.title->setString(fitToLines(app.title, kGameFont, kTitleSize, kLabelWidth, kTitleLines));
        if (row.description)
            row.description->setString(
                fitToLines(app.description, kGameFont, kDescriptionSize, kLabelWidth, kDescriptionLines));
        row.appKey = app.appKey;
        row.iconFile = app.icon;
        engine::logDebug("=== app key data %d %s %s ", static_cast<int>(n), row.appKey.c_str(), row.iconFile.c_str());
    }
}

void CrossPromotionPopup::onHttpRequestGetIconCompleted(const engine::HttpResponse& response, int row) {
    const bool ok = CrossPromotionClient::logCompletion(response);
    // Besides a closed popup, this stops the reply to an empty list's icon request: row 0 is not
    // below a count of 0.
    if (!isUp() || row >= m_nTradewindCnt) return;
    Row& r = m_rows[static_cast<size_t>(row)];
    if (ok && r.bar) {
        const std::string_view bytes(response.body.data(), response.body.size());
        std::string error;
        engine::Ptr<engine::Texture> picture =
            engine::Texture::createWithSurface(engine::decodeImage(bytes, kIconLimits, error));
        engine::Ptr<engine::Sprite> icon = picture ? engine::Sprite::createWithTexture(picture.get()) : nullptr;
        // The width is checked because it is the divisor of the scale. A picture 512 px wide gets
        // 66 / 512, about 0.13, and keeps its proportions.
        if (icon && icon->getContentSize().width > 0) {
            icon->setScale(kIconWidth / icon->getContentSize().width);
            icon->setPosition(kIconX, r.bar->getPositionY());
            forget(r.icon);
            addNode(icon, kZIcon);
            r.icon = icon.get();
        } else {
            engine::log(engine::LogLevel::Warn, "=== icon %s is not a usable image (%s); the row shows none",
                        r.iconFile.c_str(), error.c_str());
        }
    }
    // Moves on even when this icon failed, so one bad picture does not hold up the rows after it.
    m_nTradewindIcon = row + 1;
    if (m_nTradewindIcon < m_nTradewindCnt) loadNextIcon();
}

void CrossPromotionPopup::onHttpRequestClickCompleted(const engine::HttpResponse& response) {
    if (!CrossPromotionClient::logCompletion(response)) return;
    const ClickReply reply = parseClickReply(CrossPromotionClient::bodyText(response));
    logRecords(reply.records);
    switch (reply.result) {
    case ClickReply::Result::Refused: engine::logDebug("EX"); return;
    case ClickReply::Result::NoLink: return;
    case ClickReply::Result::NotWeb:
        engine::log(engine::LogLevel::Warn, "=== click reply link is not http or https; not opened");
        return;
    case ClickReply::Result::Link:
        engine::logDebug("LINK %s", reply.link.c_str());
        engine::openUrl(reply.link);
        return;
    }
}

// Must not depend on isUp or m_opening: the exit button hides the popup before it sends this
// request, so such a check would drop the reward.
void CrossPromotionPopup::onHttpRequestRewardCompleted(const engine::HttpResponse& response) {
    if (!CrossPromotionClient::logCompletion(response)) return;
    const RewardReply reply = parseRewardReply(CrossPromotionClient::bodyText(response));
    logRecords(reply.records);
    if (reply.result == RewardReply::Result::Refused) {
        engine::logDebug("ERROR GET DATA");
        return;
    }
    // Past this block records[1] exists: parseRewardReply gives Points or BadPoints only after it
    // has seen two fields.
    if (reply.result != RewardReply::Result::Points) {
        if (reply.result == RewardReply::Result::BadPoints)
            engine::log(engine::LogLevel::Warn, "=== reward points \"%s\" refused", reply.records[1].c_str());
        return;
    }
    engine::logDebug("REWARD %s", reply.records[1].c_str());
    const double choco = rewardChoco(reply.points, kChocoPerHundred);
    // Under 100 points there is nothing to pay and so nothing to save. The grant comes before the
    // callback, so that a save made there includes it.
    if (choco <= 0) return;
    UserOptions* options = UserOptions::getInstance();
    options->grant(Currency::Choco, choco);
    if (m_onRewardPaid) m_onRewardPaid();
}
