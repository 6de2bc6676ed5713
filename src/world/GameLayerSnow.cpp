// The snow field: seven panels, the drawn snow cut back as carried snow catches up, the map move
// by three panels and its rebuild, the restore of the drawn snow at start and the flying snow.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "state/LevelManager.h"
#include "state/Options.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/Item.h"
#include "units/Missile.h"
#include "units/People.h"
#include "world/GameAchievements.h"
#include "world/GameLayer.h"
#include "state/HeroTable.h"

namespace {
constexpr float kPanelWidth = 360;
constexpr float kPanelHeight = 380;
constexpr float kFieldHeight = 720;
// A full-snow texture and the three full panels the drawn snow is measured against.
constexpr float kFullSnowWidth = 360;
constexpr float kFullSnowHeight = 310;
// Three panels of 360. Panel 0 holds the edge, so a fresh map has its countable snow in panels 1
// to 3.
constexpr float kFullSnowSpan = 1080;
// Snow sprites sit this far left of and below their panel's centre.
constexpr float kSnowShiftX = 210;
constexpr float kSnowShiftY = 32;
constexpr float kMapScrollSpeed = 450;
// The move is over once panel 0 has scrolled three panels on.
constexpr float kMapMoveEndX = -900;
constexpr float kCutSpeed = 80;
constexpr int kShopFastCut = 5;
constexpr float kSnowEffectStep = 30;
constexpr int kSnowChunks = 15;

bool shopItemRunning(int item) { return options()->getShopContinueTime(item) > 0; }

std::string mapImage(bool night, int imageIndex) {
    char path[64];
    std::snprintf(path, sizeof path, "SceneGame/%s_map%d.png", night ? "night" : "day", imageIndex + 1);
    return path;
}

// Kind 1 is the edge, anchored at its right side so that it can be set flush against the full
// snow; its x is therefore its right end. Kind 2 is full snow. Other kinds, such as the 0 of a
// cleared panel, give null.
engine::Ptr<engine::Sprite> makeSnowSprite(int kind, bool night) {
    if (kind == 1) {
        auto edge = engine::Sprite::create(night ? "SceneGame/night_snow2.png" : "SceneGame/day_snow2.png");
        if (edge) edge->setAnchorPoint({1, 0.5f});
        return edge;
    }
    if (kind == 2) return engine::Sprite::create(night ? "SceneGame/night_snow1.png" : "SceneGame/day_snow1.png");
    return nullptr;
}

// The amount of snow that must be carried for one map move. It depends on the number of moves
// made, so it changes once rebuildMap raises that count.
float snowPerMapMove() {
    return static_cast<float>(LevelManager::getInstance()->getSnowMoveSize(options()->getSnowMoveCnt()));
}
}  // namespace

engine::Vec2 GameLayer::getPanelPos(int i) const {
    if (m_panels[i].background) return m_panels[i].background->getPosition();
    // Stands in when the picture did not load, with standard panel sizes: panel 2 gives x 900 and
    // y 530.
    return {kPanelWidth / 2 + static_cast<float>(i) * kPanelWidth, kFieldHeight - kPanelHeight / 2};
}

// Does not remove an earlier sprite, so callers must have cleared panel.snow first. The width is
// set to 360 even when no sprite loads, which keeps the snow total and the map move working
// without pictures.
void GameLayer::makeFreshSnowSprite(int i, bool night) {
    Panel& panel = m_panels[i];
    auto snow = makeSnowSprite(panel.snowKind, night);
    panel.snow = snow.get();
    panel.snowWidth = kFullSnowWidth;
    if (!snow) return;
    const engine::Vec2 at = getPanelPos(i);
    const float width = panel.background ? panel.background->getContentSize().width : kPanelWidth;
    // The edge's right end lands on the left end of the next panel's snow. With panel 0 at 180 it
    // is 180 + 180 - 210 = 150, and the snow of panel 1, centred at 330, starts at 150 as well.
    if (panel.snowKind == 1) {
        snow->setPosition(at.x + width / 2 - kSnowShiftX, at.y - kSnowShiftY);
    } else {
        snow->setPosition(at.x - kSnowShiftX, at.y - kSnowShiftY);
    }
    panel.snowWidth = snow->getContentSize().width;
    addChild(snow, 1);
}

void GameLayer::setChangeMap(int night) {
    const bool dark = night == 1;
    for (int i = 0; i < kPanelCount; ++i) {
        Panel& panel = m_panels[i];
        if (panel.background) removeChild(panel.background);
        panel.background = nullptr;
        auto background = engine::Sprite::create(mapImage(dark, panel.imageIndex));
        if (background) {
            const engine::Size size = background->getContentSize();
            background->setPosition(size.width / 2 + static_cast<float>(i) * size.width, kFieldHeight - size.height / 2);
            // Stored before the snow is made, since makeFreshSnowSprite places the snow by this
            // picture through getPanelPos.
            panel.background = background.get();
        }

        const bool hadSnow = panel.snow != nullptr;
        engine::Vec2 oldPosition;
        engine::Rect oldRect;
        if (hadSnow) {
            oldPosition = panel.snow->getPosition();
            oldRect = panel.snow->getTextureRect();
            removeChild(panel.snow);
            panel.snow = nullptr;
        }
        if (!hadSnow) {
            makeFreshSnowSprite(i, dark);
        } else if (auto snow = makeSnowSprite(panel.snowKind, dark)) {
            // A light change keeps the cut state of the drawn snow.
            snow->setTextureRect(oldRect);
            snow->setPosition(oldPosition);
            panel.snow = snow.get();
            addChild(snow, 1);
        }
        if (background) addChild(background, 0);
    }
}

// Gives the left end of the edge sprite, whose x is its right end, and the middle height of the
// snow. Civilians, item boxes and snow chunks take their places from it; without an edge sprite it
// is (0, 0).
engine::Vec2 GameLayer::getSnowStartPos() const {
    for (int i = 0; i < kPanelCount; ++i) {
        const Panel& panel = m_panels[i];
        if (!panel.background || panel.snowKind != 1 || !panel.snow) continue;
        const float width = panel.snow->getContentSize().width * panel.snow->getScaleX();
        return {panel.snow->getPositionX() - width, panel.background->getPositionY() - kSnowShiftY};
    }
    return {0, 0};
}

engine::Size GameLayer::getSnowStartWidth() const {
    for (int i = 0; i < kPanelCount; ++i) {
        const Panel& panel = m_panels[i];
        // The same test as in getSnowStartPos, so position and size describe the same sprite; keep
        // the two alike.
        if (!panel.background || panel.snowKind != 1 || !panel.snow) continue;
        const engine::Size size = panel.snow->getContentSize();
        return {size.width * panel.snow->getScaleX(), size.height};
    }
    return {0, 0};
}

float GameLayer::getMapSnowTotalSize() const {
    float total = 0;
    // Only full panels among the first four count. On a fresh map these are panels 1 to 3, in all
    // 1080 or a share of 1; the panels further right are not part of this move.
    for (int i = 0; i <= 3; ++i) {
        if (m_panels[i].snowKind == 2) total += m_panels[i].snowWidth;
    }
    return total;
}

void GameLayer::setSnowWidth(int fullPanel, float width) {
    Panel& full = m_panels[fullPanel];
    full.snowWidth = width;
    // Drawn in whole pixels: a fractional width would leave a one-pixel gap at the panel's right seam.
    const float cut = std::floor(kFullSnowWidth - width);
    const engine::Vec2 at = getPanelPos(fullPanel);
    // The right edge of the snow stays; the edge sprite hugs what is left. The picture is cut at a
    // whole pixel, so it is copied, never scaled, when drawn.
    if (full.snow) {
        full.snow->setTextureRect(engine::Rect(cut, 0, kFullSnowWidth - cut, kFullSnowHeight));
        // Moving the centre by half the cut keeps the right end still. For panel 1 at 540 and
        // width 250.5 the cut is 109: the snow is 251 wide, centred at 384.5, and runs from 259 to
        // 510 as its right end did before. The edge sprite below gets 540 - 180 + 109 - 210 = 259,
        // with no gap between them.
        full.snow->setPositionX(cut / 2 + at.x - kSnowShiftX);
    }
    const int edgePanel = fullPanel - 1;
    if (edgePanel >= 0 && m_panels[edgePanel].snow) {
        m_panels[edgePanel].snow->setPosition(at.x - kFullSnowWidth / 2 + cut - kSnowShiftX,
                                              getPanelPos(edgePanel).y - kSnowShiftY);
    }
}

// The edge sprite itself moves on to the next panel, whose used-up full sprite is dropped; the old
// panel becomes kind 0 and has no snow. There must be a panel to the right, which both callers see
// to.
void GameLayer::setEdgeIntoPanel(int edgePanel) {
    Panel& edge = m_panels[edgePanel];
    Panel& next = m_panels[edgePanel + 1];
    edge.snowKind = 0;
    next.snowKind = 1;
    if (next.snow) removeChild(next.snow);
    next.snow = edge.snow;
    edge.snow = nullptr;
}

void GameLayer::collectSnowLoads() {
    const float perMove = snowPerMapMove();
    m_heroes.forEachLive([perMove](size_t, Hero* hero) {
        if (!hero->getHaveSnowBring()) return;
        // Cleared at once, so each load is counted a single time although this runs every frame of
        // the snow check.
        hero->setHaveSnowBring(false);
        const int type = hero->getType();
        const float load = LevelManager::getInstance()->getHeroBringSize(type, options()->getHeroLv(type));
        options()->setMovingSnowCur(options()->getMovingSnowCur() + load);
        // One full map move is worth 50 here: a load of 10 out of 1000 adds 0.5.
        options()->setMovingSizeCur(options()->getMovingSizeCur() + static_cast<double>(load) / perMove * 50);
    });
}

void GameLayer::runCheckSnowMove(float dt) {
    collectSnowLoads();
    const double carriedShare = options()->getMovingSnowCur() / snowPerMapMove();
    // Carried snow alone decides that the map is done, even if the drawn snow still lags behind.
    // Any surplus is not taken over to the next map, but rebuildMap adds it to the overall total.
    if (carriedShare >= 1) {
        m_mapMoving = true;
        return;
    }
    const double drawnShare = getMapSnowTotalSize() / kFullSnowSpan;
    // Cutting goes on only while the picture lags behind. With 300 of 1000 carried and 810 of 1080
    // drawn, 0.3 is more than 0.25, so snow is cut until about 756 is left.
    if (carriedShare <= 1 - drawnShare) return;
    cutSnow(dt);
}

void GameLayer::cutSnow(float dt) {
    // In pixels for this frame: at 0.05 seconds that is 4, or 8 while the shop item runs.
    const float cut = (shopItemRunning(kShopFastCut) ? 2 * kCutSpeed : kCutSpeed) * dt;
    int edgePanel = -1;
    for (int i = 0; i < kPanelCount && edgePanel < 0; ++i) {
        if (m_panels[i].snowKind == 1) edgePanel = i;
    }
    if (edgePanel < 0) return;
    // The edge has no full panel to its right, so there is nothing left to cut and the index below
    // would run past the array.
    if (edgePanel == kPanelCount - 1) {
        m_mapMoving = true;
        return;
    }
    const int fullPanel = edgePanel + 1;
    const float width = std::max(0.0f, m_panels[fullPanel].snowWidth - cut);
    setSnowWidth(fullPanel, width);

    m_snowEffectCounter += cut;
    if (m_snowEffectCounter >= kSnowEffectStep) {
        setMakeSnowEffect(0);
        m_snowEffectCounter = 0;
    }
    // Counts on even while item boxes are not open, so one may appear at the next cut after they
    // open.
    m_itemBoxCounter += cut;
    if (options()->getOpenItemBox() > 0 && m_itemBoxCounter >= m_itemBoxThreshold) {
        setAddItemBox();
        m_itemBoxCounter = 0;
        m_itemBoxThreshold = static_cast<float>(1000 + engine::randomBelow(4001));
    }
    if (m_hud) m_hud->refreshRemainSnowSize(getMapSnowTotalSize() / kFullSnowSpan);
    // The panel is used up and the edge moves into it. With the edge in panel 2 it was panel 3
    // that ran out, so all three counted panels are gone and the map moves on.
    if (width <= 0) {
        setEdgeIntoPanel(edgePanel);
        if (edgePanel == 2) m_mapMoving = true;
    }
}

// Soldiers, intruders and items have parts drawn beside them that do not follow by themselves, so
// each needs its refresh after the shift. The tent and tower are not moved and stay in place while
// the field passes.
void GameLayer::moveFieldUnits(float dx) {
    for (Hero* hero : m_heroes.live()) {
        hero->setPositionX(hero->getPositionX() - dx);
        hero->refreshSpritePosition();
    }
    for (Enermy* enermy : m_enermies.live()) {
        enermy->setPositionX(enermy->getPositionX() - dx);
        enermy->refreshBarPos();
    }
    for (Missile* missile : m_enermyMissiles.live()) missile->setPositionX(missile->getPositionX() - dx);
    for (Missile* missile : m_heroMissiles.live()) missile->setPositionX(missile->getPositionX() - dx);
    for (engine::Sprite* chunk : m_snowEffects) chunk->setPositionX(chunk->getPositionX() - dx);
    for (Item* item : m_items.live()) {
        item->setPositionX(item->getPositionX() - dx);
        item->refreshBackSpricePosition();
    }
    for (People* people : m_peoples.live()) people->setPositionX(people->getPositionX() - dx);
    if (m_fireEffect) m_fireEffect->setPositionX(m_fireEffect->getPositionX() - dx);
}

void GameLayer::runCheckGameMove(float dt) {
    // Panel 0 starts at 180 with pictures 360 wide, so reaching -900 takes 1080 pixels, about 2.4
    // seconds.
    const float dx = kMapScrollSpeed * dt;
    for (Panel& panel : m_panels) {
        if (panel.background) panel.background->setPositionX(panel.background->getPositionX() - dx);
        if (panel.snow) panel.snow->setPositionX(panel.snow->getPositionX() - dx);
    }
    // Without a background picture there is nothing to scroll: the move completes at once.
    if (m_panels[0].background && m_panels[0].background->getPositionX() > kMapMoveEndX) {
        moveFieldUnits(dx);
        return;
    }
    rebuildMap();
}

void GameLayer::rebuildMap() {
    const double carried = options()->getMovingSnowCur();
    // Raised before anything below asks snowPerMapMove, so the new map is measured by its own
    // amount. The total has to be updated before the achievement check, which reads it back.
    options()->setSnowMoveCnt(options()->getSnowMoveCnt() + 1);
    options()->setMovingSnowAll(options()->getMovingSnowAll() + carried);
    engine::logDebug("=========== MOVE SNOW ALL %f %f", carried, options()->getMovingSnowAll());
    setCheckAcheiveMoveSize();
    options()->setMovingSnowCur(0);
    m_mapMoving = false;

    // The three pictures that scrolled off are removed while their pointers are still here; the
    // loop below overwrites them.
    for (int i = 0; i < 3; ++i) {
        if (m_panels[i].background) removeChild(m_panels[i].background);
    }
    // Panels 3 to 6 become 0 to 3. Going upwards is safe for panel 3, which is read in the first
    // round and overwritten in the last.
    for (int i = 0; i <= 3; ++i) {
        m_panels[i].background = m_panels[i + 3].background;
        m_panels[i].imageIndex = m_panels[i + 3].imageIndex;
    }
    const bool night = options()->getDayType() == 1;
    for (int i = 4; i < kPanelCount; ++i) {
        Panel& panel = m_panels[i];
        panel.imageIndex = static_cast<int>(engine::randomBelow(5));
        // Only the pointer is dropped: the picture it named now belongs to a panel three places to
        // the left and must stay a child.
        panel.background = nullptr;
        auto background = engine::Sprite::create(mapImage(night, panel.imageIndex));
        if (!background) continue;
        // Each new picture is hung on its left neighbour, so the panels must be filled from left
        // to right. Whatever the scroll overshot is kept, and no seam opens.
        const engine::Vec2 left = getPanelPos(i - 1);
        background->setPosition(left.x + background->getContentSize().width, left.y);
        panel.background = background.get();
        addChild(background, 0);
    }
    // Comes after all backgrounds are in place, since the snow is positioned by them.
    for (int i = 0; i < kPanelCount; ++i) {
        Panel& panel = m_panels[i];
        if (panel.snow) removeChild(panel.snow);
        panel.snow = nullptr;
        panel.snowKind = i == 0 ? 1 : 2;
        makeFreshSnowSprite(i, night);
    }
    for (Hero* hero : m_heroes.live()) {
        if (heroHas(hero->getType(), kHeroTrio)) hero->setAction(0, false);
    }
}

void GameLayer::setLoadSnowMoved() {
    const double carried = options()->getMovingSnowCur();
    if (carried <= 0) return;
    // The share of snow that should still be drawn. With half carried it is 0.5: panel 1 is
    // emptied whole, leaving 720, then panel 2 is cut by 180, leaving 540 of 1080.
    const double target = 1 - carried / snowPerMapMove();
    for (int i = 0; i <= 3; ++i) {
        if (m_panels[i].snowKind != 2) continue;
        const double excess = getMapSnowTotalSize() / kFullSnowSpan - target;
        if (excess <= 0) break;
        if (excess >= 0.25) {
            // Read before setEdgeIntoPanel swaps the edge sprite in and drops this one. The edge
            // then goes to the right end of the emptied snow: 330 + 180 = 510 for panel 1, where
            // the snow of panel 2 begins.
            const float snowX = m_panels[i].snow ? m_panels[i].snow->getPositionX() : getPanelPos(i).x - kSnowShiftX;
            m_panels[i].snowWidth = 0;
            if (i > 0) setEdgeIntoPanel(i - 1);
            if (m_panels[i].snow) m_panels[i].snow->setPositionX(snowX + kFullSnowWidth / 2);
            continue;
        }
        const float cut = static_cast<float>(excess * kFullSnowSpan);
        setSnowWidth(i, std::max(0.0f, m_panels[i].snowWidth - cut));
        break;
    }
    if (m_hud) m_hud->refreshRemainSnowSize(getMapSnowTotalSize() / kFullSnowSpan);
    if (options()->getDayType() == 0) {
        // Two rows of chunks, 30 apart like those cutSnow leaves as it goes, so a restored field
        // does not start bare.
        setMakeSnowEffect(-60);
        setMakeSnowEffect(-30);
    }
}

void GameLayer::setMakeSnowEffect(float dx) {
    if (options()->getDayType() != 0) return;
    const engine::Vec2 front = getSnowStartPos();
    const engine::Size frontSize = getSnowStartWidth();
    static const char* const kChunkImages[] = {"SceneGame/s1.png", "SceneGame/s2.png", "SceneGame/s3.png",
                                               "SceneGame/s4.png"};
    for (int i = 0; i < kSnowChunks; ++i) {
        auto chunk = engine::Sprite::create(kChunkImages[engine::randomBelow(4)]);
        if (!chunk) continue;
        const engine::Size size = chunk->getContentSize();
        const int low = static_cast<int>(size.height / 2 - frontSize.height / 2);
        const int high = static_cast<int>(frontSize.height / 2 - size.height / 2);
        // Keeps the chunk within the height of the snow: with snow 310 high and a chunk of 30 it
        // is shifted by -140 to 140. A chunk taller than the snow would leave an empty range to
        // draw from, so it takes the lower bound.
        const int dy = high < low ? low : low + static_cast<int>(engine::randomBelow(high - low + 1));
        chunk->setPosition(dx + front.x + frontSize.width / 2 + size.width, front.y + static_cast<float>(dy));
        addChild(chunk, 0);
        m_snowEffects.push_back(chunk.get());
    }
}

void GameLayer::runCheckSnowEffect(float dt) {
    // Kept chunks close up in one pass, in order, rather than each removal shifting the rest.
    size_t kept = 0;
    for (size_t i = 0; i < m_snowEffects.size(); ++i) {
        engine::Sprite* chunk = m_snowEffects[i];
        // From scale 1 down to 0.05 takes 47.5 seconds, unless the chunk leaves on the left first.
        chunk->setScale(chunk->getScale() - 0.02f * dt);
        if (chunk->getScale() <= 0.05f || chunk->getPositionX() < -100) {
            removeChild(chunk);
        } else {
            m_snowEffects[kept++] = chunk;
        }
    }
    // Cuts off the tail, which may still hold pointers to chunks removed above. The write position
    // never passes the read position, so no chunk is lost on the way.
    m_snowEffects.resize(kept);
}

void GameLayer::setCheckAcheiveMoveSize() {
    struct Step {
        int achievement;
        double totalSnow;
    };
    static const Step kSteps[] = {{2, 500000}, {3, 1000000}, {4, 50000000}, {8, 5000000000.0}};
    const double total = options()->getMovingSnowAll();
    // Only the first step not yet reached is looked at, so the table must stay in rising order. If
    // a total of 1200000 passes two steps at once, achievement 2 comes now and 3 no earlier than
    // the next map move.
    for (const Step& step : kSteps) {
        if (options()->getAchieveMent(step.achievement) != 0) continue;
        if (total >= step.totalSnow) unlockAchievementOnce(step.achievement);
        return;
    }
}
