/*
 * Builds the field counters on a layer and rewrites them from the stored options and the level
 * tables. init places the nodes through small helpers that return null when an image is missing,
 * and the refresh methods skip a null node. Nothing is cached between refreshes: a counter shows
 * the state as it was at its last refresh call.
 */
#include "hud/HudMeters.h"

#include <cstdio>

#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "widgets/ImageNum.h"
#include "widgets/Progress.h"

namespace {

constexpr int kZHud = 110, kZHudTop = 111;
constexpr int kSpecialSlots = 20;

// Adds the node to the layer and returns a plain pointer to it. The layer's hold keeps the node
// alive once the Ptr given here is gone, so the result is good as long as the node stays on the
// layer.
template <class T>
T* place(engine::Node* layer, engine::Ptr<T> node, engine::Vec2 at, int z = kZHud) {
    if (!node) return nullptr;
    node->setPosition(at);
    layer->addChild(node, z);
    return node.get();
}

// The label starts with empty text and shows nothing until its first refresh.
engine::LabelAtlas* addDigits(engine::Node* layer, const char* file, engine::Vec2 at, int z = kZHud) {
    return place(layer, engine::LabelAtlas::create("", file, 20, 22, '0'), at, z);
}

// Refreshed every frame: the usual two digits are written without a format pass.
void showTwoDigits(engine::LabelAtlas* label, int value) {
    if (!label) return;
    char text[16];
    // 7 becomes "07" and 42 becomes "42". Negative values and those from 100 up would give wrong
    // characters here, so they take the format call.
    if (value >= 0 && value <= 99) {
        text[0] = char('0' + value / 10);
        text[1] = char('0' + value % 10);
        text[2] = '\0';
    } else {
        // The longest int, a minus sign and ten digits, fits the 16 characters with its
        // terminator.
        std::snprintf(text, sizeof text, "%02d", value);
    }
    label->setString(text);
}

// A number with a decimal point and a tenth digit cut from the same strip.
ImageNum* addDecimalNumber(engine::Node* layer, const char* digits, const char* point, engine::Vec2 at, int alignment,
                           int z, const char* unit = nullptr) {
    ImageNum* number = place(layer, ImageNum::create("0", digits, 20, 22, '0'), at, z);
    if (!number) return nullptr;
    // The strip's cell size, 20 by 22, has to match the one passed to create above.
    number->initImageNum(20, 22, alignment);
    // Both sprites start at the number's own position; the number is handed them below.
    engine::Sprite* pointSprite = place(layer, Progress::create(point), at, z);
    engine::Sprite* tenth = place(layer, Progress::create(digits), at, z);
    // The decimal needs both sprites. If one is missing, the number goes without either.
    if (pointSprite && tenth) number->setFloatImg(pointSprite, tenth);
    if (unit) {
        if (engine::Sprite* sign = place(layer, engine::Sprite::create(unit), at, z)) number->setMeter(sign);
    }
    return number;
}

// Counted every frame: the slot reader is a lambda, so the reads inline.
template <class Slot>
int countTaken(Slot slot) {
    const UserOptions* options = UserOptions::getInstance();
    int taken = 0;
    for (int i = 0; i < kSpecialSlots; ++i) {
        // A slot holding 0 or more is taken; a negative value marks it free.
        if (slot(*options, i) >= 0) ++taken;
    }
    return taken;
}

}  // namespace

// Call it once per layer: a second call would add a second set of nodes and leave the first on
// screen with no pointer to it. The weight is filled in here, while the distance reads 0 and the
// hammer, prison and hospital counts stay empty until refreshed.
void HudMeters::init(engine::Node* layer) {
    m_layer = layer;
    const engine::Vec2 distanceAt{608, 690};
    place(layer, engine::Sprite::create("SceneGameUI/kg1.png"), distanceAt);
    m_numDistance = addDecimalNumber(layer, "SceneGameUINum/mnum_2022.png", "SceneGameUI/mnum_1222_p.png", distanceAt,
                                     ImageNum::kAlignCenter, kZHudTop, "SceneGameUINum/mnum_2022_m.png");

    m_hammer = place(layer, Progress::create("SceneGame/hammer.png"), {1120, 582});
    // The count lies one level above the hammer image, so it is drawn over it.
    m_lbHammer = addDigits(layer, "SceneGameMeter/kg_num_2022.png", engine::Vec2(1120, 582) + engine::Vec2(-4, -7),
                           kZHudTop);

    place(layer, Progress::create("SceneGameMeter/length.png"), {592, 426});
    const engine::Vec2 box{1038, 632};
    place(layer, Progress::create("SceneGameMeter/kg_box.png"), box);
    place(layer, Progress::create("SceneGameMeter/kg.png"), box + engine::Vec2(102, 3));
    m_numWeight = addDecimalNumber(layer, "SceneGameMeter/kg_num_2022.png", "SceneGameMeter/kg_num_1222_p.png",
                                   box + engine::Vec2(77, 3), ImageNum::kAlignRight, kZHud);
    // Starts at the weight of one full panel, the same value refreshRemainSnowSize(1) shows.
    if (m_numWeight) {
        m_numWeight->setNum(LevelManager::getInstance()->getSnowMoveSize(UserOptions::getInstance()->getSnowMoveCnt()));
    }

    // About 8.46, which puts the two counts at a height of about 625.5 on backs centred at 634.
    const float countDrop = 110.0f / 13.0f;
    m_spCriminalBack = place(layer, engine::Sprite::create("SceneGameUI/backCriminal.png"), {60, 634});
    m_spHospitalBack = place(layer, engine::Sprite::create("SceneGameUI/backHospital.png"), {166, 634});
    const char* digits = "SceneGameUINum/mnum_2022.png";
    m_lbCriminal = addDigits(layer, digits, engine::Vec2(60 - 5, 634 - countDrop));
    m_lbHospital = addDigits(layer, digits, engine::Vec2(166 - 5, 634 - countDrop));
}

// With a maximum of 500 and 120 already covered it shows 380. The difference isn't clamped, so
// going past the maximum would give a negative number.
void HudMeters::refreshMovingSize() {
    const UserOptions* options = UserOptions::getInstance();
    if (m_numDistance) m_numDistance->setNum(options->getMovingSizeMax() - options->getMovingSizeCur());
}

// panelsLeft may be a fraction: if a full panel weighs 200, then 1.5 panels show 300 and 0 shows
// 0.
void HudMeters::refreshRemainSnowSize(float panelsLeft) {
    const double full = LevelManager::getInstance()->getSnowMoveSize(UserOptions::getInstance()->getSnowMoveCnt());
    if (m_numWeight) m_numWeight->setNum(full * panelsLeft);
}

void HudMeters::refreshHamerCnt() { showTwoDigits(m_lbHammer, UserOptions::getInstance()->getHamerCnt()); }

// Icon and count are separate children of the layer, so hiding one doesn't hide the other.
void HudMeters::setShowHammer(bool show) {
    if (m_hammer) m_hammer->setVisible(show);
    if (m_lbHammer) m_lbHammer->setVisible(show);
}

// Counts the taken prison slots anew on each call, so there is no running total to keep in step
// with the options.
void HudMeters::refreshCriminal() {
    showTwoDigits(m_lbCriminal, countTaken([](const UserOptions& o, int i) { return o.getHeroSpecialCriminal(i); }));
}

void HudMeters::refreshHospital() {
    showTwoDigits(m_lbHospital, countTaken([](const UserOptions& o, int i) { return o.getHeroSpecialHospital(i); }));
}
