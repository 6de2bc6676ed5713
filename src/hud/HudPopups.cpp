#include "hud/HudPopups.h"

#include "state/UserOptions.h"

namespace {

constexpr float kTimedPopupSeconds = 20;

}  // namespace

void HudPopups::set(Flag f, bool show, int kind, const std::string& text) {
    m_shown[f] = show;
    if (!show) return;
    m_kind[f] = kind;
    m_text[f] = text;
    if (f == Relife) m_fRelifeTime = kTimedPopupSeconds;
    if (f == Tip) m_fTipTime = kTimedPopupSeconds;
}

bool HudPopups::anyBlocking() const {
    for (int f = 0; f < kFlagCount; ++f) {
        if (m_shown[f] && isBlocking(static_cast<Flag>(f))) return true;
    }
    return false;
}

void HudPopups::closeAll() {
    for (bool& shown : m_shown) shown = false;
}

void HudPopups::runCheckRelife(float dt) {
    if (!m_shown[Relife]) return;
    m_fRelifeTime -= dt;
    if (m_fRelifeTime > 0) return;
    UserOptions* options = UserOptions::getInstance();
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) options->setHeroTempCnt(type, 0);
    m_shown[Relife] = false;
}

void HudPopups::runCheckTip(float dt) {
    if (!m_shown[Tip]) return;
    m_fTipTime -= dt;
    if (m_fTipTime <= 0) m_shown[Tip] = false;
}
