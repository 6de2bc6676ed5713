#include "engine/app/Log.h"
#include "engine/core/Actions.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "state/UserOptions.h"
#include "text/ResourceMap.h"
#include "world/FieldView.h"

namespace {

constexpr float kNightLength = 300;

}  // namespace

void PopupNight::show(bool show) {
    if (!open(show)) return;
    const engine::Vec2 box{592, 412};
    addSprite("ScenePopupAdYN/ad_exit-box.png", box);
    addLabel(ResourceMap::getInstance()->getScenarioDay1Dark(1), 24, {322, 186}, {592, box.y + 26});
    addButton("ScenePopupAdYN/ad_yes-0.png", "ScenePopupAdYN/ad_yes-1.png", {500, box.y - 108},
              [this] { callBackYes(); });
    addButton("ScenePopupAdYN/ad_no-0.png", "ScenePopupAdYN/ad_no-1.png", {684, box.y - 108},
              [this] { m_hud.showAdYnPopup(false); });
}

// The night's elapsed time jumps to its end: the next clock step brings the day. The ad comes
// a second later and nothing waits for it (on the desktop it is only logged).
void PopupNight::callBackYes() {
    m_hud.showAdYnPopup(false);
    engine::logDebug("CLOSE POPUP");
    UserOptions::getInstance()->setPlayTimeDayTime(kNightLength);
    GameUILayer* hud = &m_hud;
    m_hud.runAction(engine::Sequence::create(engine::DelayTime::create(kAdDelay), engine::CallFunc::create([hud] {
        if (FieldView* field = hud->getGameLayer()) field->callBackShowAd(nullptr);
    })));
}
