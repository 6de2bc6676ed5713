#pragma once
// Every player-visible text by group and index, in the device's text language. Most groups are
// property lists under "local/" holding the group in Korean, Japanese and English; the
// soldiers' idle talk is built in. A text that is not there reads as "" (never null). Each file
// is parsed once per text language and kept (the files are assets: they do not change while the
// game runs). Game thread only.
#include <map>
#include <string>
#include <utility>

#include "engine/data/PropertyList.h"

class ResourceMap {
public:
    static constexpr int kCommonMsgSlots = 20;
    // A slot holds at most this many bytes of text (a 100-byte buffer with its terminator).
    static constexpr size_t kCommonMsgMaxBytes = 99;

    static ResourceMap* getInstance();

    // "kLanguageKorean", "kLanguageJapanese" or, on every other device, "kLanguageEnglish".
    std::string getLan() const;

    std::string getPageMent(int i) { return lookUp("local/intro.plist", i); }
    std::string getPageEnding(int i) { return lookUp("local/ending.plist", i); }
    std::string getPageEndingNext(int i) { return lookUp("local/endingNext.plist", i); }
    std::string getTabName(int i) { return lookUp("local/bottom_menu.plist", i); }
    std::string getPauseName(int i) { return lookUp("local/pause_name.plist", i); }
    std::string getMissionName(int i) { return lookUp("local/mission_name.plist", i); }
    std::string getQuestName(int i) { return lookUp("local/quest_name.plist", i); }
    std::string getItemName(int i) { return lookUp("local/item_name.plist", i); }
    std::string getScenarioDay1Sun(int i) { return lookUp("local/scenario_day1_sun.plist", i); }
    std::string getScenarioDay1Dark(int i) { return lookUp("local/scenario_day1_dark.plist", i); }
    std::string getScenarioDay2_12(int i) { return lookUp("local/scenario_day2_12.plist", i); }
    std::string getScenarioCommon1(int i) { return lookUp("local/scenario_common1.plist", i); }
    std::string getScenarioCommon2(int i) { return lookUp("local/scenario_common2.plist", i); }
    std::string getScenarioCommon3(int i) { return lookUp("local/scenario_common3.plist", i); }
    std::string getSaveMsg(int i) { return lookUp("local/save_msg.plist", i); }
    std::string getWarnMsg(int i) { return lookUp("local/warn.plist", i); }
    std::string getExitMsg(int i) { return lookUp("local/exitMsg.plist", i); }
    std::string getPopupFindAwol(int i) { return lookUp("local/popupFindAwol.plist", i); }
    std::string getPopupPassAD(int i) { return lookUp("local/popupPassAd.plist", i); }
    std::string getPopupInit(int i) { return lookUp("local/popupInit.plist", i); }
    std::string getPopupChocoWar(int i) { return lookUp("local/popupChocoWar.plist", i); }
    std::string getPopupFaceBookLike(int i) { return lookUp("local/popupFaceBook.plist", i); }
    std::string getPopupEventNew1(int i) { return lookUp("local/popupEventNew1.plist", i); }
    std::string getPopupRoulette(int i) { return lookUp("local/popupRoulette.plist", i); }
    std::string getPopupSpecialMission(int i) { return lookUp("local/popupSpecialMission.plist", i); }
    std::string getReinForce(int i) { return lookUp("local/reinForce.plist", i); }
    std::string getPluspack(int i) { return lookUp("local/pluspack.plist", i); }
    std::string getTip(int i) { return lookUp("local/tip.plist", i); }
    std::string getPopupDailyBonus(int i) { return lookUp("local/popupDailyBonus.plist", i); }
    // What a button says where the device has no service for it (text/HostMessages.h).
    std::string getHostMsg(int i) { return lookUp("local/hostMsg.plist", i); }
    // Card words: 0-3 soldier numbers, 4-7 tower numbers, 8-18 what items 0-10 do, 19-32 trainings 0-13.
    std::string getCardHelp(int i) { return lookUp("local/card_help.plist", i); }

    // Kept after the first read: slots 0..19, each cut to at most 99 bytes on a character
    // boundary. Other indexes are looked up without keeping them.
    std::string getCommonMsg(int i);
    // Day-event texts: 0 stop work, 1 die, 2 go out, 3 disease; any other type reads as "".
    std::string getEventMsg(int type, int i);
    // Tab 2 quests, 3 missions, 4 items; any other tab has the one fixed name.
    std::string getTabItemName(int tab, int i);
    // One idle-talk line for soldier type `type`, drawn at random; "" where there is none.
    std::string getMent(int type);

    // Test seam: forgets the common messages and the kept files, as at creation.
    void resetForTests();

private:
    ResourceMap() = default;
    std::string lookUp(const std::string& file, int index);

    // (file, text language) -> that language's entries of the file.
    std::map<std::pair<std::string, std::string>, engine::PlistValue> m_groups;

    std::string m_commonMsg[kCommonMsgSlots];
    bool m_bCommonMsgFilled[kCommonMsgSlots] = {};
};
