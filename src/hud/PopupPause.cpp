#include "engine/app/Url.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/store/Store.h"
#include "hud/GameUILayer.h"
#include "hud/GeneralPopups.h"
#include "hud/PopupLinks.h"
#include "platform/NativeUtils.h"
#include "state/UserOptions.h"

namespace {

const char* const kImages[PopupPause::kButtons] = {
    "SceneGameResume/resume_%d.png", "SceneGameResume/save_%d.png", "SceneGameResume/rank_%d.png",
    "SceneGameResume/achi_%d.png",   "SceneGameResume/face_%d.png", nullptr,
    "SceneGameResume/init_%d.png",   "SceneGameResume/tuto_%d.png", "SceneGameResume/reivew_%d.png",
};

std::string imageOf(const char* pattern, int pressed) {
    std::string name = pattern;
    name.replace(name.find("%d"), 2, pressed ? "1" : "0");
    return name;
}

int storedSound() { return engine::Store::getInstance()->getIntegerForKey("sound", 1); }

}  // namespace

engine::Vec2 PopupPause::buttonPosition(int i) {
    return {432 + 160 * static_cast<float>(i % 3), 522 - 162 * static_cast<float>(i / 3)};
}

void PopupPause::show(bool show) {
    if (!open(show)) {
        if (!isUp()) for (auto*& button : m_buttons) button = nullptr;
        return;
    }
    addSprite("SceneGameResume/bg.png", {592, 360});
    for (int i = 0; i < kButtons; ++i) {
        if (i == Sound) {
            m_buttons[i] = addSoundButton();
            continue;
        }
        m_buttons[i] = addButton(imageOf(kImages[i], 0), imageOf(kImages[i], 1), buttonPosition(i), [this, i] { press(i); });
    }
}

engine::MenuItemImage* PopupPause::addSoundButton() {
    const char* pattern = storedSound() >= 1 ? "SceneGameResume/soundon_%d.png" : "SceneGameResume/soundoff_%d.png";
    return addButton(imageOf(pattern, 0), imageOf(pattern, 1), buttonPosition(Sound), [this] { callBackPopupSoundOn(); });
}

void PopupPause::callBackPopupSoundOn() {
    engine::Store* store = engine::Store::getInstance();
    store->setIntegerForKey("sound", storedSound() >= 1 ? 0 : 1);
    store->flush();
    engine::MenuItemImage* old = m_buttons[Sound];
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
        break;
    case Rank:
        playClick();
        if (NativeUtils::isSignedIn()) NativeUtils::showLeaderboards();
        break;
    case Achievements:
        if (NativeUtils::isSignedIn()) NativeUtils::showAchievements();
        break;
    case Social:
        engine::openUrl(PopupLinks::kSocialPage);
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
        engine::openUrl(PopupLinks::kStorePage);
        break;
    default:
        break;
    }
}
