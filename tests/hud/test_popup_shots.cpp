// Draws every popup kind of the HUD into a PNG (build/tests/popup-shots/<language>-<popup>.png),
// in English, Korean and Japanese: drawing each one must work, and the pictures are there to look at.
#include <filesystem>
#include <fstream>
#include <memory>

#include "HudPopupKinds.h"
#include "PopupFixture.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"

using PopupShotsTest = PopupShotFixture;

TEST_F(PopupShotsTest, EveryPopupKindDraws) {
    for (const char* language : {"en", "ko", "ja"}) {
        engine::setLanguageOverride(language);
        ResourceMap::getInstance()->resetForTests();  // the kept messages are those of one language
        for (const HudPopupKind& p : hudPopupKinds()) {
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
