/*
 * Builds messages by fetching texts from ResourceMap by index, then filling in a placeholder or
 * joining several texts into a list.
 */
#include "text/HostMessages.h"

#include <cmath>

#include "text/ResourceMap.h"

namespace HostMsg {

namespace {

std::string filled(Index index, const char* conversion, const std::string& value) {
    std::string text = ResourceMap::getInstance()->getHostMsg(index);
    const size_t at = text.find(conversion);
    // Both conversions are two characters long, hence the 2. Only the first match is replaced; a
    // text without one is returned unchanged.
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

std::string withText(Index index, const std::string& value) { return filled(index, "%s", value); }

std::string rouletteOpensIn(float secondsLeft) {
    // 61 seconds make 1.02 and round up to 2; 0 seconds give 0, which the next line raises to 1.
    const double minutes = std::ceil(static_cast<double>(secondsLeft) / 60.0);
    return filled(RouletteOpensIn, "%d", std::to_string(minutes < 1 ? 1 : static_cast<int>(minutes)));
}

std::string medalsList(const int* unlocked, int count) {
    ResourceMap* texts = ResourceMap::getInstance();
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (unlocked[i] == 0) continue;
        if (!list.empty()) list += texts->getHostMsg(MedalSeparator);
        list += texts->getHostMsg(FirstMedal + i);
    }
    return list.empty() ? texts->getHostMsg(NoMedals) : list;
}

}  // namespace HostMsg
