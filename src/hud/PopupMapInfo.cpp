// The route map: the marker walks the eight route points by the share of the campaign covered,
// and the route line shows the part already travelled, cut from its top.
#include <cstdio>

#include "engine/app/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hud/DayPopups.h"
#include "hud/GameUILayer.h"
#include "state/UserOptions.h"
#include "widgets/kEngineUtil.h"

namespace {

constexpr engine::Vec2 kMapCentre{592, 360};
constexpr engine::Vec2 kLineOffset{50, 6};
constexpr engine::Vec2 kLabelOffset{153, 0};
// Each point of the route from the one before it.
constexpr engine::Vec2 kRouteSteps[PopupMapInfo::kRoutePoints - 1] = {
    {80, -91}, {116, -29}, {30, -110}, {-53, -90}, {20, -128}, {131, -45}, {88, -112},
};

}  // namespace

void PopupMapInfo::show(bool show) {
    engine::logDebug("showPopupMapInfo");
    if (!open(show)) return;
    m_map = addSprite("SceneGameMapInfo/map1.png", kMapCentre);
    m_line = addSprite("SceneGameMapInfo/line1.png", kMapCentre + kLineOffset);
    m_marker = addSprite("SceneGameMapInfo/icon.png", kMapCentre);
    // The picture hangs by the middle of its left edge, so that is the spot that lies on the
    // route.
    if (m_marker) m_marker->setAnchorPoint({0, 0.5f});
    m_label = addLabel("TEST", 18, {310, 90}, kMapCentre);
    m_close = addButton("SceneGameMapInfo/close0.png", "SceneGameMapInfo/close1.png", {1136, 672},
                        [this] { callBackPopupMapInfoClose(); });
    refreshMapInfo();
}

void PopupMapInfo::routePoints(engine::Vec2 mapCentre, engine::Size mapSize, engine::Vec2 out[kRoutePoints]) {
    // The first point is measured from the map picture's top left corner, 412 to the right and 52
    // down; the others follow by adding the steps, so changing one step moves the points after it
    // too.
    out[0] = {mapCentre.x - mapSize.width / 2 + 412, mapCentre.y + mapSize.height / 2 - 52};
    for (int i = 1; i < kRoutePoints; ++i) out[i] = out[i - 1] + kRouteSteps[i - 1];
}

engine::Vec2 PopupMapInfo::markerPosition(const engine::Vec2 points[kRoutePoints], double progress) {
    const kEngineUtil* util = kEngineUtil::getInstance();
    double lengths[kRoutePoints - 1];
    double total = 0;
    for (int i = 0; i < kRoutePoints - 1; ++i) {
        lengths[i] = util->GetLength(points[i], points[i + 1]);
        total += lengths[i];
    }
    // Progress is a share of the route's whole length, not of its points. The seven legs make
    // about 870, so 0.5 gives d = 435: the first three legs take 355, and the marker stands 80
    // into the fourth.
    const double d = total * progress;
    int k = 0;
    double start = 0;
    // Stops at the last leg at the latest, so progress 1 ends on the last point and points[k + 1]
    // stays within the array.
    while (k < kRoutePoints - 2 && d >= start + lengths[k]) {
        start += lengths[k];
        ++k;
    }
    const engine::Vec2 direction = util->GetNormalDirect(points[k], points[k + 1]);
    return points[k] + direction * static_cast<float>(d - start);
}

void PopupMapInfo::refreshMapInfo() {
    if (!isUp() || !m_map) return;
    const UserOptions* options = UserOptions::getInstance();
    const double max = options->getMovingSizeMax();
    // With no maximum stored the marker stays at the start instead of dividing by zero.
    const double progress = max > 0 ? options->getMovingSizeCur() / max : 0;
    engine::Vec2 points[kRoutePoints];
    routePoints(m_map->getPosition(), m_map->getContentSize(), points);
    const engine::Vec2 marker = markerPosition(points, progress);
    if (m_marker) m_marker->setPosition(marker);

    if (m_line) {
        // Taken from the texture, as the sprite's own size shrinks with the cut.
        const engine::Size full = m_line->getTexture()->getContentSize();
        // The picture is cut by height, so the share is the marker's drop over the whole drop of
        // 605, not the progress: halfway along the route it is 299 / 605, about 0.49.
        const float share = (points[0].y - marker.y) / (points[0].y - points[kRoutePoints - 1].y);
        const float visible = full.height * share;
        m_line->setTextureRect(engine::Rect(0, 0, full.width, visible));
        // Cutting from the bottom shortens a sprite placed by its centre; raising it by half the
        // missing height keeps its top edge still. With 600 full and 200 visible it goes up 200.
        m_line->setPosition(m_map->getPositionX() + kLineOffset.x,
                            m_map->getPositionY() + kLineOffset.y + (full.height - visible) / 2);
    }
    if (m_label) {
        char text[64];
        std::snprintf(text, sizeof text, "%0.1f%% - %0.1f km", progress * 100, options->getMovingSizeCur() / 1000);
        m_label->setString(text);
        m_label->setPosition(marker + kLabelOffset);
    }
}

void PopupMapInfo::callBackPopupMapInfoClose() { m_hud.showPopupMapInfo(false); }

void PopupMapInfo::onHidden() {
    m_map = nullptr;
    m_line = nullptr;
    m_marker = nullptr;
    m_label = nullptr;
    m_close = nullptr;
}
