/*
 * Ends the campaign in two steps that the caller links through onDone: a picture effect, then the
 * records and the scene change. The ending scene comes from a maker stored once for the whole
 * program, so it has to be set before callBackGameEnd runs.
 */
#include "hud/HudEnding.h"

#include "engine/app/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "state/UserOptions.h"
#include "world/GameAchievements.h"
#include "world/FieldView.h"

namespace {

constexpr int kZEnding = 112;
constexpr int kQuickEndAchievement = 9;
constexpr int kQuickEndDays = 2;
constexpr float kCrossFadeSeconds = 0.6f;

// A static inside the function is built on first use, so the maker can be set at any point of
// start-up.
HudEnding::SceneMaker& endingSceneMaker() {
    static HudEnding::SceneMaker maker;
    return maker;
}

}  // namespace

void HudEnding::setEndingSceneMaker(SceneMaker maker) { endingSceneMaker() = std::move(maker); }

// The ending flag goes up even if the picture is missing, and nothing here lowers it again.
void HudEnding::addEffectEnding(engine::Node* layer, std::function<void()> onDone) {
    m_bEnding = true;
    auto effect = engine::Sprite::create("SceneGameEnding/ending_mission.png");
    if (!effect) {
        // Without the picture the campaign still ends.
        onDone();
        return;
    }
    effect->setPosition(592, 360);
    effect->setScale(0.36f);
    layer->addChild(effect, kZEnding);
    m_effect = effect.get();
    effect->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.21f, 1.05f), engine::ScaleTo::create(1.4f, 1.0f), engine::FadeOut::create(0.4f),
        engine::CallFunc::create([this, done = std::move(onDone)] {
            // The pointer is cleared before done runs and RemoveSelf drops the sprite, so
            // getEffect can't return a removed node. The action holds this, so the object must
            // outlive the effect.
            m_effect = nullptr;
            done();
        }),
        engine::RemoveSelf::create()));
}

void HudEnding::callBackGameEnd(FieldView* field) {
    UserOptions* options = UserOptions::getInstance();
    if (options->getPlayTimeDayCnt() < kQuickEndDays && options->getAchieveMent(kQuickEndAchievement) == 0) {
        unlockAchievementOnce(kQuickEndAchievement);
    }
    // The flag flips with each finished campaign: 0 becomes 1, and 1 becomes 0.
    options->setIntroFlag(options->getIntroFlag() < 1 ? 1 : 0);
    options->setEndingCnt(options->getEndingCnt() + 1);
    options->setMovingSizeCur(0);
    if (field) field->saveData();
    const SceneMaker& maker = endingSceneMaker();
    // An unset maker counts as no scene. The records above stay written and the current scene
    // stays open.
    engine::Ptr<engine::Scene> ending = maker ? maker() : nullptr;
    if (!ending) {
        engine::log(engine::LogLevel::Warn, "game end: no ending scene to open");
        return;
    }
    engine::Director::getInstance()->replaceScene(ending, kCrossFadeSeconds);
}
