/*
 * Looks texts up by file, text language and index, parsing a property list on first use and
 * answering later calls from m_groups. The common messages have a second store of shortened
 * copies, while idle talk bypasses the files and comes from idleTalkFor.
 */
#include "text/ResourceMap.h"

#include <iterator>

#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/data/PropertyList.h"
#include "text/IdleTalk.h"
#include "text/Utf8Cut.h"

namespace {

// The position is the event type: getEventMsg(2, i) reads event_goOut, so the order must not
// change.
constexpr const char* kEventFiles[] = {
    "local/event_stopWork.plist",
    "local/event_die.plist",
    "local/event_goOut.plist",
    "local/event_disease.plist",
};

}  // namespace

ResourceMap* ResourceMap::getInstance() {
    // Never deleted, so the pointer stays valid until the program ends.
    static ResourceMap* instance = new ResourceMap();
    return instance;
}

std::string ResourceMap::getLan() const {
    switch (engine::currentLanguage()) {
    case engine::Language::Korean: return "kLanguageKorean";
    case engine::Language::Japanese: return "kLanguageJapanese";
    default: return "kLanguageEnglish";
    }
}

std::string ResourceMap::lookUp(const std::string& file, int index) {
    const std::string lan = getLan();
    // The language is part of the key, so if it changes, the new group is loaded beside the old
    // one.
    auto group = m_groups.find({file, lan});
    if (group == m_groups.end()) group = m_groups.emplace(std::pair(file, lan), engine::loadPlistFile(file)[lan]).first;
    return group->second[std::to_string(index)].asString();
}

std::string ResourceMap::getCommonMsg(int i) {
    if (i < 0 || i >= kCommonMsgSlots) return lookUp("local/commonMsg.plist", i);
    // The flag, not the text, marks a slot as read, so an empty message is not looked up again.
    if (!m_bCommonMsgFilled[i]) {
        m_commonMsg[i] = utf8Prefix(lookUp("local/commonMsg.plist", i), kCommonMsgMaxBytes);
        m_bCommonMsgFilled[i] = true;
    }
    return m_commonMsg[i];
}

std::string ResourceMap::getEventMsg(int type, int i) {
    engine::logDebug("=== GET EVENT %d, %d ", type, i);
    if (type < 0 || type >= static_cast<int>(std::size(kEventFiles))) return "";
    return lookUp(kEventFiles[type], i);
}

std::string ResourceMap::getTabItemName(int tab, int i) {
    switch (tab) {
    case 2: return getQuestName(i);
    case 3: return getMissionName(i);
    case 4: return getItemName(i);
    default: return "아몰라신병";
    }
}

std::string ResourceMap::getMent(int type) {
    const IdleTalkList talk = idleTalkFor(engine::currentLanguage(), type);
    // Has to come before the draw, as an empty list has no line to index.
    if (talk.count == 0) return "";
    // A single fixed line is said as it is, without a draw.
    if (talk.count == 1) return talk.lines[0];
    return talk.lines[engine::randomBelow(talk.count)];
}

void ResourceMap::resetForTests() {
    m_groups.clear();
    for (int i = 0; i < kCommonMsgSlots; ++i) {
        m_commonMsg[i].clear();
        m_bCommonMsgFilled[i] = false;
    }
}
