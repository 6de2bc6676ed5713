/*
 * Shows the story one page at a time, each a full picture with a text on a dark strip, and then
 * starts the game. The stored intro flag and ending count choose the set of pages and its length,
 * and both are read again at each turn. init() builds the buttons, the strip and the label once;
 * refreshPage() then swaps the picture and the text for the current page. Closing and going past
 * the last page both end in startGame().
 */
#include "scenes/SceneIntro.h"

#include <string>

#include "engine/app/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "scenes/SceneCaches.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "world/GameLayer.h"
#include "text/GameFont.h"

namespace {

// The picture is added anew on each turn, after the text and the buttons, so it needs the lowest z
// to stay behind them.
constexpr int kZPicture = 0, kZText = 110, kZButtons = 200;
// The text stands on a dark strip: the pages are pale snow on some and dusk on others.
constexpr engine::Color4B kTextBacking{0, 0, 0, 150};
constexpr float kTextX = 560, kTextY = 128;
const engine::Size kTextBox(1020, 110);

// Flag 1 alone means the ending. With a flag other than 0 or 1 the opening pictures are used, but
// lastPage() gives 0, so a single page is shown.
bool endingMode() { return UserOptions::getInstance()->getIntroFlag() == 1; }

}  // namespace

engine::Ptr<engine::Scene> SceneIntro::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (engine::Ptr<SceneIntro> layer = create()) scene->addChild(layer);
    return scene;
}

engine::Ptr<SceneIntro> SceneIntro::create() {
    engine::Ptr<SceneIntro> layer = engine::adopt(new SceneIntro());
    return layer->init() ? layer : nullptr;
}

bool SceneIntro::init() {
    if (!engine::Layer::init()) return false;
    m_nPage = 0;
    // Each button sits in its own menu at (0, 0), so its position is given in the layer's
    // coordinates. A button whose pictures are missing is left out and the page still opens.
    auto addButton = [this](const char* normal, const char* pressed, engine::Vec2 at, void (SceneIntro::*action)(engine::Node*)) {
        auto item = engine::MenuItemImage::create(normal, pressed, [this, action](engine::Node* sender) { (this->*action)(sender); });
        if (!item) return;
        item->setPosition(at);
        engine::Ptr<engine::Menu> menu = engine::Menu::create({item});
        menu->setPosition(0, 0);
        addChild(menu, kZButtons);
    };
    addButton("SceneIntro/intro_close0.png", "SceneIntro/intro_close1.png", {82, 46}, &SceneIntro::callBackMenuLeft);
    addButton("SceneIntro/intro_next0.png", "SceneIntro/intro_next1.png", {1102, 46}, &SceneIntro::callBackMenuRight);
    if (auto backing = engine::LayerColor::create(kTextBacking, {kTextBox.width + 20, kTextBox.height + 10})) {
        // The strip is placed by its lower left corner and the label by its centre. The text
        // covers x 50 to 1070 and y 73 to 183; the strip starts at (40, 68) and measures 1040 by
        // 120, a margin of 10 at the sides and 5 above and below.
        backing->setPosition(kTextX - kTextBox.width / 2 - 10, kTextY - kTextBox.height / 2 - 5);
        addChild(backing, kZText);
    }
    if (auto label = engine::Label::create("", kGameFont, 34, kTextBox, engine::TextHAlignment::Center,
                                           engine::TextVAlignment::Center)) {
        label->setPosition(kTextX, kTextY);
        addChild(label, kZText);
        m_lbPage = label.get();
    }
    refreshPage();
    return true;
}

int SceneIntro::lastPage() {
    UserOptions* options = UserOptions::getInstance();
    switch (options->getIntroFlag()) {
    case 0: return options->getEndingCnt() < 1 ? 3 : 4;
    case 1: return 2;
    default: return 0;
    }
}

void SceneIntro::refreshPage() {
    if (m_spPage) m_spPage->removeFromParent(true);
    // Cleared before the new picture is tried, so a missing file leaves nullptr and not a pointer
    // to the removed sprite.
    m_spPage = nullptr;
    const bool ending = endingMode();
    // Ending files count from 0 and opening files from 1: page 0 is ending0.png or 1page.jpg.
    const std::string file = ending ? "SceneGameEnding/ending" + std::to_string(m_nPage) + ".png"
                                    : "SceneIntro/" + std::to_string(m_nPage + 1) + "page.jpg";
    if (auto picture = engine::Sprite::create(file)) {
        picture->setPosition(592, 360);
        addChild(picture, kZPicture);
        m_spPage = picture.get();
    }
    if (!m_lbPage) return;
    ResourceMap* texts = ResourceMap::getInstance();
    if (ending) m_lbPage->setString(texts->getPageEnding(m_nPage));
    else if (UserOptions::getInstance()->getEndingCnt() < 1) m_lbPage->setString(texts->getPageMent(m_nPage));
    else m_lbPage->setString(texts->getPageEndingNext(m_nPage));
}

void SceneIntro::callBackMenuLeft(engine::Node*) {
    playClickSound();
    startGame();
}

void SceneIntro::callBackMenuRight(engine::Node*) {
    playClickSound();
    if (m_nPage < lastPage()) {
        ++m_nPage;
        refreshPage();
        return;
    }
    startGame();
}

void SceneIntro::startGame() {
    if (m_bLeaving) return;
    engine::Ptr<engine::Scene> game = GameLayer::scene();
    if (!game) {
        engine::log(engine::LogLevel::Error, "=== story pages: the game scene could not be built");
        return;
    }
    // Set only once the game scene exists: after a failed build the buttons still work and can try
    // again, while further presses during the fade do not replace the scene twice.
    m_bLeaving = true;
    engine::Director::getInstance()->replaceScene(game, kFadeSeconds);
}
