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
#include "state/SoundSetting.h"
#include "state/UserOptions.h"
#include "text/GameFont.h"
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
// Icons are decoded on the game thread, so their work is bounded: a row shows them 66 px wide,
// and a picture of at most 512 x 512 in 512 KiB costs at most about one frame (16 ms measured
// for such a picture of noise; an ordinary icon a fraction of that).
constexpr engine::ImageLimits kIconLimits{CrossPromotionClient::kMaxIconBytes, 512};

float rowY(int row) { return kFirstRowY - kRowStep * static_cast<float>(row); }

engine::Sprite* addSprite(engine::Node* parent, const char* file, engine::Vec2 at, int z) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite.get();
}

engine::Label* addLabel(engine::Node* parent, float size, engine::Vec2 at) {
    engine::Ptr<engine::Label> label = engine::Label::create("", kGameFont, size, {282, 68}, engine::TextHAlignment::Left,
                                                             engine::TextVAlignment::Top);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, kZPage);
    return label.get();
}

void logRecords(const std::vector<std::string>& records) {
    for (const std::string& record : records) engine::logDebug("DATA %s", record.c_str());
}

}  // namespace

engine::Ptr<CrossPromotionPopup> CrossPromotionPopup::create() {
    engine::Ptr<CrossPromotionPopup> popup = engine::adopt(new CrossPromotionPopup());
    return popup->init() ? popup : nullptr;
}

void CrossPromotionPopup::onExit() {
    showPopupTradewind(false);
    ++m_opening;
    engine::Node::onExit();
}

void CrossPromotionPopup::showPopupTradewind(bool show) {
    if (show && m_bPopupTradewind) return;
    m_bPopupTradewind = show;
    if (m_onShownChanged) m_onShownChanged(show);
    if (!show) {
        removePopup();
        return;
    }
    ++m_opening;
    m_nTradewindIcon = 0;
    m_nTradewindCnt = 0;
    buildPopup();
    const int opening = m_opening;
    engine::Ptr<CrossPromotionPopup> self(this);
    CrossPromotionClient::requestList(
        [self, opening](const engine::HttpResponse& response) {
            if (opening == self->m_opening) self->onHttpRequestGetListCompleted(response);
            else CrossPromotionClient::logCompletion(response);
        },
        self);
}

void CrossPromotionPopup::buildPopup() {
    engine::Node* parent = getParent();
    if (!parent) return;
    m_page = addSprite(parent, "ScenePopupCross/cross_page.png", {kCentreX, kCentreY}, kZPage);
    m_box = addSprite(parent, "ScenePopupCross/box.png", {kCentreX, kCentreY}, kZBox);
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[static_cast<size_t>(i)];
        row = Row();
        const float y = rowY(i);
        row.bar = addSprite(parent, "ScenePopupCross/cross_gamelist_bar.png", {kCentreX, y}, kZPage);
        row.badge = addSprite(parent, "ScenePopupCross/cross_25ea.png", {kBadgeX, y}, kZPage);
        row.title = addLabel(parent, kTitleSize, {kLabelX, y});
        row.description = addLabel(parent, kDescriptionSize, {kLabelX, y - kDescriptionDrop});
    }
    engine::Ptr<CrossPromotionPopup> self(this);
    auto close = engine::MenuItemImage::create("SceneGameReinforce/X_0.png", "SceneGameReinforce/X_1.png",
                                               [self](engine::Node*) { self->callBackPopupTradewindExit(); });
    if (close) {
        close->setPosition(1144, 680);
        engine::Ptr<engine::Menu> menu = engine::Menu::create({close});
        menu->setPosition(0, 0);
        parent->addChild(menu, kZPage);
        m_menu = menu.get();
        m_btnClose = close.get();
    }
}

void CrossPromotionPopup::removePopup() {
    engine::removeAndForget(m_page);
    engine::removeAndForget(m_box);
    engine::removeAndForget(m_menu);
    m_btnClose = nullptr;
    for (Row& row : m_rows) {
        engine::removeAndForget(row.bar);
        engine::removeAndForget(row.icon);
        engine::removeAndForget(row.badge);
        engine::removeAndForget(row.title);
        engine::removeAndForget(row.description);
    }
}

void CrossPromotionPopup::callBackPopupTradewindExit() {
    if (isSoundOn()) playGameEffect("sound/click.mp3");
    showPopupTradewind(false);
    checkReward();
}

void CrossPromotionPopup::setCheckClickTradewind(engine::Vec2 point) {
    if (!m_bPopupTradewind) return;
    for (int i = 0; i < m_nTradewindCnt; ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        if (!row.bar || !row.bar->boundingBox().containsPoint(point)) continue;
        engine::logDebug("==== ADNROID KEY %s", engine::redacted(UserOptions::getInstance()->getAndroidKey()).c_str());
        engine::logDebug("==== ADNROID KEY %d", i);
        engine::Ptr<CrossPromotionPopup> self(this);
        CrossPromotionClient::requestClick(
            row.appKey, [self](const engine::HttpResponse& response) { self->onHttpRequestClickCompleted(response); },
            self);
        return;
    }
}

void CrossPromotionPopup::checkReward() {
    engine::Ptr<CrossPromotionPopup> self(this);
    CrossPromotionClient::requestReward(
        [self](const engine::HttpResponse& response) { self->onHttpRequestRewardCompleted(response); }, self);
}

void CrossPromotionPopup::loadNextIcon() {
    const int row = m_nTradewindIcon;
    const std::string file = row < m_nTradewindCnt ? m_rows[static_cast<size_t>(row)].iconFile : std::string();
    const int opening = m_opening;
    engine::Ptr<CrossPromotionPopup> self(this);
    CrossPromotionClient::requestIcon(
        file,
        [self, opening, row](const engine::HttpResponse& response) {
            if (opening == self->m_opening) self->onHttpRequestGetIconCompleted(response, row);
            else CrossPromotionClient::logCompletion(response);
        },
        self);
}

void CrossPromotionPopup::onHttpRequestGetListCompleted(const engine::HttpResponse& response) {
    if (!CrossPromotionClient::logCompletion(response)) return;
    if (!m_bPopupTradewind) return;
    const ListReply reply = parseListReply(CrossPromotionClient::bodyText(response));
    logRecords(reply.records);
    if (!reply.ok) {
        engine::logDebug("EX");
        return;
    }
    fillRows(reply);
    if (reply.overflow) return;
    m_nTradewindCnt = static_cast<int>(reply.apps.size());
    for (int i = m_nTradewindCnt; i < kRows; ++i) {
        Row& row = m_rows[static_cast<size_t>(i)];
        engine::removeAndForget(row.bar);
        engine::removeAndForget(row.icon);
        engine::removeAndForget(row.badge);
    }
    loadNextIcon();
}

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
    if (!m_bPopupTradewind || row >= m_nTradewindCnt) return;
    Row& r = m_rows[static_cast<size_t>(row)];
    engine::Node* parent = getParent();
    if (ok && r.bar && parent) {
        const std::string_view bytes(response.body.data(), response.body.size());
        std::string error;
        engine::Ptr<engine::Texture> picture =
            engine::Texture::createWithSurface(engine::decodeImage(bytes, kIconLimits, error));
        engine::Ptr<engine::Sprite> icon = picture ? engine::Sprite::createWithTexture(picture.get()) : nullptr;
        if (icon && icon->getContentSize().width > 0) {
            icon->setScale(kIconWidth / icon->getContentSize().width);
            icon->setPosition(kIconX, r.bar->getPositionY());
            engine::removeAndForget(r.icon);
            parent->addChild(icon, kZIcon);
            r.icon = icon.get();
        } else {
            engine::log(engine::LogLevel::Warn, "=== icon %s is not a usable image (%s); the row shows none",
                        r.iconFile.c_str(), error.c_str());
        }
    }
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

void CrossPromotionPopup::onHttpRequestRewardCompleted(const engine::HttpResponse& response) {
    if (!CrossPromotionClient::logCompletion(response)) return;
    const RewardReply reply = parseRewardReply(CrossPromotionClient::bodyText(response));
    logRecords(reply.records);
    if (reply.result == RewardReply::Result::Refused) {
        engine::logDebug("ERROR GET DATA");
        return;
    }
    if (reply.result != RewardReply::Result::Points) {
        if (reply.result == RewardReply::Result::BadPoints)
            engine::log(engine::LogLevel::Warn, "=== reward points \"%s\" refused", reply.records[1].c_str());
        return;
    }
    engine::logDebug("REWARD %s", reply.records[1].c_str());
    const double choco = rewardChoco(reply.points, kChocoPerHundred);
    if (choco <= 0) return;
    UserOptions* options = UserOptions::getInstance();
    options->grant(Currency::Choco, choco);
    if (m_onRewardPaid) m_onRewardPaid();
}
