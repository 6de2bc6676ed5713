#include "scenes/SceneFanPage.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "scenes/SceneCaches.h"
#include "scenes/SceneMainTitle.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "text/GameFont.h"

namespace {

constexpr int kZText = 110;
// The warning's line is centred at kWarningY; the notice's first line starts at kNoticeTop, below
// the bottom of the warning's line (half a 48-point line is about 36 points).
constexpr float kWarningY = 473;
constexpr float kNoticeTop = 430;

}  // namespace

engine::Ptr<engine::Scene> SceneFanPage::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (engine::Ptr<SceneFanPage> layer = create()) scene->addChild(layer);
    return scene;
}

engine::Ptr<SceneFanPage> SceneFanPage::create() {
    engine::Ptr<SceneFanPage> layer = engine::adopt(new SceneFanPage());
    return layer->init() ? layer : nullptr;
}

bool SceneFanPage::init() {
    if (!engine::Layer::init()) return false;
    ResourceMap* texts = ResourceMap::getInstance();
    auto warning = engine::Label::create(texts->getWarnMsg(0), kGameFont, 48, {600, 400}, engine::TextHAlignment::Center,
                                         engine::TextVAlignment::Center);
    // The notice hangs from the top of its box, just under the warning's line, so however many
    // lines it wraps to in a language it grows downwards and never runs into the warning.
    auto notice = engine::Label::create(texts->getWarnMsg(1), kGameFont, 36, {600, 400}, engine::TextHAlignment::Center,
                                        engine::TextVAlignment::Top);
    if (notice) {
        notice->setPosition(592, kNoticeTop - 200);
        addChild(notice, kZText);
    }
    if (warning) {
        warning->setColor({255, 0, 0});
        warning->setPosition(592, kWarningY);
        addChild(warning, kZText);
    }
    UserOptions::getInstance()->setIntroFlag(0);
    scheduleUpdate();
    return true;
}

void SceneFanPage::update(float dt) {
    m_fElapsed += dt;
    if (m_bDone || m_fElapsed <= kShowSeconds) return;
    m_bDone = true;
    if (engine::Ptr<engine::Scene> title = SceneMainTitle::scene()) engine::Director::getInstance()->replaceScene(title);
}

void SceneFanPage::onExit() {
    engine::Layer::onExit();
    purgeSceneCaches();
    setTouchEnabled(false);
}
