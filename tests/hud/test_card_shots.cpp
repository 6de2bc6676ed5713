// Draws the menu's cards, the reinforcement popup, the free-play boxes and the chocolate race into
// PNGs (build/tests/card-shots/<language>-<screen>.png) in English, Korean and Japanese: drawing each
// must work, and the pictures are there to look at. The race's player pie and the reinforcement
// badges are pictures of their own.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "PopupFixture.h"
#include "hud/ChocoBall.h"
#include "hud/ChocoRace.h"
#include "menu/GameMakeArmorLayer.h"

// Keeps the off-screen renderer and shoot() of the popup shots and changes only the folder the
// pictures go to.
class CardShotsTest : public PopupShotFixture {
protected:
    void SetUp() override {
        PopupShotFixture::SetUp();
        // The base SetUp must run first, since it sets m_shots: from tests/popup-shots the parent
        // is tests, which gives tests/card-shots.
        m_shots = m_shots.parent_path() / "card-shots";
        std::filesystem::create_directories(m_shots);
    }
    // Reads the file unchanged, in binary mode. One that cannot be opened yields an empty string,
    // so two missing pictures count as equal and fail the comparisons below.
    static std::string bytesOf(const std::string& picture) {
        std::ifstream in(std::filesystem::path(FROSTDIG_ASSET_DIR) / picture, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Twelve screens in three languages give 36 pictures, each from a scene started anew.
TEST_F(CardShotsTest, CardsPopupAndRaceDrawInEveryLanguage) {
    const struct {
        const char* name;
        std::function<void(GameUILayer*, GameMakeArmorLayer*)> show;
        // Entries that leave this out are shot without playing on; only "race-under-way" sets it,
        // to 40.
        int frames = 0;  // played before the shot
    } screens[] = {
        {"soldiers", [](GameUILayer*, GameMakeArmorLayer* m) { m->setChangeTab(0); }},
        {"soldiers-more", [](GameUILayer*, GameMakeArmorLayer* m) {
             m->setChangeTab(0);
             // Shifts the card strip left by 11 steps of 168, to x = -1848, to bring later cards
             // into view. It follows the tab change so that this position is the one drawn.
             m->setPositionX(-168 * 11);
         }},
        {"towers", [](GameUILayer*, GameMakeArmorLayer* m) {
             // The level and refill time are stored before the tab change, so the cards are shown
             // with them.
             UserOptions::getInstance()->setTowerLv(1, 2);
             UserOptions::getInstance()->setTowerFuelRefillTime(1, 600);
             m->setChangeTab(1);
         }},
        {"quests", [](GameUILayer*, GameMakeArmorLayer* m) { m->setChangeTab(2); }},
        {"training", [](GameUILayer*, GameMakeArmorLayer* m) { m->setChangeTab(3); }},
        {"training-more", [](GameUILayer*, GameMakeArmorLayer* m) {
             m->setChangeTab(3);
             m->setPositionX(-168 * 7);
         }},
        {"items", [](GameUILayer*, GameMakeArmorLayer* m) {
             UserOptions::getInstance()->setShopContinueTime(2, 900);
             m->setChangeTab(4);
         }},
        {"items-more", [](GameUILayer*, GameMakeArmorLayer* m) {
             m->setChangeTab(4);
             m->setPositionX(-168 * 5);
         }},
        {"free-play", [](GameUILayer*, GameMakeArmorLayer* m) { m->setChangeTab(5); }},
        {"reinforce", [](GameUILayer* h, GameMakeArmorLayer*) { h->showPopupReinforce(true); }},
        {"race", [](GameUILayer* h, GameMakeArmorLayer*) {
             UserOptions::getInstance()->setChoco(10);
             h->showPopupBonusChoco(true);
         }},
        {"race-under-way", [](GameUILayer* h, GameMakeArmorLayer*) {
             UserOptions::getInstance()->setChoco(10);
             h->showPopupBonusChoco(true);
             GameUILayerAccess(*h).callBackPopupBonusChocoStart();
         }, 40},
    };
    for (const char* language : {"en", "ko", "ja"}) {
        engine::setLanguageOverride(language);
        // The reset follows the override and precedes the scene, so that no text of the previous
        // language is carried into the new pictures.
        ResourceMap::getInstance()->resetForTests();
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(language) + " " + s.name);
            startDrawnScene();
            s.show(m_hud, m_menu);
            stepFrames(s.frames);
            shoot(std::string(language) + "-" + s.name);
            // Closes what this screen opened before the next pass replaces the scene and m_hud.
            m_hud->getPopups().closeAll();
        }
    }
}

TEST_F(CardShotsTest, ThePlayersPieAndEachReinforcementHaveAPictureOfTheirOwn) {
    std::set<std::string> badges;
    for (int i = 0; i < 6; ++i) {
        badges.insert(bytesOf("SceneGameReinforce/reinforceBtn" + std::to_string(i) + ".png"));
    }
    // The set drops duplicates, so six entries remain only if no two badges have the same bytes.
    EXPECT_EQ(badges.size(), 6u);
    EXPECT_NE(bytesOf("SceneGameBonusChoco/bonus_choco_pie_player.png"),
              bytesOf("SceneGameBonusChoco/bonus_choco_pie0.png"));

    options()->setChoco(10);
    startScene();
    m_hud->showPopupBonusChoco(true);
    const ChocoRace& race = hud().getChocoRace();
    for (int lane = 0; lane < choco::kLanes; ++lane) {
        SCOPED_TRACE(lane);
        // Needed because shows() returns false for a null node: a missing pie in another lane
        // would otherwise pass the check below.
        ASSERT_NE(race.getPie(lane), nullptr);
        // Checks both directions: the player's lane must have the player picture and the other
        // lanes must not.
        EXPECT_EQ(shows(race.getPie(lane), "SceneGameBonusChoco/bonus_choco_pie_player.png"),
                  lane == choco::kPlayerLane);
    }
}
