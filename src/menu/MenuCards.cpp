// The card slots shared by every tab: building and removing a row's elements, button cells,
// captions, the price and the timer.
#include <algorithm>
#include <cstdio>

#include "engine/app/Language.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "menu/GameMakeArmorLayer.h"
#include "menu/MenuLayout.h"
#include "text/ResourceMap.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"

using engine::Vec2;
using namespace menu;

namespace {


const char* rowBoxImage(int tab) {
    switch (tab) {
    case GameMakeArmorLayer::kTabHeroes: return "SceneGameUI/box1-soldier.png";
    case GameMakeArmorLayer::kTabTowers: return "SceneGameUI/box6-tower.png";
    case GameMakeArmorLayer::kTabQuests: return "SceneGameUI/box2-quest.png";
    case GameMakeArmorLayer::kTabMissions: return "SceneGameUI/box3-training.png";
    case GameMakeArmorLayer::kTabShop: return "SceneGameUI/box4-item.png";
    default: return "SceneGameUI/box5-shop.png";
    }
}

// Soldier and tower pictures are numbered from 1, the rest from 0: row 0 gives armor_1-0.png but
// quest_0-0.png.
std::string rowIconImage(int tab, int row) {
    char path[96];
    switch (tab) {
    case GameMakeArmorLayer::kTabHeroes: std::snprintf(path, sizeof path, "SceneGameHeroIcon/armor_%d-0.png", row + 1); break;
    case GameMakeArmorLayer::kTabTowers: std::snprintf(path, sizeof path, "SceneGameTowerIcon/tower%d.png", row + 1); break;
    case GameMakeArmorLayer::kTabQuests: std::snprintf(path, sizeof path, "SceneGameQuestIcon/quest_%d-0.png", row); break;
    case GameMakeArmorLayer::kTabMissions: std::snprintf(path, sizeof path, "SceneGameMissionIcon/mission_%d-0.png", row); break;
    case GameMakeArmorLayer::kTabShop: std::snprintf(path, sizeof path, "SceneGameShop/shop_%d-0.png", row); break;
    default: std::snprintf(path, sizeof path, "SceneGameInappIcon/inapp_%d-0.png", row); break;
    }
    return path;
}

// Digit strips of the four stat numbers, and the decimal points of the first three.
const char* const kStatDigits[] = {"SceneGameUINum/snum_1012_2.png", "SceneGameUINum/snum_1012_3.png",
                                   "SceneGameUINum/snum_1012_4.png", "SceneGameUINum/snum_1012_5.png"};
// One entry fewer than the digit strips: the fourth stat has no decimal part, so index 3 must not
// be used here.
const char* const kStatPoints[] = {"SceneGameUINum/snump_612_2.png", "SceneGameUINum/snump_612_3.png",
                                   "SceneGameUINum/snump_612_4.png"};

// The class picture of a soldier row: rows 0-4 are classes 1-5, rows 10-18 classes 6-14, others none.
int classOfRow(int row) {
    if (row >= 0 && row <= 4) return row + 1;
    if (row >= 10 && row <= 18) return row - 4;
    return 0;
}

float nameOffsetY(int tab) {
    switch (tab) {
    case GameMakeArmorLayer::kTabQuests: return -32;
    case GameMakeArmorLayer::kTabMissions: return -53;
    case GameMakeArmorLayer::kTabShop: return -45;
    default: return -40;
    }
}

}  // namespace

// The layer keeps the sprite alive; callers store the bare pointer in a slot. A failed load gives
// null, which is why the slots are tested before use throughout.
engine::Sprite* GameMakeArmorLayer::addSprite(const std::string& file, Vec2 at, int z) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    addChild(sprite, z);
    return sprite.get();
}

ImageNum* GameMakeArmorLayer::addNumber(const std::string& file, int w, int h, Vec2 at, int alignment, int z) {
    engine::Ptr<ImageNum> number = ImageNum::create("0", file, w, h, '0');
    if (!number) return nullptr;
    number->setPosition(at);
    number->initImageNum(w, h, alignment);
    addChild(number, z);
    return number.get();
}

// Depends on m_nTabType, so the tab must be set before rows are built. Towers use their own start
// and step because their cards have a different width.
Vec2 GameMakeArmorLayer::rowBoxPos(int row) const {
    if (m_nTabType == kTabTowers) return {kTowerFirstX + kTowerStep * static_cast<float>(row), kBoxY};
    return {kFirstX + kRowWidth * static_cast<float>(row), kBoxY};
}

// Each per-row element array declared in the header needs a line here. One that is left out would
// keep its picture on the layer when the tab changes, and the next build would overwrite the only
// pointer to it.
void GameMakeArmorLayer::removeRow(int row) {
    engine::removeAndForget(m_spBox[row]);
    engine::removeAndForget(m_lbName[row]);
    engine::removeAndForget(m_spIcon[row]);
    engine::removeAndForget(m_spClass[row]);
    engine::removeAndForget(m_numLv[row]);
    for (int k = 0; k < kStats; ++k) {
        engine::removeAndForget(m_numStat[k][row]);
        engine::removeAndForget(m_spStatPoint[k][row]);
        engine::removeAndForget(m_spStatTenth[k][row]);
    }
    engine::removeAndForget(m_numCnt[row]);
    engine::removeAndForget(m_spCntSlash[row]);
    engine::removeAndForget(m_numMax[row]);
    engine::removeAndForget(m_numPrice[row]);
    engine::removeAndForget(m_spPriceIcon[row]);
    engine::removeAndForget(m_spBtn[row]);
    engine::removeAndForget(m_spCaption[row]);
    engine::removeAndForget(m_numTime[row]);
    engine::removeAndForget(m_spTimeIcon[row]);
    engine::removeAndForget(m_progress[row]);
    engine::removeAndForget(m_spCoinMax[row]);
    engine::removeAndForget(m_spReinforce[row]);
    engine::removeAndForget(m_progressReinforce[row]);
    engine::removeAndForget(m_spFuelTime[row]);
    engine::removeAndForget(m_spEquipped[row]);
    engine::removeAndForget(m_lbRefill[row]);
    for (auto& names : m_lbStatName) engine::removeAndForget(names[row]);
    engine::removeAndForget(m_lbHelp[row]);
    // Reset so that the next card in this slot does not inherit the button state or texture cell
    // of the previous tab's card.
    m_nBtnState[row] = kBtnOff;
    m_fBtnCellY[row] = 0;
}

// Goes through all 50 slots instead of m_nItemCnt, so it clears the old tab's cards even if the
// count has already changed.
void GameMakeArmorLayer::removeAllRows() {
    for (int row = 0; row < kRowSlots; ++row) removeRow(row);
}

// Builds the parts a card has from the start: box, name, icon, class, level, stats and texts.
// Button, caption, price and timer are not made here. The row must be empty and m_nTabType already
// set, since nearly every choice below depends on it.
void GameMakeArmorLayer::buildRow(int row) {
    const Vec2 box = rowBoxPos(row);
    m_spBox[row] = addSprite(rowBoxImage(m_nTabType), box, kZBox);

    std::string name;
    // On the other tabs the name stays empty here, but the label is still created, so m_lbName can
    // be given its text later.
    if (m_nTabType == kTabQuests) name = ResourceMap::getInstance()->getQuestName(row);
    if (m_nTabType == kTabMissions) name = ResourceMap::getInstance()->getMissionName(row);
    if (m_nTabType == kTabShop) name = ResourceMap::getInstance()->getItemName(row);
    // English quest names are long: they take the small size to stay on their card.
    const bool smallName = m_nTabType == kTabQuests && engine::currentLanguage() == engine::Language::English;
    if (auto label = engine::Label::create(name, kFont, smallName ? kQuestNameFontSizeEnglish : kNameFontSize,
                                           engine::Size(kNameBoxW, kNameBoxH),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        label->setPosition(box.x, box.y + nameOffsetY(m_nTabType));
        label->setVisible(m_nTabType != kTabHeroes);
        addChild(label, kZNumber);
        m_lbName[row] = label.get();
    }

    // The in-app picture is centred on the card; the others are shifted by kIconOffsetY.
    const Vec2 icon = m_nTabType == kTabInapp ? box : Vec2(box.x, box.y + kIconOffsetY);
    m_spIcon[row] = addSprite(rowIconImage(m_nTabType, row), icon, kZIcon);
    const int soldierClass = m_nTabType == kTabHeroes ? classOfRow(row) : 0;
    if (soldierClass > 0) {
        char file[64];
        std::snprintf(file, sizeof file, "SceneGameHeroIcon/class_%d.png", soldierClass);
        m_spClass[row] = addSprite(file, Vec2(icon.x + kClassOffsetX, icon.y + kClassOffsetY), kZNumber);
        // Anchored at the middle of its right edge, so class pictures of different widths line up
        // on the right and grow to the left.
        if (m_spClass[row]) m_spClass[row]->setAnchorPoint(Vec2(1, 0.5f));
    }

    const bool wide = m_nTabType == kTabTowers;
    // Relies on the order of Tab: soldiers, towers, quests and missions (0 to 3) have a level,
    // shop and in-app do not. Reordering the enum would change which cards get one.
    if (m_nTabType <= kTabMissions) {
        m_numLv[row] = addNumber("SceneGameUINum/lv_num_1214.png", 12, 14,
                                 Vec2(box.x + (wide ? kTowerLevelX : kLevelX), box.y + kLevelY), ImageNum::kAlignRight,
                                 kZNumber);
    }
    // The numbers are created on every tab and hidden where they are not wanted, so code that
    // fills a card finds them whatever the tab.
    for (int k = 0; k < kStats; ++k) {
        const char* file = kStatDigits[k];
        const Vec2 at = statPos(m_nTabType, k, box);
        m_numStat[k][row] = addNumber(file, 10, 12, at, ImageNum::kAlignRight, kZNumber);
        if (k < 3 && m_numStat[k][row]) {
            m_spStatPoint[k][row] = addSprite(kStatPoints[k], at, kZNumber);
            m_spStatTenth[k][row] = addSprite(file, at, kZNumber);
            // The sprite loads the whole digit strip; without this cut to the first 10 by 12 cell
            // all the digits would show.
            if (m_spStatTenth[k][row]) m_spStatTenth[k][row]->setTextureRect(engine::Rect(0, 0, 10, 12));
            // The number gets its decimal parts only as a pair; if either picture failed to load
            // it stays without them.
            if (m_spStatPoint[k][row] && m_spStatTenth[k][row]) {
                m_numStat[k][row]->setFloatImg(m_spStatPoint[k][row], m_spStatTenth[k][row]);
            }
        }
        // Quest cards show just the first and the last stat. The point and tenth must follow the
        // same flag as their number, or they would be left standing alone.
        const bool shown = m_nTabType == kTabHeroes || m_nTabType == kTabTowers ||
                           (m_nTabType == kTabQuests && (k == 0 || k == 3));
        if (m_numStat[k][row]) m_numStat[k][row]->setVisible(shown);
        if (m_spStatPoint[k][row]) m_spStatPoint[k][row]->setVisible(shown);
        if (m_spStatTenth[k][row]) m_spStatTenth[k][row]->setVisible(shown);
    }
    // Comes after the box is made, because the texts are placed from its position and are skipped
    // without it.
    buildCardTexts(row);
}

// Tells how the button sheet is laid out. For these cards the pressed picture lies to the right of
// the normal one; for the others it is in another row of the same column. In the shop only the
// first item has the side layout.
bool GameMakeArmorLayer::usesSideCells(int row) const {
    return m_nTabType == kTabTowers || m_nTabType == kTabInapp || (m_nTabType == kTabShop && row == 0);
}

// Shows the normal look, which is in the left column of the sheet. The row offset is remembered
// even without a button, because applyPressedLook needs it to find the pressed cell beside it.
void GameMakeArmorLayer::setBtnCell(int row, float cellY) {
    m_fBtnCellY[row] = cellY;
    if (!m_spBtn[row]) return;
    const float w = m_nTabType == kTabTowers ? kTowerCellW : kCellW;
    m_spBtn[row]->setTextureRect(engine::Rect(0, cellY, w, kCellH));
}

// Changes only the visible texture cell, not m_fBtnCellY or m_nBtnState, so the normal look can be
// restored from them afterwards.
void GameMakeArmorLayer::applyPressedLook(int row) {
    if (!valid(row) || !m_spBtn[row]) return;
    if (usesSideCells(row)) {
        const float w = m_nTabType == kTabTowers ? kTowerCellW : kCellW;
        m_spBtn[row]->setTextureRect(engine::Rect(w, m_fBtnCellY[row], w, kCellH));
        return;
    }
    // In the stacked sheets the pressed choco cell starts at 150; coin and off buttons share the
    // one at 50.
    m_spBtn[row]->setTextureRect(engine::Rect(0, m_nBtnState[row] == kBtnChoco ? 150.0f : 50.0f, kCellW, kCellH));
}

// A caption hangs on its button: with kCapNone or no button the old one is removed and nothing
// replaces it.
void GameMakeArmorLayer::setCaption(int row, int caption) {
    if (caption == kCapNone || !m_spBtn[row]) {
        engine::removeAndForget(m_spCaption[row]);
        return;
    }
    const char* file = "SceneGameUI/buy.png";
    if (caption == kCapAdd) file = "SceneGameUI/add.png";
    if (caption == kCapUpgrade) file = "SceneGameUI/upgrade.png";
    if (caption == kCapStart) file = "SceneGameUI/start.png";
    if (caption == kCapTime) file = "SceneGameUI/time.png";
    const Vec2 button = m_spBtn[row]->getPosition();
    const Vec2 at(button.x, button.y + kCaptionOffsetY);
    // Looks are refreshed many times a second: a caption already showing this picture here stays.
    engine::Sprite* shown = m_spCaption[row];
    // The texture cache hands back the same texture for the same file, so comparing pointers is
    // enough to recognise the picture. The position is compared too, since the button may have
    // moved.
    if (shown && shown->getPosition() == at && shown->getTexture() == engine::TextureCache::getInstance()->addImage(file))
        return;
    engine::removeAndForget(m_spCaption[row]);
    m_spCaption[row] = addSprite(file, at, kZCaption);
}

// The old icon goes even if there is no button to put a new one on.
void GameMakeArmorLayer::replacePriceIcon(int row, const char* file) {
    engine::removeAndForget(m_spPriceIcon[row]);
    if (!m_spBtn[row]) return;
    m_spPriceIcon[row] = addSprite(file, m_spBtn[row]->getPosition(), kZNumber);
    // Anchored at the bottom middle, so icons of different heights stand on the same line;
    // placePriceIcon then sets the final place.
    if (m_spPriceIcon[row]) m_spPriceIcon[row]->setAnchorPoint(Vec2(0.5f, 0));
    placePriceIcon(row);
}

// Puts the icon left of the centred price with a gap of 7. Half the price's width is capped at 45,
// so long prices do not push the icon off the button: at the cap, an icon 20 wide is centred 45 +
// 10 + 7 = 62 left of the button's centre. A missing number counts as one digit.
void GameMakeArmorLayer::placePriceIcon(int row) {
    if (!m_spPriceIcon[row] || !m_spBtn[row]) return;
    const Vec2 button = m_spBtn[row]->getPosition();
    const int digits = m_numPrice[row] ? m_numPrice[row]->getChiper() : 1;
    const float half = std::min(static_cast<float>(digits) * kPriceGlyphW / 2, 45.0f);
    const float iconW = m_spPriceIcon[row]->getContentSize().width;
    m_spPriceIcon[row]->setPosition(button.x - half - iconW / 2 - 7, button.y - 20);
}

// The number is created on first use and reused afterwards; without a button there is none, and
// the call shows nothing.
void GameMakeArmorLayer::setPrice(int row, double price) {
    if (!m_numPrice[row] && m_spBtn[row]) {
        const Vec2 button = m_spBtn[row]->getPosition();
        m_numPrice[row] = addNumber("SceneGameUINum/snum_1012_1.png", 10, 12, Vec2(button.x, button.y + kPriceOffsetY),
                                    ImageNum::kAlignCenter, kZNumber);
    }
    if (m_numPrice[row]) m_numPrice[row]->setNum(price);
    // Must follow setNum, because the icon's place depends on how many digits the new price has.
    placePriceIcon(row);
}

// Acts only on what exists now. A price or icon created later does not take over this setting, so
// call it again after setPrice or replacePriceIcon.
void GameMakeArmorLayer::showPrice(int row, bool shown) {
    if (m_numPrice[row]) m_numPrice[row]->setVisible(shown);
    if (m_spPriceIcon[row]) m_spPriceIcon[row]->setVisible(shown);
}

// The timer is created the first time it is shown; hiding one that was never shown creates
// nothing. The digits get no position here, so setTimerText has to follow.
void GameMakeArmorLayer::showTimer(int row, bool shown) {
    if (shown && !m_spTimeIcon[row] && m_spBtn[row]) {
        const Vec2 button = m_spBtn[row]->getPosition();
        m_spTimeIcon[row] = addSprite("SceneGameUINum/snumtime_612_1.png", Vec2(button.x, button.y + kTimerOffsetY),
                                      kZNumber);
        if (auto label = engine::LabelAtlas::create("00 00", "SceneGameUINum/snum_1012_1.png", 10, 12, '0')) {
            addChild(label, kZNumber);
            m_numTime[row] = label.get();
        }
    }
    if (m_numTime[row]) m_numTime[row]->setVisible(shown);
    if (m_spTimeIcon[row]) m_spTimeIcon[row]->setVisible(shown);
}

// Does nothing until showTimer has made the timer. Fractions are dropped and negative times show
// as zero: 125.9 seconds becomes "02 05". Minutes are not turned into hours, so 6000 seconds reads
// "100 00".
void GameMakeArmorLayer::setTimerText(int row, float seconds) {
    if (!m_numTime[row] || !m_spTimeIcon[row]) return;
    const int whole = std::max(0, static_cast<int>(seconds));
    const int minutes = whole / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d %02d", minutes, whole % 60);
    m_numTime[row]->setString(text);
    // Each further minute digit is 10 wide, so the text moves left by about as much. This keeps
    // the gap between minutes and seconds over the time icon: 26 for two digits, 35 for three, 45
    // for four.
    const float shift = minutes > 999 ? 45.0f : minutes > 99 ? 35.0f : 26.0f;
    const Vec2 clock = m_spTimeIcon[row]->getPosition();
    m_numTime[row]->setPosition(clock.x - shift, clock.y - 7);
}

// Goes by the current language alone, not by region or store.
bool GameMakeArmorLayer::onKoreanDevice() const { return engine::currentLanguage() == engine::Language::Korean; }
