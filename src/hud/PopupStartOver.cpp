/*
 * Asks whether to begin a new game and, on yes, resets the player's state and changes the scene.
 * The other button only closes the popup through the HUD.
 */
#include "engine/app/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "scenes/GameScene.h"
#include "world/FieldView.h"

void PopupStartOver::show(bool show) {
    engine::logDebug("POPUP m_bPopupInit");
    if (!open(show)) return;
    const engine::Vec2 box{592, 360};
    addSprite("SceneGamePopup/event_caution-box.png", box);
    addLabel(ResourceMap::getInstance()->getPopupInit(0), 19, {274, 92}, {592, box.y + 13});
    addButton("SceneGameReviewBonus/review_b_yes0.png", "SceneGameReviewBonus/review_b_yes1.png", {500, box.y - 66},
              [this] { callBackYes(); });
    addButton("SceneGameReviewBonus/review_b_no0.png", "SceneGameReviewBonus/review_b_no1.png", {684, box.y - 66},
              [this] { m_hud.showPopupInit(false); });
}

// The reset sequence: a fresh state with the choco balance kept, written out before the new
// game scene reads it.
void PopupStartOver::callBackYes() {
    // Done first, while the running game's field is still in place; without a field the reset
    // simply goes on.
    if (FieldView* field = m_hud.getGameLayer()) field->removeAllSp();
    UserOptions::getInstance()->resetForNewGame();
    m_hud.showPopupInit(false);
    // When no scene can be made, replaceScene() is skipped and the current one stays on.
    if (engine::Ptr<engine::Scene> scene = GameScene::create()) {
        engine::Director::getInstance()->replaceScene(scene, kCrossFade);
    }
}
