/*
 * Shows the pause menu as a grid three buttons wide. Sound has a callback of its own, because its
 * picture follows the stored setting; the other buttons share press(), told apart by their index.
 * Some choices close the menu and go on to another popup or the tutorial, while rankings,
 * achievements and web pages leave it open.
 */
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/store/Store.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "hud/HostAnswers.h"
#include "hud/PopupLinks.h"
#include "state/UserOptions.h"
#include "text/HostMessages.h"
#include "text/ResourceMap.h"

namespace {

// Each button's pictures are "<name>0.png" (normal) and "<name>1.png" (pressed).
const char* const kImages[PopupPause::kButtons] = {
    "SceneGameResume/resume_", "SceneGameResume/save_", "SceneGameResume/rank_",
    "SceneGameResume/achi_",   "SceneGameResume/face_", nullptr,
    "SceneGameResume/init_",   "SceneGameResume/tuto_", "SceneGameResume/reivew_",
};

std::string imageOf(const char* name, int pressed) { return std::string(name) + (pressed ? "1.png" : "0.png"); }

// With nothing stored yet, the sound counts as on.
int storedSound() { return engine::Store::getInstance()->getIntegerForKey("sound", 1); }

}  // namespace

engine::Vec2 PopupPause::buttonPosition(int i) {
    // Index 5, for example, is column 2 of row 1: x = 432 + 320 = 752, y = 522 - 162 = 360. The
    // integer division picks the row, so it must happen before the cast.
    return {432 + 160 * static_cast<float>(i % 3), 522 - 162 * static_cast<float>(i / 3)};
}

void PopupPause::show(bool show) {
    if (!open(show)) return;
    addSprite("SceneGameResume/bg.png", {592, 360});
    for (int i = 0; i < kButtons; ++i) {
        // The sound button has no name in kImages, and building a std::string from its nullptr
        // would be undefined.
        if (i == Sound) {
            m_buttons[i] = addSoundButton();
            continue;
        }
        m_buttons[i] = addButton(imageOf(kImages[i], 0), imageOf(kImages[i], 1), buttonPosition(i), [this, i] { press(i); });
    }
}

void PopupPause::onHidden() {
    for (auto*& button : m_buttons) button = nullptr;
}

engine::MenuItemImage* PopupPause::addSoundButton() {
    const char* name = storedSound() >= 1 ? "SceneGameResume/soundon_" : "SceneGameResume/soundoff_";
    return addButton(imageOf(name, 0), imageOf(name, 1), buttonPosition(Sound), [this] { callBackPopupSoundOn(); });
}

void PopupPause::callBackPopupSoundOn() {
    // Stored first, because addSoundButton reads the setting back to choose the picture.
    UserOptions::getInstance()->setStoredInteger("sound", storedSound() >= 1 ? 0 : 1);
    engine::MenuItemImage* old = m_buttons[Sound];
    // Without a button or menu the setting has still changed, and there is nothing to redraw.
    if (!old || !getMenu()) return;
    old->removeFromParent(true);
    m_buttons[Sound] = addSoundButton();
}

void PopupPause::press(int i) {
    switch (i) {
    case Resume:
        m_hud.showResumePopup(false);
        playClick();
        break;
    case Save:
        playClick();
        m_hud.showResumePopup(false);
        m_hud.showSavePopup(true);
        UserOptions::getInstance()->setStartSave(true);
        // The next frame saves, before anything else it does.
        m_hud.showMessagePopup(true, ResourceMap::getInstance()->getHostMsg(HostMsg::GameSaved));
        break;
    case Rank:
        playClick();
        HostAnswers::showLeaderboards(m_hud);
        break;
    case Achievements:
        HostAnswers::showAchievements(m_hud);
        break;
    case Social:
        HostAnswers::openPage(m_hud, PopupLinks::kSocialPage);
        break;
    case StartOver:
        playClick();
        m_hud.showResumePopup(false);
        m_hud.showPopupInit(true);
        break;
    case Tutorial:
        playClick();
        m_hud.showResumePopup(false);
        m_hud.setScenarioDay1Sun();
        break;
    case Review:
        playClick();
        HostAnswers::openPage(m_hud, PopupLinks::kStorePage);
        break;
    default:
        break;
    }
}
