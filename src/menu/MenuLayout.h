#pragma once
// Where a card's elements sit (layer space; a card's box is centred on its row position).
#include "engine/core/Types.h"
#include "text/GameFont.h"

namespace menu {

constexpr const char* kFont = kGameFont;

// A card's width: the strip's row step and the scroll step of the tab buttons.
constexpr float kCardWidth = 168;
// How far the in-app tab's strip may scroll (two cards on a Korean device, which shows more rows).
constexpr float kInappScroll = kCardWidth, kInappScrollKorean = 2 * kCardWidth;

constexpr float kFirstX = 82;
constexpr float kTowerFirstX = 257;
constexpr float kTowerStep = 225;
constexpr float kBoxY = 152;
constexpr float kIconOffsetY = 74;
constexpr float kButtonOffsetY = -111;
constexpr float kCaptionOffsetY = 14;
constexpr float kPriceOffsetY = -8;
constexpr float kTimerOffsetY = -12;
constexpr float kQuestBarOffsetY = -66;
constexpr float kLevelX = 68, kTowerLevelX = 92, kLevelY = 136;
constexpr float kNameBoxW = 139, kNameBoxH = 140, kNameFontSize = 14, kQuestNameFontSizeEnglish = 9;
constexpr float kClassOffsetX = 63, kClassOffsetY = -10;
// What an item or a training does: between the icon and the name.
constexpr float kItemHelpOffsetY = -8, kTrainingHelpOffsetY = -12;
constexpr float kCellW = 142, kTowerCellW = 196, kCellH = 50;
constexpr float kPriceGlyphW = 10;

constexpr int kZBox = 10, kZIcon = 11, kZButton = 19, kZNumber = 110, kZCaption = 111;

// Stat numbers, each growing to the left from its point: soldiers in one column on the right,
// towers in two columns, quests with the cycle length on the left and the pay on the right.
inline engine::Vec2 statPos(int tab, int stat, engine::Vec2 box) {
    if (tab == 1) return {box.x + (stat % 2 == 0 ? -12.0f : 92.0f), box.y + (stat < 2 ? 0.0f : -18.0f)};
    if (tab == 2) return {box.x + (stat == 0 ? -30.0f : 70.0f), box.y - 4};
    return {box.x + 70, box.y - 2 - 16 * static_cast<float>(stat)};
}

}  // namespace menu
