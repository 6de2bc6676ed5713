#pragma once
// When the running field saves on its own: every 30 seconds of play, and the store's backup is
// refreshed every ten minutes of play, so a killed game loses at most the last 30 seconds.
class AutosaveClock {
public:
    static constexpr float kSaveInterval = 30;
    static constexpr float kBackupInterval = 600;

    struct Due {
        bool save = false;
        bool backup = false;
    };

    // Advances by the frame time; what is due now.
    Due advance(float dt);
    // The world was just saved for another reason: the next autosave is a whole interval away.
    void saved() { m_sinceSave = 0; }

private:
    // Summed in double: 1800 frames of 1/60 s must make 30 s.
    double m_sinceSave = 0;
    double m_sinceBackup = 0;
};
