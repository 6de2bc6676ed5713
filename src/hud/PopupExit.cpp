/*
 * Asks whether to leave the game: no closes the popup, yes goes to callBackYes, which saves the
 * field, clears it and ends the application.
 */
#include "engine/core/Director.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "platform/NativeUtils.h"
#include "text/ResourceMap.h"
#include "world/FieldView.h"

void PopupExit::show(bool show) {
    if (!open(show)) return;
    const engine::Vec2 box{592, 360};
    addSprite("SceneGamePopup/exit-box.png", box);
    addLabel(ResourceMap::getInstance()->getExitMsg(0), 24, {322, 186}, {592, box.y + 26});
    addButton("SceneGamePopup/exit_yes-0.png", "SceneGamePopup/exit_yes-1.png", {502, box.y - 79},
              [this] { callBackYes(); });
    addButton("SceneGamePopup/exit_no-0.png", "SceneGamePopup/exit_no-1.png", {682, box.y - 79},
              [this] { m_hud.showExitYnPopup(false); });
}

// The world is saved before anything is taken down, so leaving never loses the field.
void PopupExit::callBackYes() {
    // A null field skips saving and clearing, and the exit goes on all the same.
    if (FieldView* field = m_hud.getGameLayer()) {
        field->saveData();
        field->removeAllSp();
    }
    NativeUtils::exitapp();
    engine::Director::getInstance()->end();
}
