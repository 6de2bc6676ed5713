/*
 * Keeps one shown flag per popup kind and a list of the registered popups, and answers questions
 * from the two. Flags can be raised without a registered popup, so the flag array and the list may
 * differ.
 */
#include "hud/HudPopups.h"

#include <algorithm>

#include "hud/PopupBase.h"

void HudPopups::set(Flag f, bool show, int kind, const std::string& text) {
    m_shown[f] = show;
    // Kind and text outlive the hiding and can still be read afterwards.
    if (!show) return;
    m_kind[f] = kind;
    m_text[f] = text;
}

bool HudPopups::anyBlocking() const {
    // The blocking flags come first: only those are looked at.
    for (int f = 0; f < kFlagCount && isBlocking(static_cast<Flag>(f)); ++f) {
        if (m_shown[f]) return true;
    }
    return false;
}

void HudPopups::closeAll() {
    // Works on a copy, since a popup that registers or leaves while another hides would invalidate
    // the loop.
    const std::vector<PopupBase*> popups = m_popups;
    for (PopupBase* popup : popups) popup->hide();
    // Also lowers flags that were set directly, with no popup behind them.
    for (bool& shown : m_shown) shown = false;
}

void HudPopups::remove(PopupBase* popup) {
    m_popups.erase(std::remove(m_popups.begin(), m_popups.end(), popup), m_popups.end());
}

const PopupBase* HudPopups::up(Flag f) const {
    for (const PopupBase* popup : m_popups) {
        if (popup->getFlag() == f && popup->isUp()) return popup;
    }
    return nullptr;
}

void HudPopups::release(Flag f, const PopupBase* leaving) {
    for (const PopupBase* popup : m_popups) {
        // The leaving popup may still count as up, so it is passed over.
        if (popup != leaving && popup->getFlag() == f && popup->isUp()) return;
    }
    m_shown[f] = false;
}

PopupBase* HudPopups::top() const {
    PopupBase* top = nullptr;
    for (PopupBase* popup : m_popups) {
        if (popup->isUp() && (!top || popup->getOpenOrder() > top->getOpenOrder())) top = popup;
    }
    return top;
}

bool HudPopups::answerBackKey() {
    PopupBase* popup = top();
    if (!popup) return false;
    popup->cancel();
    return true;
}
