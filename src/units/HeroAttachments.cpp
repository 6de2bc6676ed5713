// The unit's extra sprites on the world layer: talk bubbles and labels, HP bar, status icon and
// fire effect, kept in place above the unit and removed with it.
#include <algorithm>

#include "engine/app/Random.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "text/ResourceMap.h"
#include "units/Hero.h"
#include "units/SpriteManager.h"
#include "widgets/Progress.h"
#include "text/GameFont.h"

using engine::Vec2;

namespace {

// Above the tower (50) and its marks (51), so a soldier's words near the tower stay readable.
constexpr int kTalkZ = 52;
// Compared with the string's size in bytes, so text with multi-byte characters reaches the limit
// with fewer letters.
constexpr size_t kSmallTalkMaxBytes = 62;
constexpr float kTalkShowTime = 4;
constexpr float kAboveHeadGap = 4;
constexpr const char* kTalkFont = kGameFont;
constexpr float kTalkFontSize = 16;

// The index is the icon kind: 0, 1 and 2 as passed by setNeedChoco(), setNeedHealing() and
// setAngry().
const char* const kIconFiles[3] = {
    "SceneSpecial/special_need_choco.png",
    "SceneSpecial/special_heal.png",
    "SceneSpecial/special_angry.png",
};

float heightOf(const engine::Node* node) { return node ? node->getContentSize().height : 0; }

// A short line still takes the large bubble when it wraps to more lines than the small one holds.
bool fitsSmallBubble(const std::string& text, const engine::Label* small) {
    // Without a small label there is nothing to measure against, and the byte count alone decides.
    // Otherwise a throwaway label with the same width and a free height shows how tall the wrapped
    // text gets; more than the small label's 60 sends it to the large bubble.
    if (!small) return true;
    auto wrapped = engine::Label::create(text, kTalkFont, kTalkFontSize, {small->getDimensions().width, 0},
                                         engine::TextHAlignment::Left);
    return !wrapped || wrapped->getContentSize().height <= small->getDimensions().height;
}

// The bubble's centre above the unit, moved inside the screen when the unit stands on it near a
// side; a unit off the screen keeps its bubble with it.
Vec2 onScreen(Vec2 centre, const engine::Node* bubble) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!bubble || centre.x < 0 || centre.x > screen.width) return centre;
    const engine::Size size = bubble->getContentSize();
    const float halfW = size.width / 2, halfH = size.height / 2;
    // The size check keeps the lower bound below the upper one, as std::clamp requires. On a
    // screen 800 wide, a bubble 200 wide stays between 100 and 700, so a centre at 30 moves to
    // 100. Vertically only the top edge is held.
    if (screen.width > size.width) centre.x = std::clamp(centre.x, halfW, screen.width - halfW);
    if (screen.height > size.height) centre.y = std::min(centre.y, screen.height - halfH);
    return centre;
}

void setShown(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setZ(engine::Node* node, int z) {
    if (node && node->getParent()) node->setZOrder(z);
}

}  // namespace

void Hero::createTalk() {
    // The old set is taken off the layer before the world check, so a second inithero() leaves no
    // stray bubbles behind. With no world layer the unit simply has no bubbles, and the other talk
    // methods cope with the null pointers.
    removeAttachment(m_bubbleLarge);
    removeAttachment(m_bubbleSmall);
    removeAttachment(m_labelLarge);
    removeAttachment(m_labelSmall);
    if (!m_world) return;
    auto large = engine::Sprite::create("SceneGame/talk_back_large.png");
    auto small = engine::Sprite::create("SceneGame/talk_back.png");
    auto largeLabel = engine::Label::create("", kTalkFont, kTalkFontSize, engine::Size(240, 96),
                                            engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    auto smallLabel = engine::Label::create("", kTalkFont, kTalkFontSize, engine::Size(184, 60),
                                            engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    for (engine::Label* label : {largeLabel.get(), smallLabel.get()})
        if (label) label->setColor(engine::Color3B{0, 0, 0});
    // Stored even when null: a missing image costs only that piece, and each later use tests for
    // it.
    m_bubbleLarge = large;
    m_bubbleSmall = small;
    m_labelLarge = largeLabel;
    m_labelSmall = smallLabel;
    for (engine::Node* node : {static_cast<engine::Node*>(large.get()), static_cast<engine::Node*>(small.get()),
                               static_cast<engine::Node*>(largeLabel.get()), static_cast<engine::Node*>(smallLabel.get())})
        if (node) m_world->addChild(node, kTalkZ);
    refreshSpritePosition();
    // New nodes would otherwise show at once, empty; they stay hidden until showTalkMessage().
    hideTalk();
}

void Hero::placeTalk() {
    const Vec2 p = getPosition();
    // The position is at the feet, so the head is one content height up and the bubble's centre
    // half a bubble above that. Feet at 100, a height of 60 and a bubble of 50 give 185, with the
    // label 6 higher at 191. Both sizes are placed, so either can be shown.
    const float top = p.y + getContentSize().height;
    const std::pair<engine::Sprite*, engine::Label*> pairs[2] = {{m_bubbleSmall.get(), m_labelSmall.get()},
                                                                 {m_bubbleLarge.get(), m_labelLarge.get()}};
    for (const auto& [bubble, label] : pairs) {
        const Vec2 centre = onScreen(Vec2(p.x, top + heightOf(bubble) / 2), bubble);
        if (bubble) bubble->setPosition(centre);
        if (label) label->setPosition(centre + Vec2(0, 6));
    }
}

void Hero::showTalkMessage(const std::string& text) {
    // A text must pass both tests to get the small bubble; the byte count comes first and spares
    // long texts the measuring label.
    const bool large = text.size() > kSmallTalkMaxBytes || !fitsSmallBubble(text, getTalkLabel(false));
    engine::Sprite* shownBubble = getTalkBubble(large);
    engine::Label* shownLabel = getTalkLabel(large);
    setShown(getTalkBubble(!large), false);
    setShown(getTalkLabel(!large), false);
    if (shownLabel) shownLabel->setString(text);
    // Must be set before refreshSpritePosition() below, which does nothing while no words are up.
    m_talkShown = true;
    for (engine::Node* node : {static_cast<engine::Node*>(shownBubble), static_cast<engine::Node*>(shownLabel)}) {
        setShown(node, true);
        // setZIndex() pulls the bubbles down to the unit's own layer, so each message lifts them
        // back above the tower.
        setZ(node, kTalkZ);
    }
    refreshSpritePosition();
}

void Hero::showTalk(int) { showTalkMessage(ResourceMap::getInstance()->getMent(m_type)); }

void Hero::hideTalk() {
    m_talkShown = false;
    for (bool large : {false, true}) {
        setShown(getTalkBubble(large), false);
        setShown(getTalkLabel(large), false);
    }
}

void Hero::runTalkClock(float dt) {
    // While words are up only their time runs; the wait for the next line starts once they are
    // gone. A line stays for 4, then 20 to 60 pass before another, drawn anew each time.
    if (m_talkTime > 0) {
        m_talkTime -= dt;
        if (m_talkTime <= 0) hideTalk();
        return;
    }
    m_talkClock += dt;
    if (m_talkClock < m_nextTalkDelay) return;
    m_talkTime = kTalkShowTime;
    showTalk(0);
    m_talkClock = 0;
    m_nextTalkDelay = float(20 + static_cast<int>(engine::randomBelow(41)));
}

void Hero::setCreateWorkBar() {
    if (!m_world) return;
    // Rebuilding replaces the old bar, so calling this again does not stack bars on the layer.
    removeAttachment(m_hpBarBack);
    removeAttachment(m_hpBar);
    auto back = engine::Sprite::create("SceneGameHero/hpbar_s.png");
    auto bar = Progress::create("SceneGameHero/hp_p.png");
    if (back) m_world->addChild(back, m_zIndex);
    if (bar) {
        // One above the background, so the fill is drawn over it; setZIndex() keeps the same
        // distance.
        m_world->addChild(bar, m_zIndex + 1);
        bar->setPosition(getPosition());
        bar->initProgress(100);
    }
    m_hpBarBack = back;
    m_hpBar = bar;
    // The remembered placement belongs to the bar just removed and could make placeHPBar() skip
    // the new one.
    m_barPlaced.forget();
    refreshBarPos();
    showHPBar(false);
}

void Hero::placeHPBar() {
    const Vec2 p = getPosition();
    // The background's height stands in when the bar itself is missing. Feet at 100, a unit height
    // of 60 and a bar height of 10 put the centre at 100 + 60 + 5 + 4 = 169.
    const float barHeight = m_hpBar ? heightOf(m_hpBar.get()) : heightOf(m_hpBarBack.get());
    const Vec2 centre(p.x, p.y + getContentSize().height + barHeight / 2 + kAboveHeadGap);
    const float fill = m_hpFill;
    // A unit that stands still with unchanged HP stops here, which keeps the per-frame call cheap.
    if (m_barPlaced.same(centre, fill)) return;
    // A walk moves the bar; only a change of HP fills it again.
    const bool sameFill = m_barPlaced.fill == fill;
    // Overwrites the old fill, so the comparison with it has to be made before this line.
    m_barPlaced = {centre, fill};
    if (m_hpBarBack) m_hpBarBack->setPosition(centre);
    if (m_hpBar && sameFill) {
        m_hpBar->moveTo(centre);
    } else if (m_hpBar) {
        m_hpBar->setStartPos(centre);
        m_hpBar->setCur(fill);
    }
}

void Hero::showHPBar(bool visible) {
    setShown(m_hpBarBack.get(), visible);
    setShown(m_hpBar.get(), visible);
    // Set before the refresh, which skips a hidden bar. A hidden bar does not follow the unit, so
    // its remembered placement is dropped and it is placed afresh.
    m_hpBarShown = visible;
    m_barPlaced.forget();
    refreshBarPos();
}

void Hero::setDamage(float amount) {
    // setHP() stops at 0, so a hit of 8 on 5 HP leaves 0. The bar stays up from the first hit on.
    setHP(m_hp - amount);
    refreshBarPos();
    showHPBar(true);
}

void Hero::showSpecialIcon(int kind) {
    // A unit has one status icon at a time: the old one goes first, and a kind outside 0 to 2 just
    // clears it.
    removeAttachment(m_icon);
    m_iconKind = -1;
    if (!m_world || kind < 0 || kind > 2) return;
    auto icon = engine::Sprite::create(kIconFiles[kind]);
    // Recorded before the image is checked, so getSpecialIconKind() is right even when the picture
    // could not be loaded.
    m_iconKind = kind;
    if (!icon) return;
    // A unit hidden for the night keeps its new icon hidden as well.
    icon->setVisible(isVisible());
    m_world->addChild(icon, m_zIndex);
    m_icon = icon;
    refreshIconPos();
}

void Hero::setClickHero() {
    // Only the icon goes; the states behind it, and their effect on speed and work, remain.
    removeAttachment(m_icon);
    m_iconKind = -1;
}

void Hero::placeIcons() {
    const Vec2 p = getPosition();
    const float height = getContentSize().height;
    // The icon sits above the head by the same rule as the HP bar, while the fire burns at half
    // the unit's height.
    if (m_icon) m_icon->setPosition(p.x, p.y + height + heightOf(m_icon.get()) / 2 + kAboveHeadGap);
    if (m_fireEffect) m_fireEffect->setPosition(p.x, p.y + height / 2);
}

void Hero::showFireMode() {
    // Set before anything can return early: the fourfold speed depends on this flag and not on the
    // effect being loaded.
    m_fireMode = true;
    removeAttachment(m_fireEffect);
    if (!m_world) return;
    auto fire = engine::ParticleSystem::create("SceneGame/particle_fire.plist");
    if (!fire) return;
    fire->setVisible(isVisible());
    m_world->addChild(fire, m_zIndex);
    m_fireEffect = fire;
    refreshIconPos();
}

void Hero::setZIndex(int z) {
    // The stored value also decides whether idle talk runs, so moving a unit to another row can
    // start or stop it. The sprite's own order on the layer is not changed here.
    m_zIndex = z;
    for (engine::Node* node : {static_cast<engine::Node*>(m_hpBarBack.get()), static_cast<engine::Node*>(m_icon.get()),
                               static_cast<engine::Node*>(m_fireEffect.get()), static_cast<engine::Node*>(m_bubbleSmall.get()),
                               static_cast<engine::Node*>(m_bubbleLarge.get()), static_cast<engine::Node*>(m_labelSmall.get()),
                               static_cast<engine::Node*>(m_labelLarge.get())})
        setZ(node, z);
    setZ(m_hpBar.get(), z + 1);
}

void Hero::show(bool visible) {
    // These nodes belong to the field and do not inherit the unit's visibility. Words are hidden
    // with the unit but not brought back; the talk clock shows the next line. The HP bar is left
    // as it is.
    setShown(m_fireEffect.get(), visible);
    setShown(m_icon.get(), visible);
    if (!visible) hideTalk();
}

void Hero::removeHero() {
    // The attachments are children of the world layer and would outlive the unit there. The unit
    // itself is not detached here.
    removeAttachment(m_icon);
    m_iconKind = -1;
    removeAttachment(m_fireEffect);
    removeAttachment(m_bubbleSmall);
    removeAttachment(m_bubbleLarge);
    removeAttachment(m_labelSmall);
    removeAttachment(m_labelLarge);
    removeAttachment(m_hpBarBack);
    removeAttachment(m_hpBar);
}
