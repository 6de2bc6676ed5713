/*
 * Runs the title screen: it starts the music, pays the day's bonus, offers the share reward and
 * waits for a touch that starts the game. The popups share one HudPopups record, which tells the
 * touch and Escape handlers whether something is up. Rewards go through addReward(), which picks
 * the stored or the loaded balances by m_bSceneChange. startGame() loads the player state and sets
 * that flag together, so the two must stay in step. Leaving the screen stops the updates and frees
 * the cached pictures that nothing uses.
 */
#include "scenes/SceneMainTitle.h"

#include <cstdlib>

#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Url.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/store/Store.h"
#include "platform/HostEvents.h"
#include "platform/NativeUtils.h"
#include "scenes/SceneCaches.h"
#include "scenes/SceneIntro.h"
#include "state/SoundSetting.h"
#include "state/UserOptions.h"
#include "text/HostMessages.h"
#include "text/ResourceMap.h"
#include "state/DayStamp.h"
#include "world/GameLayer.h"
#include "text/GameFont.h"

namespace {

constexpr int kZBack = 0, kZTitle = 110, kZButtons = 121, kZBonus = 121, kZMessage = 200;
// Must match the files sound/backmusic_0.mp3 to sound/backmusic_8.mp3: a track is picked by a
// random number below this count.
constexpr int kMusicTracks = 9;

engine::Store* store() { return engine::Store::getInstance(); }

const char* const kSharePicture = "imageNameToSave.png";

// A folder as the player reads it: the home folder as "~".
std::string shownFolder(const std::string& folder) {
    const char* home = std::getenv("HOME");
    // The slash at the end keeps a longer name from matching: with HOME as /home/user,
    // "/home/user/game/" becomes "~/game/", while "/home/user2/" stays as it is. An unset or empty
    // HOME gives an empty prefix, and the folder is returned whole.
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    if (prefix.size() > 1 && folder.compare(0, prefix.size(), prefix) == 0) return "~/" + folder.substr(prefix.size());
    return folder;
}
float winWidth() { return engine::Director::getInstance()->getWinSize().width; }

// Languages without a picture of their own get the English title.
const char* titlePicture(engine::Language language) {
    switch (language) {
    case engine::Language::Chinese: return "SceneMainTitle/title-cn.png";
    case engine::Language::German: return "SceneMainTitle/title-gr.png";
    case engine::Language::Korean: return "SceneMainTitle/title-kr.png";
    case engine::Language::Japanese: return "SceneMainTitle/title-jp.png";
    default: return "SceneMainTitle/title-en.png";
    }
}

// The texts promise 30 pies, so they must change together with kShareChoco, which is the amount
// paid.
const char* shareText(engine::Language language) {
    switch (language) {
    case engine::Language::Korean: return "친구에게 추천해주세요.\n초코빵 30개 지급.";
    case engine::Language::Chinese: return "请推荐给朋友。\n巧克力派30个免费的。";
    case engine::Language::Japanese: return "友達に推薦してください。\nチョコレートパイ30個の無料支給。";
    default: return "   Recommend this game to your friends\n\nwith getting free 30 chocolate pie";
    }
}

// The parent holds the sprite, and the plain pointer returned is good only while the sprite stays
// its child. A picture that cannot be loaded gives nullptr and adds nothing.
engine::Sprite* addSprite(engine::Node* parent, const char* file, engine::Vec2 at, int z) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite.get();
}

// Buttons are children of the layer, so their callbacks hold it by a plain pointer: a counted one
// would keep the layer alive through its own child.
engine::Menu* addButton(engine::Node* parent, const char* normal, const char* pressed, engine::Vec2 at, int z,
                        engine::MenuItem::Callback action) {
    auto item = engine::MenuItemImage::create(normal, pressed, std::move(action));
    if (!item) return nullptr;
    item->setPosition(at);
    engine::Ptr<engine::Menu> menu = engine::Menu::create({item});
    // With the menu at the origin, the item's position is in the parent's coordinates.
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu.get();
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, engine::Size box, engine::Vec2 at,
                        int z) {
    engine::Ptr<engine::Label> label =
        engine::Label::create(text, kGameFont, size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, z);
    return label.get();
}

}  // namespace

engine::Ptr<engine::Scene> SceneMainTitle::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (engine::Ptr<SceneMainTitle> layer = create()) scene->addChild(layer);
    return scene;
}

engine::Ptr<SceneMainTitle> SceneMainTitle::create() {
    engine::Ptr<SceneMainTitle> layer = engine::adopt(new SceneMainTitle());
    return layer->init() ? layer : nullptr;
}

SceneMainTitle::~SceneMainTitle() { engine::logDebug("====== ~SceneMainTitle()"); }

bool SceneMainTitle::init() {
    if (!engine::Layer::init()) return false;
    UserOptions* options = UserOptions::getInstance();
    options->setShowExit(false);
    setTouchEnabled(true);

    const engine::Language language = engine::currentLanguage();
    addSprite(this, "SceneMainTitle/maintitle_bg.png", {winWidth() / 2, 360}, kZBack);
    addSprite(this, titlePicture(language), {winWidth() / 2, 368}, kZTitle);

    // With the sound setting off, the music is neither stopped nor started here.
    if (isSoundOn()) {
        engine::AudioEngine::getInstance()->stopBackgroundMusic();
        playGameMusic("sound/backmusic_" + std::to_string(engine::randomBelow(kMusicTracks)) + ".mp3", true);
    }

    engine::logDebug("==== ADNROID KEY %s", engine::redacted(options->getAndroidKey()).c_str());
    sendGameStart();
    payDailyBonus();
    // The offer is made only until callBackRecommand() has stored 1 under this key.
    if (store()->getIntegerForKey("recommand", 0) < 1) addShareOffer();
    if (language == engine::Language::Korean) initCuponUI();
    options->setRunEnough(true);
    scheduleUpdate();
    return true;
}

void SceneMainTitle::update(float) {
    // The order matters: Escape is taken first, even during a scene change, so that it does not
    // wait for later. An open popup then gets the chance to answer it, and the quit question
    // appears only when none did.
    if (!HostEvents::takeEscape() || m_bSceneChange || m_popups.answerBackKey()) return;
    showExitPopup(true);
}

void SceneMainTitle::showExitPopup(bool show) {
    if (!show) {
        m_exitPopup.hide();
        return;
    }
    // The question is not put on top of another popup, and nothing is added when openPopup()
    // refuses.
    if (isPopupShowing() || !m_exitPopup.openPopup()) return;
    const engine::Vec2 box{592, 360};
    m_exitPopup.addSprite("SceneGamePopup/exit-box.png", box, kZMessage);
    m_exitPopup.setMenuZ(kZMessage);
    m_exitPopup.addLabel(ResourceMap::getInstance()->getHostMsg(HostMsg::QuitQuestion), 24, {322, 150},
                         {592, box.y + 26}, kZMessage);
    m_exitPopup.addButton("SceneGamePopup/exit_yes-0.png", "SceneGamePopup/exit_yes-1.png", {502, box.y - 79},
                          [] { NativeUtils::exitapp(); });
    m_exitPopup.addButton("SceneGamePopup/exit_no-0.png", "SceneGamePopup/exit_no-1.png", {682, box.y - 79}, [this] {
        playClickSound();
        showExitPopup(false);
    });
}

// Pays once for each day key, and only when "saved" in the store is above 0. The key is compared
// for being different, not later, so a clock set back to another day also counts as a new day.
void SceneMainTitle::payDailyBonus() {
    if (store()->getIntegerForKey("saved", 0) <= 0) return;
    const int today = currentDayStamp().dayKey;
    engine::logDebug("==== TODAY %d", today);
    if (today == store()->getIntegerForKey("dailyBonus", 0)) return;
    // The day is noted before the reward is added, so a second title screen on the same day finds
    // it and pays nothing.
    UserOptions::getInstance()->setStoredInteger("dailyBonus", today);
    addReward(0, kDailyBonusChoco, 0);
    showBonusPopup(true);
}

void SceneMainTitle::addShareOffer() {
    const engine::Language language = engine::currentLanguage();
    const engine::Vec2 at(175, 676);
    m_menuShare = addButton(this, "SceneGamePlusPack/fri_0.png", "SceneGamePlusPack/fri_1.png", at, kZButtons,
                            [this](engine::Node* sender) { callBackRecommand(sender); });
    const float size = language == engine::Language::English ? 12.0f : 18.0f;
    // The offer's text stands beside the button's picture, not over it.
    const engine::Size box(376, 110);
    // Used when the button or its item is missing. With 40, the text's centre is 175 + 40 + 8 +
    // 188 = 411, so its box runs from x 223 to 599 and begins 8 to the right of the picture's
    // edge.
    float iconHalf = 40;
    if (m_menuShare && !m_menuShare->getChildren().empty())
        iconHalf = m_menuShare->getChildren().front()->getContentSize().width / 2;
    m_lbShare = addLabel(this, shareText(language), size, box, {at.x + iconHalf + 8 + box.width / 2, at.y}, kZButtons);
    if (m_lbShare) m_lbShare->setColor({20, 40, 80});  // dark ink on the pale sky
}

void SceneMainTitle::onExit() {
    // Without updates, an Escape pressed after the title has left no longer reaches its popups.
    unscheduleUpdate();
    engine::Layer::onExit();
    engine::logDebug("====== SceneMainTitle onExit");
    purgeSceneCaches();
    setTouchEnabled(false);
}

void SceneMainTitle::onTouchesBegan(const engine::TouchSet& touches) {
    engine::logDebug("=== TOUCH");
    // A tap outside the coupon box only closes the popup and is used up, so it does not start the
    // game as well. A tap inside goes on to the next check, which ignores it because a popup is
    // up. Only the first touch of the set is looked at.
    if (m_cuponPopup.isUp() && !touches.empty() && m_spCuponBox &&
        !m_spCuponBox->boundingBox().containsPoint(touches.front()->getLocation())) {
        callBackCloseCupon();
        return;
    }
    if (isPopupShowing() || m_bSceneChange) return;
    startGame();
}

void SceneMainTitle::startGame() {
    // Loaded before the next scene is built, since the field works on the loaded state. From here
    // on addReward() must change that state, which is what m_bSceneChange tells it.
    UserOptions::getInstance()->loadData();
    m_bSceneChange = true;
    engine::logDebug("====== SCENE CHANGE SceneMainTitle");
    engine::Ptr<engine::Scene> next;
    // Only the first start goes through the story pages. The key is stored before they are shown,
    // so leaving them halfway does not bring them back next time.
    if (store()->getIntegerForKey("show_intro", 0) == 0) {
        UserOptions::getInstance()->setStoredInteger("show_intro", 1);
        next = SceneIntro::scene();
    } else {
        next = GameLayer::scene();
    }
    playClickSound();
    if (!next) {
        engine::log(engine::LogLevel::Error, "=== title: the next scene could not be built");
        return;
    }
    engine::Director::getInstance()->replaceScene(next, kFadeSeconds);
}

void SceneMainTitle::addReward(double coin, double choco, double stone) {
    UserOptions* options = UserOptions::getInstance();
    // Once loadData() has run, an amount added only to the store would be missing from the
    // balances in play, so it is granted to the loaded state and saved. Before that, nothing is
    // loaded and each amount other than zero is added to the stored balance.
    if (m_bSceneChange) {
        options->grant(Currency::Coin, coin);
        options->grant(Currency::Choco, choco);
        options->grant(Currency::Stone, stone);
        options->saveData();
        return;
    }
    if (coin != 0) options->setLoadAndAddCoin(coin);
    if (choco != 0) options->setLoadAndAddChoco(choco);
    if (stone != 0) options->setLoadAndAddStone(stone);
}

void SceneMainTitle::callBackRecommand(engine::Node*) {
    playClickSound();
    // The button goes first, so the reward cannot be claimed by a second press, and the stored 1
    // keeps init() from offering it again. The pies are paid before the picture is shared and do
    // not depend on how the sharing ends.
    engine::removeAndForget(m_menuShare);
    engine::removeAndForget(m_lbShare);
    UserOptions::getInstance()->setStoredInteger("recommand", 1);
    addReward(0, kShareChoco, 0);
    const std::string folder = engine::writablePath();
    engine::Director::getInstance()->saveScreenshot(folder + kSharePicture);
    // The desktop has no system share: the picture stays where it was saved, and the message says where.
    if (!NativeUtils::isDesktop()) {
        NativeUtils::shareGame();
        return;
    }
    showMsgPopup(true, HostMsg::withText(HostMsg::PictureSaved, shownFolder(folder) + "\n" + kSharePicture));
}

// ---- popups --------------------------------------------------------------------------------

void SceneMainTitle::showMsgPopup(bool show, const std::string& text) {
    if (!show) {
        m_msgPopup.hide();
        // The label belongs to the popup that was just hidden; clearing the pointer makes
        // getMsgText() return an empty string instead of reading a removed node.
        m_lbMsg = nullptr;
        return;
    }
    // A message asked for while another popup is up is dropped, not kept for later.
    if (isPopupShowing() || !m_msgPopup.openPopup()) return;
    m_msgPopup.addSprite("SceneGamePopup/event_box1.png", {592, 360}, kZMessage);
    m_msgPopup.setMenuZ(kZMessage);
    m_msgPopup.addButton("SceneGamePopup/event_ok-1.png", "SceneGamePopup/event_ok-2.png", {856, 360},
                         [this] { callBackCloseMsgPopup(nullptr); });
    // The text is moved 15 to the left of the box's centre: it covers x 347 to 807 and leaves the
    // right side to the OK button at 856.
    m_lbMsg = m_msgPopup.addLabel(text, 19, {460, 140}, {592 - 15, 360}, kZMessage);
}

std::string SceneMainTitle::getMsgText() const { return m_lbMsg ? m_lbMsg->getString() : std::string(); }

void SceneMainTitle::callBackCloseMsgPopup(engine::Node*) {
    playClickSound();
    showMsgPopup(false, "");
}

void SceneMainTitle::showBonusPopup(bool show) {
    if (!show) {
        m_bonusPopup.hide();
        return;
    }
    // Tests only this popup, where the message and the quit question give way to whichever popup
    // is up; openPopup() can still refuse.
    if (m_bonusPopup.isUp() || !m_bonusPopup.openPopup()) return;
    // The parts are placed from this centre line: the icon at 438, the text at 306 and the close
    // button at 228.
    const float y = 362;
    m_bonusPopup.addSprite("SceneGameReviewBonus/review_b_box.png", {592, y}, kZBonus);
    m_bonusPopup.addSprite("SceneGameReviewBonus/review_b_cpicon.png", {592, y + 76}, kZBonus);
    m_bonusPopup.setMenuZ(kZBonus);
    m_bonusPopup.addButton("SceneGamePopup/close0.png", "SceneGamePopup/close1.png", {592, y - 134},
                           [this] { callBackPopupExit(nullptr); });
    m_bonusPopup.addLabel(ResourceMap::getInstance()->getPopupDailyBonus(0), 18, {376, 110}, {592, y - 56}, kZBonus);
}

void SceneMainTitle::callBackPopupExit(engine::Node*) {
    playClickSound();
    showBonusPopup(false);
}
