// Draws the day event, item box, prison, hospital and route map popups into PNGs
// (build/tests/popup-shots/<language>-<popup>.png), in English and Korean, to look at.
#include <filesystem>
#include <functional>
#include <memory>

#include "PopupFixture.h"
#include "engine/render/Renderer.h"
#include "world/SpecialSlots.h"

using DayPopupShotsTest = PopupShotFixture;

// Opens each popup of a table in a new scene, once per language, and saves the screen as a picture
// for a person to look at. Each table entry first puts the game state in place that its popup
// displays, then shows the popup. The automatic check is small: the picture must be written and
// must not be tiny. The second test takes one further picture, of the field with the news visitors
// on it.
TEST_F(DayPopupShotsTest, EveryDayPopupKindDraws) {
    using Show = std::function<void(GameUILayer*)>;
    const struct {
        const char* name;
        Show show;
    } popups[] = {
        {"event-stop-work", [](GameUILayer* h) { h->shopEventPopup(true, 0); }},
        {"event-going-out", [](GameUILayer* h) { h->shopEventPopup(true, 2); }},
        {"event-news-biker", [](GameUILayer* h) { h->shopEventPopup(true, 5); }},
        {"item-box", [](GameUILayer* h) { h->showItemBoxPopup(true); }},
        {"prison", [](GameUILayer* h) {
             // The times are in seconds: 1799 is one second short of half an hour and 61 is just
             // over a minute, so the labels show both long and short values.
             SpecialSlots::setType(SpecialSlots::kJail, 0, 1);
             SpecialSlots::setTime(SpecialSlots::kJail, 0, 1799, false);
             SpecialSlots::setType(SpecialSlots::kJail, 7, 3);
             SpecialSlots::setTime(SpecialSlots::kJail, 7, 61, false);
             GameUILayerAccess(*h).showSpecialPopup(true, SpecialSlots::kJail);
         }},
        {"hospital-release-for-stones", [](GameUILayer* h) {
             // Two releases are already counted, so the next is a third one, which is paid in
             // stones. That puts the stone picture on the release button.
             UserOptions::getInstance()->setReturnCnt(2);
             SpecialSlots::setType(SpecialSlots::kHospital, 19, 0);
             SpecialSlots::setTime(SpecialSlots::kHospital, 19, 1200, false);
             GameUILayerAccess(*h).showSpecialPopup(true, SpecialSlots::kHospital);
         }},
        {"route-map-start", [](GameUILayer* h) {
             UserOptions::getInstance()->setMovingSizeCur(0);
             GameUILayerAccess(*h).showPopupMapInfo(true);
         }},
        {"route-map-half", [](GameUILayer* h) {
             // Half of the 400 km route, in metres.
             UserOptions::getInstance()->setMovingSizeCur(200000);
             GameUILayerAccess(*h).showPopupMapInfo(true);
         }},
        {"route-map-end", [](GameUILayer* h) {
             UserOptions::getInstance()->setMovingSizeCur(400000);
             GameUILayerAccess(*h).showPopupMapInfo(true);
         }},
    };
    for (const char* language : {"en", "ko"}) {
        // Set before the scene starts, so that the scene is built in this language.
        engine::setLanguageOverride(language);
        for (const auto& popup : popups) {
            SCOPED_TRACE(std::string(language) + " " + popup.name);
            startScene();
            // Set again after each startScene, before the popup is shown and the frame is stepped.
            engine::Director::getInstance()->setRenderer(m_renderer.get());
            engine::Director::getInstance()->setDrawEnabled(true);
            popup.show(m_hud);
            stepGameFrame(0);
            const std::filesystem::path file = m_shots / (std::string(language) + "-" + popup.name + ".png");
            ASSERT_TRUE(engine::Director::getInstance()->saveScreenshot(file.string()));
            // A nearly blank screen compresses to a very small PNG, so the size tells a drawn
            // scene from an empty one. It says nothing about whether the layout is right.
            EXPECT_GT(std::filesystem::file_size(file), 10000u);
            m_hud->getPopups().closeAll();
        }
    }
}

// The visitors of the news events on the field, a few seconds into their show.
TEST_F(DayPopupShotsTest, TheNewsVisitorsDraw) {
    startScene();
    engine::Director::getInstance()->setRenderer(m_renderer.get());
    engine::Director::getInstance()->setDrawEnabled(true);
    // Kinds 4 to 6 are the news events. They are added straight to the field here, so no popup
    // covers the visitors.
    for (int kind = 4; kind <= 6; ++kind) m_field->addEffectEvent(kind);
    stepSeconds(3);
    const std::filesystem::path file = m_shots / "en-event-visitors.png";
    ASSERT_TRUE(engine::Director::getInstance()->saveScreenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}
