/*
 * Adds frame time to two counters and reports a backup only together with a save, so saved()
 * delays both.
 */
#include "world/AutosaveClock.h"

AutosaveClock::Due AutosaveClock::advance(float dt) {
    Due due;
    m_sinceSave += dt;
    m_sinceBackup += dt;
    if (m_sinceSave >= kSaveInterval) {
        m_sinceSave = 0;
        due.save = true;
        if (m_sinceBackup >= kBackupInterval) {
            m_sinceBackup = 0;
            due.backup = true;
        }
    }
    return due;
}
