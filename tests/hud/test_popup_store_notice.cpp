// A store that is not sound tells the player once, in the device's language, with its folder.
#include <filesystem>
#include <fstream>

#include "PopupFixture.h"
#include "engine/render/Label.h"
#include "engine/store/Store.h"

// Brings the store into each of its unsound conditions by tampering with the files on disk, then
// starts a scene and reads the notice it puts up. The order matters: the store is closed before
// its files are touched, and the options are reset and loaded again so that their values come from
// what the store could recover. Each test asserts the store's condition first, so a failure there
// is not mistaken for a wrong notice.
class StoreNoticeTest : public PopupFixture {
protected:
    // Leaves a save with a backup, then damages the save itself.
    void damageTheSaveBesideItsBackup() {
        // A recognisable amount: finding 2500 after the reload proves that it came from the
        // backup.
        options()->setCoin(2500);
        options()->setRunEnough(true);
        options()->saveData();
        ASSERT_TRUE(engine::Store::getInstance()->refreshBackup());
        engine::Store::closeInstance();
        const std::string file = m_folder->file("frostdig.db");
        // The temporary stream is closed at the end of the statement, so the 8192 bytes are on
        // file before the store opens it again.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'Z');
        // The write-ahead log and its index go too, so that nothing of the old database is left
        // beside the damaged file.
        std::filesystem::remove(file + "-wal");
        std::filesystem::remove(file + "-shm");
        options()->resetForTests();
        options()->loadData();
    }
    // An absent notice reads as an empty text, so tests can compare without checking for null.
    std::string noticeText() const {
        return hud().getNotes().getText() ? hud().getNotes().getText()->getString() : "";
    }
    std::string noticeTitle() const {
        return hud().getNotes().getTitle() ? hud().getNotes().getTitle()->getString() : "";
    }
};

TEST_F(StoreNoticeTest, ASaveRestoredFromTheBackupIsToldOnceWithItsFolder) {
    damageTheSaveBesideItsBackup();
    ASSERT_EQ(engine::Store::getInstance()->condition(), engine::StoreCondition::RestoredFromBackup);
    EXPECT_EQ(options()->getCoin(), 2500);
    startScene();
    EXPECT_EQ(noticeTitle(), "Save restored");
    EXPECT_NE(noticeText().find(m_folder->path()), std::string::npos) << noticeText();
    EXPECT_TRUE(m_hud->getPopupShowing());
    m_touch.tap({592, 375});
    EXPECT_FALSE(m_hud->getPopupShowing());
    // A new game scene on the same store does not tell it again.
    startScene();
    // The store was not reopened in between, so its condition is unchanged and only the telling is
    // used up.
    EXPECT_EQ(noticeText(), "");
}

TEST_F(StoreNoticeTest, ADamagedSaveWithoutABackupIsSetAsideAndTold) {
    engine::setLanguageOverride("ja");
    engine::Store::closeInstance();
    // Without the backup there is nothing to restore from; removing a file that does not exist is
    // no error.
    std::filesystem::remove(m_folder->file("frostdig.db.bak"));
    std::ofstream(m_folder->file("frostdig.db"), std::ios::binary | std::ios::trunc) << std::string(8192, 'Z');
    std::filesystem::remove(m_folder->file("frostdig.db-wal"));
    options()->resetForTests();
    options()->loadData();
    ASSERT_EQ(engine::Store::getInstance()->condition(), engine::StoreCondition::DamagedMovedAside);
    startScene();
    EXPECT_EQ(noticeTitle(), "セーブが壊れています");
    EXPECT_NE(noticeText().find(m_folder->path()), std::string::npos) << noticeText();
}

TEST_F(StoreNoticeTest, AFolderThatCannotBeWrittenIsToldInThePlayersLanguage) {
    engine::setLanguageOverride("ko");
    const std::string occupied = m_folder->file("occupied");
    std::ofstream(occupied) << "a file where the data folder should be";
    engine::Store::closeInstance();
    // A folder cannot be created beneath a regular file, whatever the user's permissions, so this
    // fails on every machine.
    engine::Store::setDataDir(occupied + "/frostdig");
    options()->resetForTests();
    options()->loadData();
    ASSERT_EQ(engine::Store::getInstance()->condition(), engine::StoreCondition::MemoryOnly);
    startScene();
    EXPECT_EQ(noticeTitle(), "저장할 수 없음");
    EXPECT_NE(noticeText().find(occupied + "/frostdig"), std::string::npos) << noticeText();
}

TEST_F(StoreNoticeTest, ASoundStoreSaysNothing) {
    startScene();
    EXPECT_FALSE(m_hud->getPopupShowing());
    EXPECT_EQ(noticeText(), "");
}
