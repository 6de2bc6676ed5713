/*
 * Shows the save box picture with the save message laid over its centre, and adds no button.
 */
#include "hud/GeneralPopups.h"
#include "text/ResourceMap.h"

namespace {

constexpr int kSaveZ = 200;

}  // namespace

void PopupSave::show(bool show) {
    if (!open(show)) return;
    const engine::Vec2 box{592, 360};
    addSprite("SceneGamePopup/savebox.png", box, kSaveZ);
    addLabel(ResourceMap::getInstance()->getSaveMsg(0), 19, {280, 140}, box, kSaveZ);
}
