// Draws every popup kind of the HUD into a PNG (build/tests/popup-shots/<language>-<popup>.png),
// in English, Korean and Japanese: drawing each one must work, and the pictures are there to look at.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "PopupFixture.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"

class PopupShotsTest : public PopupShotFixture {
protected:
    void startDrawnScene() {
        startScene();
        engine::Director::getInstance()->setRenderer(m_renderer.get());
        engine::Director::getInstance()->setDrawEnabled(true);
    }
    void shoot(const std::string& name) {
        stepGameFrame(0);
        const std::filesystem::path file = m_shots / (name + ".png");
        ASSERT_TRUE(engine::Director::getInstance()->saveScreenshot(file.string())) << name;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << name;
    }
};

TEST_F(PopupShotsTest, EveryPopupKindDraws) {
    const struct {
        const char* name;
        std::function<void(GameUILayer*, GameMakeArmorLayer*)> show;
    } popups[] = {
        {"message", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showMessagePopup(true, ResourceMap::getInstance()->getScenarioDay2_12(21));
         }},
        {"message-title", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showMessagePopupWithPosAndTitle(true, ResourceMap::getInstance()->getTabName(0),
                                                ResourceMap::getInstance()->getTip(3), {592, 456});
         }},
        {"warning", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showWarnPopup(true, ResourceMap::getInstance()->getEventMsg(0, 5));
         }},
        {"notice", [](GameUILayer* h, GameMakeArmorLayer*) { h->showNoticePopup(true, "+440"); }},
        {"save", [](GameUILayer* h, GameMakeArmorLayer*) { h->showSavePopup(true); }},
        {"exit", [](GameUILayer* h, GameMakeArmorLayer*) { h->showExitYnPopup(true); }},
        {"night", [](GameUILayer* h, GameMakeArmorLayer*) { h->showAdYnPopup(true); }},
        {"pause", [](GameUILayer* h, GameMakeArmorLayer*) { h->showResumePopup(true); }},
        {"review", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupFaceBookLike(true, 1); }},
        {"social", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupFaceBookLike(true, 0); }},
        {"start-over", [](GameUILayer* h, GameMakeArmorLayer*) { GameUILayerAccess(*h).showPopupInit(true); }},
        {"revive", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupRelife(true); }},
        {"tip", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupTip(true); }},
        {"other-game", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupDownGame(true); }},
        {"plus-pack-owned", [](GameUILayer* h, GameMakeArmorLayer* m) {
             m->setBuyItem(7);
             h->showPopupPlusPack(true);
         }},
        {"plus-pack-page2", [](GameUILayer* h, GameMakeArmorLayer*) {
             h->showPopupPlusPack(true);
             const_cast<PopupPlusPack&>(GameUILayerAccess(*h).getPlusPack()).callBackPopupPlusPackRight();
         }},
        {"reinforce", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupReinforce(true); }},
    };
    for (const char* language : {"en", "ko", "ja"}) {
        engine::setLanguageOverride(language);
        ResourceMap::getInstance()->resetForTests();  // the kept messages are those of one language
        for (const auto& p : popups) {
            SCOPED_TRACE(std::string(language) + " " + p.name);
            startDrawnScene();
            p.show(m_hud, m_menu);
            bool up = false;
            for (int f = 0; f < HudPopups::kFlagCount; ++f) up = up || hud().getPopup(static_cast<HudPopups::Flag>(f));
            ASSERT_TRUE(up);
            shoot(std::string(language) + "-" + p.name);
            m_hud->getPopups().closeAll();
        }
    }
}

TEST_F(PopupShotsTest, TheStoreNoticesDraw) {
    // A damaged save beside its backup, in English.
    options()->setRunEnough(true);
    options()->saveData();
    ASSERT_TRUE(engine::Store::getInstance()->refreshBackup());
    engine::Store::closeInstance();
    std::ofstream(m_folder->file("frostdig.db"), std::ios::binary | std::ios::trunc) << std::string(8192, 'Z');
    std::filesystem::remove(m_folder->file("frostdig.db-wal"));
    options()->resetForTests();
    options()->loadData();
    startDrawnScene();
    ASSERT_NE(hud().getNotes().getTitle(), nullptr);
    shoot("en-store-restored");

    // A folder that cannot be written, in Korean.
    engine::setLanguageOverride("ko");
    ResourceMap::getInstance()->resetForTests();
    const std::string occupied = m_folder->file("occupied");
    std::ofstream(occupied) << "a file where the data folder should be";
    engine::Store::closeInstance();
    engine::Store::setDataDir(occupied + "/frostdig");
    options()->resetForTests();
    options()->loadData();
    startDrawnScene();
    ASSERT_NE(hud().getNotes().getTitle(), nullptr);
    shoot("ko-store-memory-only");
}
