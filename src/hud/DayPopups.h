#pragma once
// The popups that carry game rules of their own: the day events, the item box picked up on the
// field, the prison and hospital with their release-all button, and the route map. One file each
// beside this one (PopupShopEvent.cpp, PopupItemBox.cpp, PopupSpecial.cpp, PopupMapInfo.cpp).
// None of their buttons plays a sound.
#include <string>

#include "hud/PopupBase.h"

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace engine

// A day event: a choice that costs choco (types 0..3) or a piece of news (types 4..6).
class PopupShopEvent : public HudPopup {
public:
    static constexpr int kNewsFirst = 4;
    static constexpr float kBonusTime = 180;
    explicit PopupShopEvent(GameUILayer& hud) : HudPopup(hud, HudPopups::Event) {}
    void show(bool show, int type);
    // Pay: the army gets stronger. Refuse: it gets weaker (type 2: soldiers leave). Ok: the news.
    void callBackPopupEventGood();
    void callBackPopupEventBad();
    void callBackPopupEventOk();
    static double price(int type) { return type == 1 ? 500 : 100; }

    int getEventType() const { return m_nEventType; }
    engine::MenuItemImage* getPayButton() const { return m_pay; }
    engine::MenuItemImage* getRefuseButton() const { return m_refuse; }
    engine::MenuItemImage* getCloseButton() const { return m_close; }
    engine::Label* getText() const { return m_text; }

private:
    void showChoice(int type);
    void showNews(int type);
    // Hides the event and tells what came of it.
    void closeWithMessage(const std::string& text);
    void onHidden() override;

    int m_nEventType = 0;
    engine::MenuItemImage* m_pay = nullptr;
    engine::MenuItemImage* m_refuse = nullptr;
    engine::MenuItemImage* m_close = nullptr;
    engine::Label* m_text = nullptr;
};

// The reward of an item box: coins, choco or stones, twice as many after an ad.
class PopupItemBox : public HudPopup {
public:
    enum Type { Coin, Choco, Stone };
    // No second-show check: only a field tap opens it, and taps stop while it is up.
    explicit PopupItemBox(GameUILayer& hud) : HudPopup(hud, HudPopups::ItemBox, SecondShow::Rebuilds) {}
    void show(bool show);
    void callBackPopupItemBoxClose();
    void callBackPopupItemBoxAdsBonus();

    int getItemBoxType() const { return m_nItemBoxType; }
    int getItemBoxAmount() const { return m_nItemBoxAmount; }
    engine::MenuItemImage* getCloseButton() const { return m_close; }
    engine::MenuItemImage* getAdButton() const { return m_ad; }
    engine::Label* getText() const { return m_text; }

private:
    void draw();
    void pay(int amount);
    void onHidden() override;

    int m_nItemBoxType = 0;
    int m_nItemBoxAmount = 0;
    engine::MenuItemImage* m_close = nullptr;
    engine::MenuItemImage* m_ad = nullptr;
    engine::Label* m_text = nullptr;
};

// The prison (kind 0) or hospital (kind 1): twenty slots with their time left, and a button that
// brings everybody back at once (every third time for 7 stones, otherwise after an ad).
class PopupSpecial : public HudPopup {
public:
    static constexpr int kSlots = 20;
    static constexpr double kReleaseStones = 7;
    explicit PopupSpecial(GameUILayer& hud) : HudPopup(hud, HudPopups::Showing) {}
    void show(bool show, int kind);
    // Rewrites the twenty time labels while the popup is up.
    void refreshSpecialTime();
    void callBackSpecialPopupClose();
    void callBackSpecialPopupCloseWithAd();
    // This use of release-all costs stones rather than an ad.
    static bool releaseCostsStones();
    static engine::Vec2 slotPosition(int i);
    static std::string timeText(float seconds);

    int getKind() const { return m_nSpecialKind; }
    engine::Sprite* getSlot(int i) const { return i >= 0 && i < kSlots ? m_slots[i] : nullptr; }
    engine::Label* getTimeLabel(int i) const { return i >= 0 && i < kSlots ? m_times[i] : nullptr; }
    engine::MenuItemImage* getCloseButton() const { return m_close; }
    engine::MenuItemImage* getReleaseButton() const { return m_release; }

private:
    void onHidden() override;

    int m_nSpecialKind = 0;
    engine::Sprite* m_slots[kSlots] = {};
    engine::Label* m_times[kSlots] = {};
    engine::MenuItemImage* m_close = nullptr;
    engine::MenuItemImage* m_release = nullptr;
};

// The route map: a marker and the travelled part of the route line show how far the base has
// come. The field runs on under it.
class PopupMapInfo : public HudPopup {
public:
    static constexpr int kRoutePoints = 8;
    explicit PopupMapInfo(GameUILayer& hud) : HudPopup(hud, HudPopups::MapInfo) {}
    void show(bool show);
    void refreshMapInfo();
    void callBackPopupMapInfoClose();
    // The route's points for a map picture of `mapSize` centred at `mapCentre`.
    static void routePoints(engine::Vec2 mapCentre, engine::Size mapSize, engine::Vec2 out[kRoutePoints]);
    // Where the marker stands at `progress` (0..1) along those points.
    static engine::Vec2 markerPosition(const engine::Vec2 points[kRoutePoints], double progress);

    engine::Sprite* getMap() const { return m_map; }
    engine::Sprite* getLine() const { return m_line; }
    engine::Sprite* getMarker() const { return m_marker; }
    engine::Label* getLabel() const { return m_label; }
    engine::MenuItemImage* getCloseButton() const { return m_close; }

private:
    void onHidden() override;

    engine::Sprite* m_map = nullptr;
    engine::Sprite* m_line = nullptr;
    engine::Sprite* m_marker = nullptr;
    engine::Label* m_label = nullptr;
    engine::MenuItemImage* m_close = nullptr;
};
